// The stage each level id builds as its level starts, its background, and
// how each stage ends: at its boss, at once, or never.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "enemies/base/boss_base.h"
#include "enemies/base/enemy.h"
#include "enemies/bosses/level1_boss.h"
#include "enemies/scenery/scenery.h"
#include "enemies/stages/boss_table.h"
#include "enemies/stages/level1_stage.h"
#include "enemies/stages/level2_stage.h"
#include "enemies/stages/stage_builder.h"
#include "enemies/stages/stage_director.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/enemies/stages/stage_world.h"
#include "world/level/level_complete.h"
#include "world/level/tile_scroller.h"

namespace {

// Each test starts one level or several on one fixture. The helpers look only at live, merged
// objects, so whatever a test creates by hand must be merged before it is counted.
class StageFamilyTest : public StageWorld {
 public:
  StageFamilyTest() : StageWorld("stage_family") {}

  void Start(i32 level) { game().NewGame(level); }

  // The one background of the level.
  void ExpectGround(const SpriteSet* map, f32 speed, bool loop) {
    // The count is asserted before grounds[0] is read, since an empty list has no first element. A
    // failed ASSERT returns from this helper only and the calling test runs on.
    const std::vector<TileScroller*> grounds = All<TileScroller>();
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_EQ(grounds[0]->tileMap, map);
    EXPECT_EQ(grounds[0]->speed, speed);
    EXPECT_EQ(grounds[0]->loop, loop);
  }
  // Needs both signs: the flag on the game and one live LevelComplete in the merged list. A level
  // whose boss has just arrived has neither.
  bool LevelEnded() { return game().levelFinished == 1 && Count<LevelComplete>() == 1; }
};

TEST_F(StageFamilyTest, TutorialIdIsNotBuiltByTheStageBuilder) {
  // Called directly and not through Start, because BuildStageOf drops the pointer that this test
  // checks.
  EXPECT_EQ(BuildStage(-1), nullptr);
  // A new object waits outside the main list until it is merged. Without this step the zero count
  // below would prove nothing.
  TheObjectManager->MergePending();
  EXPECT_TRUE(TheObjectManager->objects.count == 0);
}

TEST_F(StageFamilyTest, LevelOneStartsWithItsGroundAndTenCloudsAndRunsItsScript) {
  Start(1);
  Level1Stage* stage = Find<Level1Stage>();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->bossSpawned, 0);
  EXPECT_EQ(stage->sceneryLanes.count, Level1Stage::kSceneryLaneCount);
  ExpectGround(&Level1TileMap, 2.0f, true);
  const std::vector<Scenery*> clouds = All<Scenery>();
  ASSERT_EQ(clouds.size(), 10u);
  // All sorts by serial, so cloud i is the i-th one created and pairs with lane i. The heights
  // step by 24: cloud 2 stands at 48 and cloud 9 at 216.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(clouds[i]->position.x, stage->sceneryLanes[i].x);
    EXPECT_EQ(clouds[i]->position.y, 24.0f * f32(i));
    EXPECT_EQ(clouds[i]->speed, stage->sceneryLanes[i].speed);
  }
  EXPECT_EQ(Count<Enemy>(), 0);
  EXPECT_EQ(game().levelFinished, 0);

  // First update: no script yet (it starts at 25), one cloud from lane 10
  // at y -64, and the frame counted.
  const u32 before = NewestSerial();
  Tick();
  EXPECT_EQ(stage->frameCounter, 1);
  EXPECT_EQ(Count<Enemy>(), 0);
  std::vector<Scenery*> fresh;
  for (Scenery* s : All<Scenery>()) {
    // A serial above the mark taken before the tick belongs to an object made during that tick.
    if (s->serial > before) fresh.push_back(s);
  }
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0]->position.x, stage->sceneryLanes[10].x);
  EXPECT_EQ(fresh[0]->position.y, -64.0f);
  EXPECT_EQ(fresh[0]->speed, stage->sceneryLanes[10].speed);
}

