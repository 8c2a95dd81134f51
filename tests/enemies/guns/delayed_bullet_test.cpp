/*
 * Checks a bullet that holds still at its muzzle for WaitTicks updates and then flies at its
 * type's velocity. The tests build each bullet directly and call Update or Draw on it themselves,
 * so ages and positions are exact; just the collision test merges it into the world, to query it
 * there. Age decides the phase throughout: it selects both whether an update moves the bullet and
 * which picture is drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/guns/delayed_bullet.h"
#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/enemies/guns/gun_fixture.h"
#include "tests/support/draw_recorder.h"
#include "world/core/collision.h"

namespace {

using DelayedBulletWorld = GunWorld;

TEST_F(DelayedBulletWorld, WaitsAtTheMuzzleThenFlies) {
  const Vec2 muzzle(100.0f, 50.0f);
  DelayedBullet* b = new DelayedBullet(BulletTypes[10], muzzle, kPi);
  ASSERT_NE(b, nullptr);
  // An enemy bullet with its shape from the start: it can hit while it waits.
  EXPECT_EQ(b->group, GroupEnemyBullets);
  EXPECT_EQ(b->shape, BulletTypes[10]->shape);
  // Heading pi points down the screen, so the whole speed of 4 shows up as positive y, set already
  // while the bullet stands still.
  EXPECT_NEAR(b->velocity.y, 4.0f, 1e-6);
  for (int tick = 1; tick <= DelayedBullet::WaitTicks; ++tick) {
    b->Update();
    EXPECT_EQ(b->age, tick);
    EXPECT_EQ(b->position.y, muzzle.y);
    EXPECT_EQ(b->previousPosition.y, muzzle.y);
  }
  // The first moving update takes y from 50 to 54 while the previous position stays at the muzzle,
  // so drawing between ticks starts from there.
  b->Update();
  EXPECT_EQ(b->age, DelayedBullet::WaitTicks + 1);
  EXPECT_NEAR(b->position.y, muzzle.y + 4.0f, 1e-5);
  EXPECT_EQ(b->previousPosition.y, muzzle.y);
  EXPECT_FALSE(b->dead);
}

TEST_F(DelayedBulletWorld, IsFoundByTheShipWhileItWaits) {
  const Vec2 muzzle(100.0f, 50.0f);
  DelayedBullet* b = new DelayedBullet(BulletTypes[9], muzzle, kPi);
  ASSERT_NE(b, nullptr);
  world().MergePending();
  b->Update();
  const CollisionShape ship(2.0f);
  const Angle none;
  const Array<CollisionPair>& hits = world().QueryShape(&ship, &muzzle, &none, GroupEnemyBullets, false, -1);
  ASSERT_EQ(hits.count, 1);
  EXPECT_EQ(hits[0].other, b);
}

TEST_F(DelayedBulletWorld, IsCulledPastTheEdgeItHeadsFor) {
  struct Case {
    Vec2 from;
    f32 heading;
  };
  const Case cases[] = {{Vec2(100.0f, 200.0f), kPi}, {Vec2(100.0f, 20.0f), 0.0f}, {Vec2(300.0f, 100.0f), kPi / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    DelayedBullet* b = new DelayedBullet(BulletTypes[9], c.from, c.heading);
    ASSERT_NE(b, nullptr);
    // The bound radius is cut to whole pixels, and the checks below use that truncated margin.
    const i32 margin = i32(b->shape->boundRadius);
    int ticks = 0;
    // The cap of 500 ends the loop even if the bullet is never culled; the assertion after it then
    // fails.
    while (!b->dead && ticks < 500) {
      b->Update();
      ++ticks;
    }
    ASSERT_TRUE(b->dead);
    const bool past = b->position.x > 320.0f + f32(margin) || b->position.y > 240.0f + f32(margin) ||
                      b->position.x < -f32(margin) || b->position.y < -f32(margin);
    EXPECT_TRUE(past);
    // One tick earlier it was still inside the margin.
    const Vec2 before = b->position - b->velocity;
    EXPECT_TRUE(before.x <= 320.0f + f32(margin) && before.y <= 240.0f + f32(margin) &&
                before.x >= -f32(margin) && before.y >= -f32(margin));
  }
}

// While it waits, the flash column's frame of its age at the muzzle; once it
// flies, its type's column half a tick ahead of where the fraction puts it.
TEST_F(DelayedBulletWorld, ShowsTheFlashThenFliesHalfATickAhead) {
  DrawRecorder drawn;
  drawn.Provide(EnemyBulletSprites, 44);  // four rows of eleven columns
  struct Case {
    const char* name;
    i32 age;
    DrawCall call;
  };
  const Case cases[] = {
      {"last tick waiting: the flash at the current place", DelayedBullet::WaitTicks - 1,
       DrawnFrame(EnemyBulletSprites, 2 * 11 + 10, Vec2(104, 58), 1.5f)},
      {"flying: three quarters on", DelayedBullet::WaitTicks, DrawnFrame(EnemyBulletSprites, 9, Vec2(103, 56), 1.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DelayedBullet* b = new DelayedBullet(BulletTypes[10], Vec2(100, 50), 1.5f);
    ASSERT_NE(b, nullptr);
    // Setting the age directly picks the phase without running updates, which could move the
    // bullet.
    b->age = c.age;
    b->SetPosition(Vec2(104, 58));
    b->Draw(0.25f);
    EXPECT_EQ(drawn.Take(), std::vector<DrawCall>{c.call});
    b->dead = true;
  }
}

}  // namespace
