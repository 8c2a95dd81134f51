/*
 * Checks how a stage hands over to a LevelComplete, both when there is room for the new object and
 * when its pool class is full. Filling that class makes the hand-over fail, which leaves
 * levelCompletePending set and levelFinished at 0; later world steps try again until the class is
 * released.
 */
#include "world/level/stage.h"

#include <gtest/gtest.h>

#include "tests/world/level/level_fixture.h"
#include "world/level/level_complete.h"

namespace {

using StageWorld = LevelWorld;

TEST_F(StageWorld, BaseStageHandsOverToALevelCompleteOnItsFirstUpdate) {
  Stage* stage = new Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->order, DrawOrderController);
  EXPECT_EQ(stage->frameCounter, 0);
  world().MergePending();

  // The new object waits for a later step for its own first update, so its frameCounter is still 0
  // below while the stage's is 1.
  TheGame->StepWorld();
  EXPECT_TRUE(stage->dead);
  EXPECT_EQ(stage->frameCounter, 1);
  EXPECT_EQ(TheGame->levelFinished, 1);
  const std::vector<LevelComplete*> made = Find<LevelComplete>();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->frameCounter, 0);
  EXPECT_EQ(made[0]->order, DrawOrderController);

  // The dead stage stays in the world until this step removes it.
  TheGame->StepWorld();
  EXPECT_EQ(Find<Stage>().size(), 0u);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
}

TEST_F(StageWorld, StageWithoutRoomForItsLevelCompleteEndsAndTheLevelCompleteComesWithRoom) {
  Stage* stage = new Stage();
  ASSERT_NE(stage, nullptr);
  world().MergePending();
  FillPoolClass(sizeof(LevelComplete), 0);

  TheGame->StepWorld();
  EXPECT_TRUE(stage->dead);
  for (int u = 1; u <= 3; ++u) {
    SCOPED_TRACE(u);
    EXPECT_TRUE(TheGame->levelCompletePending);
    EXPECT_EQ(TheGame->levelFinished, 0);
    EXPECT_EQ(Find<LevelComplete>().size(), 0u);
    // The world stays full: what the deleted stage frees is taken too.
    FillPoolClass(sizeof(LevelComplete), 0);
    // Each step tries again and fails, so the pending flag must survive it.
    TheGame->StepWorld();
  }

  ReleasePoolClass();
  TheGame->StepWorld();
  EXPECT_FALSE(TheGame->levelCompletePending);
  EXPECT_EQ(TheGame->levelFinished, 1);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);

  // Exactly one: nothing tries again.
  TheGame->StepWorld();
  TheGame->StepWorld();
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
}

// A stage with its own end (a boss to bring on).
struct BossStage : Stage {
  // Counts its calls, then runs the base hand-over, so a retry through this override would show as
  // a second count.
  void Finish() override {
    ++ownFinishes;
    Stage::Finish();
  }
  int ownFinishes = 0;
};

TEST_F(StageWorld, RetryMakesOnlyTheLevelCompleteNotTheStagesOwnEnd) {
  BossStage* stage = new BossStage();
  ASSERT_NE(stage, nullptr);
  world().MergePending();
  FillPoolClass(sizeof(LevelComplete), 0);

  // Called directly, so the first attempt fails before any step has run.
  stage->Finish();
  EXPECT_TRUE(TheGame->levelCompletePending);
  for (int u = 0; u < 2; ++u) {
    FillPoolClass(sizeof(LevelComplete), 0);
    TheGame->StepWorld();
  }
  EXPECT_EQ(Find<LevelComplete>().size(), 0u);
  ReleasePoolClass();
  TheGame->StepWorld();
  // The single count is the direct call above; the retries added none.
  EXPECT_EQ(stage->ownFinishes, 1);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
  EXPECT_EQ(TheGame->levelFinished, 1);
}

}  // namespace
