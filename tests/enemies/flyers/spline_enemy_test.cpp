#include "enemies/flyers/spline_enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/paths/path.h"
#include "engine/core/pools.h"
#include "engine/core/weak_ref.h"
#include "tests/enemies/ground/ground_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet_type.h"

namespace {

using SplineWorld = GroundWorld;

// A left-hand path of the pattern scene: down from (40, -16), out to the
// left edge at y 240 - 1.5 f, leaving sideways.
Path SceneLeftPath(i32 frames, f32 f) {
  Path p;
  p.AppendSegment(frames, Vec2(f + 40.0f, -16.0f), Vec2(32.0f, 240.0f - 1.5f * f), Vec2(0.0f, 1.5f), Vec2(-1.5f, 0.0f));
  return p;
}

TEST_F(SplineWorld, StartsAtThePathStartWithItsOwnCopy) {
  Path source = SceneLeftPath(640, 0.0f);
  SplineEnemy* enemy = new SplineEnemy(&source);
  ASSERT_NE(enemy, nullptr);
  EXPECT_FALSE(enemy->dead);
  EXPECT_EQ(enemy->position.x, 40.0f);
  EXPECT_EQ(enemy->position.y, -16.0f);
  EXPECT_EQ(enemy->previousPosition.x, 40.0f);
  EXPECT_EQ(enemy->previousPosition.y, -16.0f);
  EXPECT_EQ(enemy->hitPoints, 5);
  EXPECT_EQ(enemy->gemValue, 2);
  EXPECT_EQ(enemy->shape, Circle16Shape);
  ASSERT_EQ(enemy->path.segments.count, 1);
  EXPECT_NE(enemy->path.segments.data, source.segments.data);
  world().MergePending();
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(enemy->path.time, 10);
  EXPECT_EQ(source.time, 0) << "the caller's path is not flown";
  Vec2 at;
  ASSERT_TRUE(enemy->path.PositionAt(&at));
  EXPECT_EQ(enemy->position.x, at.x);
  EXPECT_EQ(enemy->position.y, at.y);
}

// Shots when age mod 75 is 20 (ticks 21, 96, 171, ...), aimed, while under
// 70 % of the path's frames are flown: 21 of 30 is exactly 0.7 and fires
// nothing.
TEST_F(SplineWorld, StopsShootingAt70PercentOfItsPath) {
  struct Case {
    i32 frames;
    f32 f;
    std::vector<int> ticks;
  };
  const Case cases[] = {
      {640, 0.0f, {21, 96, 171, 246, 321, 396}},  // 448 is 70 %
      {416, 140.0f, {21, 96, 171, 246}},          // 291.2
      {31, 0.0f, {21}},
      {30, 0.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    NextCase();
    const Path path = SceneLeftPath(c.frames, c.f);
    SplineEnemy* enemy = new SplineEnemy(&path);
    ASSERT_NE(enemy, nullptr);
    const std::vector<Volley> volleys = Run(enemy, 2000);
    EXPECT_GT(lastTick, c.frames) << "removed after its path's end";
    std::vector<int> ticks;
    for (const Volley& v : volleys) {
      ticks.push_back(v.tick);
      ASSERT_EQ(v.shots.size(), 1u);
      const Shot& s = v.shots[0];
      EXPECT_EQ(s.type, BulletTypes[2]);
      EXPECT_EQ(s.owner, enemy);
      const Vec2 d = TheGame->playerPos - s.position;
      EXPECT_NEAR(s.heading, std::atan2(double(d.x), -double(d.y)), 1e-5);
    }
    EXPECT_EQ(ticks, c.ticks);
  }
}

// Off screen on its path it is kept; past the path's end it flies straight
// on and is removed once more than 16 beyond an edge.
TEST_F(SplineWorld, RemovedOnlyOffScreenAfterThePathsEnd) {
  Path path;
  // From well above the screen down to y 200 in 100 ticks, leaving at 2 a tick.
  path.AppendSegment(100, Vec2(160.0f, -60.0f), Vec2(160.0f, 200.0f), Vec2(0.0f, 2.6f), Vec2(0.0f, 2.0f));
  SplineEnemy* enemy = new SplineEnemy(&path);
  ASSERT_NE(enemy, nullptr);
  Run(enemy, 1000);
  EXPECT_EQ(lastTick, 129) << "y 202, 204, ... 258 on tick 129";
}

// A path with no real segment gives nothing to fly: the enemy is dead at
// once, never runs, and the world removes it.
TEST_F(SplineWorld, RefusesAPathWithoutASegment) {
  Path none;
  Path startOnly;
  startOnly.AddPoint(10, Vec2(50.0f, 50.0f));
  Path startPoints;
  startPoints.AppendSegment(0, Vec2(0.0f, 0.0f), Vec2(70.0f, 30.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
  startPoints.AppendSegment(0, Vec2(0.0f, 0.0f), Vec2(80.0f, 30.0f), Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
  startPoints.Prepare();
  const Path* paths[] = {&none, &startOnly, &startPoints};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    NextCase();
    SplineEnemy* enemy = new SplineEnemy(paths[i]);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->dead);
    EXPECT_EQ(enemy->Progress(), 0.0f);
    WeakRef<GameObject> ref(enemy);
    world().MergePending();
    EXPECT_EQ(ref.Get(), nullptr);
    for (int tick = 0; tick < 30; ++tick) Step();
    EXPECT_TRUE(MadeSince<Bullet>(0).empty());
  }
}

// A copy that gets no storage for its segments has none to fly either.
TEST_F(SplineWorld, RefusesAPathItCouldNotCopy) {
  Path source;
  {
    ScopedPoolsEnabled heap(0);
    // 800 segments: more than the largest pool block holds.
    for (int i = 0; i <= 800; ++i) source.AddPoint(2, Vec2(160.0f, f32(i)));
  }
  ASSERT_EQ(source.segments.count, 800);
  SplineEnemy* enemy = new SplineEnemy(&source);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->path.segments.count, 0);
  EXPECT_TRUE(enemy->dead);
  EXPECT_EQ(enemy->position.y, 0.0f) << "placed at the source's start all the same";
}

}  // namespace