TEST_F(StageFamilyTest, LevelTwentyOneBringsTheBossAfterTheCloudsAndNoScriptEnemyEver) {
  Start(21);
  Level1Stage* stage = Find<Level1Stage>();
  ASSERT_NE(stage, nullptr);
  // No tick has run yet, so the boss must come from the level start itself.
  EXPECT_EQ(stage->bossSpawned, 1);
  const std::vector<Level1Boss*> bosses = All<Level1Boss>();
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(bosses[0]->position.x, 160.0f);
  EXPECT_EQ(bosses[0]->position.y, -32.0f);
  const std::vector<Scenery*> clouds = All<Scenery>();
  ASSERT_EQ(clouds.size(), 10u);
  for (Scenery* c : clouds) EXPECT_LT(c->serial, bosses[0]->serial) << "the boss comes after the clouds";
  EXPECT_EQ(game().levelFinished, 0);
  EXPECT_EQ(Count<LevelComplete>(), 0);

  // Past the script's first frames: only the boss, and clouds every 12.
  for (int frame = 0; frame < 400 && !HasFatalFailure(); ++frame) {
    // The mark is renewed on each frame, so a cloud is counted only in the frame that made it.
    const u32 before = NewestSerial();
    Tick();
    int newClouds = 0;
    for (Scenery* s : All<Scenery>()) newClouds += s->serial > before ? 1 : 0;
    // Frames 0, 12, 24 and so on up to 396 each bring one cloud, 34 over the whole run.
    EXPECT_EQ(newClouds, frame % 12 == 0 ? 1 : 0) << "frame " << frame;
    // The cast gives null for any enemy that is not the boss, which is how a script enemy would
    // show.
    for (Enemy* e : All<Enemy>()) EXPECT_NE(dynamic_cast<Level1Boss*>(e), nullptr) << "frame " << frame;
  }
  EXPECT_EQ(stage->frameCounter, 400);
  EXPECT_FALSE(stage->dead);
}

TEST_F(StageFamilyTest, LevelTwoHoldsItsGroundAndEndsAtFrame2944WhileTheGroundScrollsOn) {
  Start(2);
  // The ship untouchable (a finished level lets no bullet hit it): level
  // 2's enemies would otherwise end the run long before its boss.
  game().levelFinished = 1;
  Level2Stage* stage = Find<Level2Stage>();
  ASSERT_NE(stage, nullptr);
  ExpectGround(&Level2TileMap, 0.5f, false);
  TileScroller* ground = Find<TileScroller>();
  // The stage must refer to the very scroller found in the world, not to a second one.
  EXPECT_EQ(stage->scroller.Get(), ground);

  // Frames count from 0, so 2944 ticks run frames 0 to 2943. The counter then reads 2944 while
  // that frame is still to come.
  Ticks(2944);
  ASSERT_EQ(Find<Level2Stage>(), stage);
  EXPECT_EQ(stage->frameCounter, 2944);
  EXPECT_EQ(Count<LevelComplete>(), 0);
  Tick();  // frame 2944
  EXPECT_EQ(Find<Level2Stage>(), nullptr);
  // The boss, or with no boss the end of the level.
  EXPECT_TRUE(Count<BossBase>() == 1 || LevelEnded());
  // The ground outlives the stage that held it; the next tick must still move it by its speed of
  // 0.5.
  ASSERT_EQ(Find<TileScroller>(), ground);
  const f32 scrolled = ground->position.y;
  Tick();
  EXPECT_EQ(ground->position.y, scrolled + 0.5f);
}

TEST_F(StageFamilyTest, LevelTwentyTwoFinishesItsStageBeforeAnyUpdate) {
  // No Tick follows, so the stage must have come and gone within the level start.
  Start(22);
  EXPECT_EQ(Find<Level2Stage>(), nullptr);
  EXPECT_TRUE(Count<BossBase>() == 1 || LevelEnded());
  ExpectGround(&Level2TileMap, 0.5f, false);
}

struct DirectorGround {
  i32 id;
  const SpriteSet* map;
};

