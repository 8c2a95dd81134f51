#include "enemies/scene/path_bullet.h"

#include <gtest/gtest.h>

#include <functional>

#include "enemies/paths/path.h"
#include "tests/enemies/scene/scene_fixture.h"

namespace {

using PathBulletWorld = SceneWorld;

// A ring bullet of the burst scene: from the emitter out to q in 20
// ticks, leaving radially at 3.2, arriving with its own velocity.
TEST_F(PathBulletWorld, FollowsItsPathThenFliesStraightAtItsVelocity) {
  const Vec2 emitter(40.0f, 40.0f);
  const Vec2 q(80.0f, 40.0f);
  PathBullet* b = new PathBullet(BulletTypes[3], emitter, HeadingTo(q, TheGame->playerPos));
  ASSERT_NE(b, nullptr);
  b->path.AppendSegment(20, emitter, q, Vec2(3.2f, 0.0f), b->velocity);
  Path reference = b->path;
  world().MergePending();

  for (int tick = 1; tick <= 20; ++tick) {
    SCOPED_TRACE(tick);
    const Vec2 before = b->position;
    Step();
    Vec2 at;
    Vec2 v;
    ASSERT_TRUE(reference.Advance(&at, 1));
    ASSERT_TRUE(reference.VelocityAt(&v));
    EXPECT_EQ(b->previousPosition.x, before.x);
    EXPECT_EQ(b->position.x, at.x);
    EXPECT_EQ(b->position.y, at.y);
    EXPECT_EQ(b->age, tick);
    if (tick < 20) {
      EXPECT_EQ(b->angle.value, HeadingOf(v)) << "heads along the path";
    }
  }
  EXPECT_NEAR(b->position.x, q.x, 1e-4);
  EXPECT_NEAR(b->position.y, q.y, 1e-4);
  // The last tick of the path turns it to its own velocity and frees the path.
  EXPECT_EQ(b->angle.value, HeadingOf(b->velocity));
  EXPECT_EQ(b->path.segments.count, 0);
  EXPECT_EQ(b->path.segments.data, nullptr);
  EXPECT_EQ(b->path.totalFrames, 0);
  EXPECT_EQ(b->path.time, 0);
  EXPECT_EQ(b->path.segmentIndex, 0);

  const Vec2 end = b->position;
  const f32 heading = b->angle.value;
  Step();
  EXPECT_EQ(b->position.x, (end + b->velocity).x);
  EXPECT_EQ(b->position.y, (end + b->velocity).y);
  EXPECT_EQ(b->previousPosition.y, end.y);
  EXPECT_EQ(b->angle.value, heading);
  EXPECT_EQ(b->age, 21);

  // Straight on until it passes the bottom edge by its bound (13).
  WeakRef<GameObject> ref(b);
  int ticks = 0;
  while (ref.Get() != nullptr && !b->dead && ticks < 200) {
    Step();
    ++ticks;
  }
  ASSERT_LT(ticks, 200);
  EXPECT_GT(b->position.y, 240.0f + 13.0f);
  EXPECT_LE(b->position.y - b->velocity.y, 240.0f + 13.0f);
}

// No path worth a tick: straight flight from the first update, with no
// path time taken.
TEST_F(PathBulletWorld, WithoutAPathOfOneTickFliesStraightAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Path&)> build;
  };
  const Vec2 a(100.0f, 100.0f);
  const Vec2 b(120.0f, 110.0f);
  const Vec2 v(1.0f, 1.0f);
  const Case cases[] = {
      {"no points", [](Path&) {}},
      {"a start point only", [&](Path& p) { p.AddPoint(0, a); }},
      {"segments of zero frames in all", [&](Path& p) {
         p.AppendSegment(5, a, b, v, v);
         p.AppendSegment(-5, b, a, v, v);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathBullet* bullet = new PathBullet(BulletTypes[3], Vec2(160.0f, 120.0f), 0.0f);
    ASSERT_NE(bullet, nullptr);
    c.build(bullet->path);
    const Vec2 start = bullet->position;
    bullet->Update();
    bullet->Update();
    EXPECT_EQ(bullet->position.x, start.x);
    EXPECT_FLOAT_EQ(bullet->position.y, 120.0f - 2 * 3.2f);
    EXPECT_EQ(bullet->age, 2);
    EXPECT_EQ(bullet->path.time, 0);
    EXPECT_FALSE(bullet->dead);
  }
}

}  // namespace
