/*
 * Checks the drifting clouds at three levels: what the constructor derives from a speed, how
 * Update moves and removes a cloud, and how SpawnScenery picks a lane. Clouds built with new are
 * stepped by hand, while spawned ones are also counted through the world's pending list. No test
 * merges that list, so spawned clouds stay in it to be counted.
 */
#include "enemies/scenery/scenery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/scenery/scenery_lane.h"
#include "engine/core/array.h"
#include "engine/core/pools.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/world/world_fixture.h"

namespace {

class SceneryWorld : public SharedGameWorld {
 protected:
  SceneryWorld() : SharedGameWorld(1357, Vec2(160.0f, 200.0f)) {}

  // Clouds still pending, in creation order.
  std::vector<Scenery*> Clouds() {
    std::vector<Scenery*> out;
    for (GameObject* o : world().pending) {
      if (Scenery* s = dynamic_cast<Scenery*>(o)) out.push_back(s);
    }
    return out;
  }
};

// Faster clouds are drawn over slower ones; the product speed x 50 is an
// f32, so the slowest lane speed truncates to 104.
TEST_F(SceneryWorld, SpeedChoosesFrameAndDrawOrder) {
  struct Case {
    f32 speed;
    i32 frame;
    i32 order;
  };
  // The order is 1000 plus the truncated product: 2.5 x 50 gives 1125, and 4.4999995 falls just
  // short of 225, giving 1224. Frame 1 holds up to and including 3.2f; the next float above
  // switches to frame 0 while the order stays 1160.
  const Case cases[] = {
      {2.1f, 1, 1104}, {2.26f, 1, 1113},  // 112.9999995 exactly, 113 as an f32
      {2.5f, 1, 1125}, {3.2f, 1, 1160},       {std::nextafter(3.2f, 4.0f), 0, 1160},
      {4.0f, 0, 1200}, {4.4999995f, 0, 1224}, {4.5f, 0, 1225},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    Scenery* cloud = new Scenery(Vec2(40.0f, 10.0f), c.speed);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->speed, c.speed);
    EXPECT_EQ(cloud->frame, c.frame);
    EXPECT_EQ(cloud->order, c.order);
    EXPECT_EQ(cloud->group, GroupNone);
    EXPECT_EQ(cloud->shape, nullptr);
    // Even the fastest case, at 1225, must stay below the enemies' order, and the slowest, at
    // 1104, above the wreck decals'.
    EXPECT_LT(cloud->order, DrawOrderEnemy);
    EXPECT_GT(cloud->order, DrawOrderWreckDecal);
  }
}

TEST_F(SceneryWorld, FrameComesFromTheCloudSet) {
  ScopedSpriteSet clouds(CloudSprites, 2);
  Scenery* slow = new Scenery(Vec2(0, 0), 2.5f);
  Scenery* fast = new Scenery(Vec2(0, 0), 4.0f);
  ASSERT_NE(slow, nullptr);
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(clouds.IndexOf(slow->Frame()), 1);
  EXPECT_EQ(clouds.IndexOf(fast->Frame()), 0);
}

// Down by its speed every tick; kept at y 304, gone past it.
TEST_F(SceneryWorld, CloudDriftsDownAndIsRemovedPastTheBottom) {
  struct Case {
    f32 y;
    f32 speed;
    int ticksAlive;  // updates that leave it alive
  };
  const Case cases[] = {
      {-64.0f, 4.0f, 92},  // 304 after 92 ticks, 308 after 93
      {300.0f, 4.0f, 1},   // exactly 304: still there
      {301.0f, 4.0f, 0},
      {0.0f, 2.5f, 121},  // 302.5, then 305
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.y << " at " << c.speed);
    Scenery* cloud = new Scenery(Vec2(70.0f, c.y), c.speed);
    ASSERT_NE(cloud, nullptr);
    int alive = 0;
    f32 expectedY = c.y;
    // The cap turns a cloud that never dies into a failed count instead of an endless loop.
    while (!cloud->dead && alive < 1000) {
      const f32 before = cloud->position.y;
      cloud->Update();
      // Added in double and rounded to f32 each tick, as the exact comparison below allows no
      // drift between the two sums.
      expectedY = f32(double(expectedY) + double(c.speed));
      EXPECT_EQ(cloud->previousPosition.y, before);
      EXPECT_EQ(cloud->position.y, expectedY);
      EXPECT_EQ(cloud->position.x, 70.0f);
      // The update that removes the cloud is not counted: from 300 at speed 4, 304 counts and 308
      // does not, giving 1.
      if (!cloud->dead) ++alive;
    }
    EXPECT_EQ(alive, c.ticksAlive);
  }
}

TEST_F(SceneryWorld, SpawnTakesTheLaneRoundTheTable) {
  Array<SceneryLane> lanes;
  // Each lane has its own x and speed, so a wrong pick shows in both.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(lanes.Add({f32(3 * i), 2.1f + 0.02f * f32(i)}));
  struct Case {
    int index;
    int lane;
  };
  // The index wraps by the lane count: 257 % 100 is lane 57, at x 171.
  const Case cases[] = {{0, 0}, {10, 10}, {99, 99}, {100, 0}, {257, 57}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Scenery* cloud = SpawnScenery(&lanes, c.index, -64.0f);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->position.x, lanes[c.lane].x);
    EXPECT_EQ(cloud->position.y, -64.0f);
    EXPECT_EQ(cloud->previousPosition.y, -64.0f);
    EXPECT_EQ(cloud->speed, lanes[c.lane].speed);
    EXPECT_EQ(cloud->order, SceneryOrderFor(lanes[c.lane].speed));
  }
  EXPECT_EQ(Clouds().size(), 5u);
}

TEST_F(SceneryWorld, SpawnWithNoLanesOrNoRoomMakesNothing) {
  // An index modulo a count of 0 is undefined, so an empty table has to be turned away before a
  // lane is picked.
  Array<SceneryLane> empty;
  EXPECT_EQ(SpawnScenery(&empty, 12, 0.0f), nullptr);
  EXPECT_EQ(SpawnScenery(nullptr, 12, 0.0f), nullptr);
  EXPECT_TRUE(Clouds().empty());

  Array<SceneryLane> lanes;
  // One valid lane, so the null result below comes from the full pool and not from the table.
  ASSERT_TRUE(lanes.Add({100.0f, 3.0f}));
  FillPoolClass(sizeof(Scenery), 0);
  EXPECT_EQ(SpawnScenery(&lanes, 3, 0.0f), nullptr);
  EXPECT_TRUE(Clouds().empty());
}

}  // namespace
