// Level 1's cloud lanes: three or four draws each, in index order, keeping
// the clouds out of the middle of the screen, then ten clouds from the
// first ten lanes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/scenery/scenery.h"
#include "enemies/stages/level1_stage.h"
#include "tests/world/world_fixture.h"

namespace {

class SceneryLanesTest : public SharedGameWorld {
 protected:
  SceneryLanesTest() : SharedGameWorld(1, Vec2(160, 120)) {}

  std::vector<Scenery*> PendingClouds() {
    std::vector<Scenery*> clouds;
    for (GameObject* o : world().pending) {
      if (Scenery* s = dynamic_cast<Scenery*>(o)) clouds.push_back(s);
    }
    return clouds;
  }
};

TEST_F(SceneryLanesTest, LanesFollowTheGeneratorDrawForDrawWithOneRedrawNearTheMiddle) {
  Level1Stage* stage = new Level1Stage();
  ASSERT_NE(stage, nullptr);
  stage->FillSceneryLanes();
  ASSERT_EQ(stage->sceneryLanes.count, 100);

  int redrawn = 0;
  for (int i = 0; i < 100; ++i) {
    f32 x = ReferenceRange(0.0f, 320.0f);
    if (std::fabs(x - 160.0f) < 48.0f) {
      ++redrawn;
      x = ReferenceRange(0.0f, 320.0f);  // stands even when it is near the middle again
    }
    const f32 speed = ReferenceRange(2.1f, 4.5f);
    EXPECT_EQ(stage->sceneryLanes[i].x, x) << "lane " << i;
    EXPECT_EQ(stage->sceneryLanes[i].speed, speed) << "lane " << i;
    EXPECT_GE(speed, 2.1f);
    EXPECT_LE(speed, 4.5f);
  }
  EXPECT_GT(redrawn, 0) << "the seed never lands near the middle: pick another";
  // Not one draw more: the clouds take none.
  EXPECT_EQ(generator.NextU32(), ReferenceDraw());

  const std::vector<Scenery*> clouds = PendingClouds();
  ASSERT_EQ(clouds.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(clouds[i]->position.x, stage->sceneryLanes[i].x);
    EXPECT_EQ(clouds[i]->position.y, 24.0f * f32(i));
    EXPECT_EQ(clouds[i]->speed, stage->sceneryLanes[i].speed);
    if (i > 0) {
      EXPECT_GT(clouds[i]->serial, clouds[i - 1]->serial);
    }
  }
}

TEST_F(SceneryLanesTest, SpawnSceneryWrapsRoundTheTable) {
  Level1Stage* stage = new Level1Stage();
  ASSERT_NE(stage, nullptr);
  stage->FillSceneryLanes();
  ASSERT_EQ(stage->sceneryLanes.count, 100);
  const size_t before = PendingClouds().size();
  stage->SpawnScenery(110, -64.0f);
  stage->SpawnScenery(299, -64.0f);
  const std::vector<Scenery*> clouds = PendingClouds();
  ASSERT_EQ(clouds.size(), before + 2);
  EXPECT_EQ(clouds[before]->position.x, stage->sceneryLanes[10].x);
  EXPECT_EQ(clouds[before + 1]->position.x, stage->sceneryLanes[99].x);
  EXPECT_EQ(clouds[before + 1]->speed, stage->sceneryLanes[99].speed);
}

TEST_F(SceneryLanesTest, StageWithoutLanesDrawsNothingAndSpawnsNoCloud) {
  Level1Stage* stage = new Level1Stage();
  ASSERT_NE(stage, nullptr);
  // Frame 0 of a stage whose table could not be had.
  stage->Update();
  EXPECT_TRUE(PendingClouds().empty());
  EXPECT_EQ(generator.NextU32(), ReferenceDraw());
}

}  // namespace
