// A level always ends: a LevelComplete that finds no room is made as soon as
// there is some, whoever asked for it.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/base/boss_base.h"
#include "enemies/bosses/level1_boss.h"
#include "enemies/bosses/twin_boss.h"
#include "enemies/scenery/scenery.h"
#include "enemies/stages/level1_stage.h"
#include "tests/enemies/stages/stage_world.h"
#include "tests/support/pool_hoard.h"
#include "world/level/level_complete.h"

namespace {

class LevelEndRoomTest : public StageWorld {
 public:
  LevelEndRoomTest() : StageWorld("level_end_room") {}
  void TearDown() override {
    hoard.Release();
    StageWorld::TearDown();
  }

  // Ticks in a world that stays full, taking back what the dying free: no
  // LevelComplete comes, the game waits.
  void ExpectWaiting(int ticks) {
    for (int t = 0; t < ticks && !HasFatalFailure(); ++t) {
      hoard.Fill(sizeof(LevelComplete), 0);
      Tick();
      EXPECT_TRUE(game().levelCompletePending);
      EXPECT_EQ(game().levelFinished, 0);
      ASSERT_EQ(Count<LevelComplete>(), 0);
    }
  }
  // With room again, one comes at the next tick and only one.
  void ExpectOneLevelCompleteOnceThereIsRoom() {
    hoard.Release();
    Tick();
    EXPECT_FALSE(game().levelCompletePending);
    EXPECT_EQ(game().levelFinished, 1);
    Ticks(5);
    EXPECT_EQ(Count<LevelComplete>(), 1);
  }

  PoolHoard hoard;
};

TEST_F(LevelEndRoomTest, ABossKilledWithNoRoomForTheLevelCompleteStillEndsTheLevel) {
  struct Case {
    const char* name;
    i32 level;
  };
  const Case cases[] = {{"the level-1 boss", 21}, {"the twin pair", 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game().NewGame(c.level);
    Tick();
    const std::vector<BossBase*> bosses = All<BossBase>();
    ASSERT_FALSE(bosses.empty());
    hoard.Fill(sizeof(LevelComplete), 0);
    for (BossBase* boss : bosses) boss->TakeDamage(100000, DamageHit);
    ExpectWaiting(5);
    EXPECT_EQ(Count<BossBase>(), 0) << "the bosses die all the same";
    ExpectOneLevelCompleteOnceThereIsRoom();
  }
}

TEST_F(LevelEndRoomTest, LevelOneWithNoRoomForItsBossEndsAndKeepsItsClouds) {
  game().NewGame(1);
  Ticks(12);
  Level1Stage* stage = Find<Level1Stage>();
  ASSERT_NE(stage, nullptr);
  hoard.Fill(sizeof(Level1Boss), 0);
  stage->Finish();
  hoard.Release();
  EXPECT_EQ(stage->bossSpawned, 1);
  EXPECT_EQ(game().levelFinished, 1);
  const u32 before = NewestSerial();
  Ticks(24);
  ASSERT_EQ(Find<Level1Stage>(), stage) << "the stage stays";
  EXPECT_EQ(Count<Level1Boss>(), 0);
  EXPECT_EQ(Count<LevelComplete>(), 1);
  int newClouds = 0;
  for (Scenery* s : All<Scenery>()) newClouds += s->serial > before ? 1 : 0;
  EXPECT_EQ(newClouds, 2) << "a cloud every 12 frames";

  // Neither the boss nor the LevelComplete fits: the level still ends.
  game().NewGame(1);
  stage = Find<Level1Stage>();
  ASSERT_NE(stage, nullptr);
  hoard.Fill(sizeof(Level1Boss), 0);
  hoard.Fill(sizeof(LevelComplete), 0);
  stage->Finish();
  ExpectWaiting(3);
  EXPECT_FALSE(stage->dead);
  ExpectOneLevelCompleteOnceThereIsRoom();
}

TEST_F(LevelEndRoomTest, AWaitingLevelEndDoesNotFollowIntoTheNextScreen) {
  game().NewGame(9);  // a background and nothing else
  hoard.Fill(sizeof(LevelComplete), 0);
  EXPECT_EQ(CreateLevelComplete(), nullptr);
  EXPECT_TRUE(game().levelCompletePending);
  hoard.Release();
  game().ShowMenu(MenuMain);
  EXPECT_FALSE(game().levelCompletePending);
  Ticks(3);
  EXPECT_EQ(Count<LevelComplete>(), 0);
}

}  // namespace
