/*
 * Checks how a Stage ends: Finish creates a LevelComplete and marks the stage dead or, when there
 * is no room, sets finishPending so that later updates try again. The tests run whole world steps,
 * so updating, merging and removal work together here. FillPoolClass and ReleasePoolClass bring
 * about the full and the freed pool.
 */
#include <gtest/gtest.h>

#include "tests/world/level/level_fixture.h"
#include "world/level/level_complete.h"
#include "world/level/stage.h"

namespace {

using StageWorld = LevelWorld;

TEST_F(StageWorld, BaseStageHandsOverToALevelCompleteOnItsFirstUpdate) {
  Stage* stage = new Stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->order, DrawOrderController);
  EXPECT_EQ(stage->frameCounter, 0);
  world().MergePending();

  TheGame->StepWorld();
  EXPECT_TRUE(stage->dead);
  EXPECT_EQ(stage->frameCounter, 1);
  EXPECT_EQ(TheGame->levelFinished, 1);
  const std::vector<LevelComplete*> made = Find<LevelComplete>();
  ASSERT_EQ(made.size(), 1u);
  // Still 0: the new object is not updated in the step that made it.
  EXPECT_EQ(made[0]->frameCounter, 0);
  EXPECT_EQ(made[0]->order, DrawOrderController);

  TheGame->StepWorld();
  // The dead stage is still there after the step in which it ended; the next step takes it out.
  EXPECT_EQ(Find<Stage>().size(), 0u);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
}

TEST_F(StageWorld, StageWithoutRoomForItsLevelCompleteKeepsRunningUntilOneIsMade) {
  Stage* stage = new Stage();
  ASSERT_NE(stage, nullptr);
  world().MergePending();
  FillPoolClass(sizeof(LevelComplete), 0);

  for (int u = 1; u <= 3; ++u) {
    SCOPED_TRACE(u);
    TheGame->StepWorld();
    EXPECT_FALSE(stage->dead);
    EXPECT_TRUE(stage->finishPending);
    EXPECT_EQ(stage->frameCounter, u);
    EXPECT_EQ(TheGame->levelFinished, 0);
    EXPECT_EQ(Find<LevelComplete>().size(), 0u);
  }

  ReleasePoolClass();
  TheGame->StepWorld();
  EXPECT_TRUE(stage->dead);
  EXPECT_FALSE(stage->finishPending);
  EXPECT_EQ(TheGame->levelFinished, 1);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);

  // Exactly one: the stage is gone, nothing tries again.
  TheGame->StepWorld();
  TheGame->StepWorld();
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
}

// A stage with its own end (a boss to bring on) and its own update.
struct BossStage : Stage {
  // Replaces the base Update, retry included, so it has to call RetryFinish itself.
  void Update() override {
    RetryFinish();
    ++frameCounter;
  }
  void Finish() override {
    ++ownFinishes;
    Stage::Finish();
  }
  int ownFinishes = 0;
};

TEST_F(StageWorld, RetryRunsOnlyTheBaseFinishOfAStage) {
  BossStage* stage = new BossStage();
  ASSERT_NE(stage, nullptr);
  world().MergePending();
  FillPoolClass(sizeof(LevelComplete), 0);

  stage->Finish();
  EXPECT_TRUE(stage->finishPending);
  TheGame->StepWorld();
  TheGame->StepWorld();
  EXPECT_FALSE(stage->dead);
  ReleasePoolClass();
  TheGame->StepWorld();
  EXPECT_TRUE(stage->dead);
  // Finish ran once by hand and the retry ran in three steps. Had the retry called the override,
  // this would be 4 and a boss would be brought on again each time.
  EXPECT_EQ(stage->ownFinishes, 1);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
  EXPECT_EQ(TheGame->levelFinished, 1);
}

}  // namespace