TEST_F(StageFamilyTest, DirectorWithoutSceneOrBossRunsForEverOverItsGround) {
  // The map does not follow the sign of the id: -9 and 51 get the first level's map, -5 and -2 the
  // second's. INT_MIN checks the far end of the range.
  const DirectorGround cases[] = {{0, &Level2TileMap},  {9, &Level2TileMap},  {40, &Level2TileMap},
                                  {43, &Level2TileMap}, {-5, &Level2TileMap}, {-2, &Level2TileMap},
                                  {-9, &Level1TileMap}, {51, &Level1TileMap}, {INT_MIN, &Level2TileMap}};
  for (const DirectorGround& c : cases) {
    SCOPED_TRACE(c.id);
    Start(c.id);
    StageDirector* director = Find<StageDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->id, c.id);
    // Speed and looping go with the map: 2.0 and looping for the first, 0.5 and not looping for
    // the second.
    if (c.map == &Level1TileMap) {
      ExpectGround(&Level1TileMap, 2.0f, true);
    } else {
      ExpectGround(&Level2TileMap, 0.5f, false);
    }
    Ticks(300);
    // Comparing pointers shows that the same director is still alive, not a new one in its place.
    EXPECT_EQ(Find<StageDirector>(), director);
    EXPECT_EQ(director->frameCounter, 300);
    EXPECT_EQ(game().levelFinished, 0);
    EXPECT_EQ(Count<Enemy>(), 0);
  }
}

TEST_F(StageFamilyTest, DirectorOfTheTeensFinishesOnItsFirstUpdate) {
  for (i32 id = 10; id <= 19; ++id) {
    SCOPED_TRACE(id);
    Start(id);
    StageDirector* director = Find<StageDirector>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(game().levelFinished, 0);
    Tick();
    EXPECT_EQ(Find<StageDirector>(), nullptr);
    // Id 12 is pinned to the first level's boss. For the other ids the expectation comes from
    // BossFor, so it follows the boss table.
    if (id == 12) {
      EXPECT_EQ(Count<Level1Boss>(), 1);
      EXPECT_EQ(Count<LevelComplete>(), 0);
      EXPECT_EQ(game().levelFinished, 0);
    } else if (BossFor(id) == BossNone) {
      EXPECT_TRUE(LevelEnded());
      EXPECT_EQ(Count<Enemy>(), 0);
    } else {
      EXPECT_TRUE(Count<BossBase>() == 1 || LevelEnded());
    }
  }
}

TEST_F(StageFamilyTest, DirectorOfTheTwentiesFinishesBeforeAnyUpdate) {
  for (i32 id = 20; id <= 39; ++id) {
    // These two ids get Level1Stage and Level2Stage, which have their own tests above.
    if (id == 21 || id == 22) continue;
    SCOPED_TRACE(id);
    Start(id);
    EXPECT_EQ(Find<StageDirector>(), nullptr);
    if (BossFor(id) == BossNone) {
      EXPECT_TRUE(LevelEnded());
      EXPECT_EQ(Count<Enemy>(), 0);
    } else {
      // More than one live BossBase object is accepted here, unlike for the teens.
      EXPECT_TRUE(Count<BossBase>() >= 1 || LevelEnded());
    }
  }
}

TEST_F(StageFamilyTest, DirectorFinishOutsideTheBossRowsEndsTheLevelWithoutABoss) {
  for (i32 id : {0, 26, -1, -5, 4, 20, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(id);
    // No level is started in this loop, so the world and the flag are reset by hand. Otherwise the
    // LevelComplete of the previous id would be counted again.
    TheObjectManager->ClearWorld();
    game().levelFinished = 0;
    StageDirector* director = new StageDirector(id);
    ASSERT_NE(director, nullptr);
    director->Finish();
    TheObjectManager->MergePending();
    // Find skips dead objects, so the flag is read through the pointer kept from the constructor.
    EXPECT_TRUE(director->dead);
    EXPECT_TRUE(LevelEnded());
    EXPECT_EQ(Count<Enemy>(), 0);
  }
}

TEST_F(StageFamilyTest, DirectorFinishForTheLevelOneBossRowsBringsThatBossAndNoEnd) {
  // Start(2) builds a Level2Stage, so the director for id 2 is created directly to reach its boss
  // row.
  for (i32 id : {2, 12}) {
    SCOPED_TRACE(id);
    TheObjectManager->ClearWorld();
    game().levelFinished = 0;
    StageDirector* director = new StageDirector(id);
    ASSERT_NE(director, nullptr);
    director->Finish();
    TheObjectManager->MergePending();
    EXPECT_TRUE(director->dead);
    const std::vector<Level1Boss*> bosses = All<Level1Boss>();
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->position.x, 160.0f);
    EXPECT_EQ(bosses[0]->position.y, -32.0f);
    EXPECT_EQ(game().levelFinished, 0);
    EXPECT_EQ(Count<LevelComplete>(), 0);
  }
}

}  // namespace
