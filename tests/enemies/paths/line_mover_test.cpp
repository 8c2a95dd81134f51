#include "enemies/paths/line_mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/base/path_enemy.h"
#include "enemies/guns/single_shot_gun.h"
#include "enemies/paths/mover_ticks.h"
#include "tests/enemies/paths/mover_fixture.h"
#include "world/effects/bullet.h"

namespace {

using LineMoverWorld = MoverWorld;

struct LineCase {
  Vec2 from;
  Vec2 to;
  f32 speed;
  i32 legTicks;  // trunc(|to - from| / speed), the quotient in f32
};

const LineCase kLines[] = {
    // The tutorial's plane: 288 / 0.8f is 359.99999... in double but 360 in
    // f32, so it arrives on time at 0.8 pixels per tick.
    {Vec2(16.0f, 100.0f), Vec2(304.0f, 100.0f), 0.8f, 360},
    // The level-2 diver's leg: 78 / 1.2f rounds up to 65 in f32.
    {Vec2(100.0f, 20.0f), Vec2(100.0f, 98.0f), 1.2f, 65},
    {Vec2(100.0f, 20.0f), Vec2(100.0f, 220.0f), 2.0f, 100},
    {Vec2(50.0f, 50.0f), Vec2(80.0f, 90.0f), 1.5f, 33},
    {Vec2(200.0f, 10.0f), Vec2(150.0f, 130.0f), 3.2f, 40},
};

TEST_F(LineMoverWorld, EasesInReachesTheEndOnTimeAndFliesOn) {
  constexpr i32 kDelay = 20;
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.legTicks);
    FireLogEnemy* e = Make(new LineMover(kDelay, c.from, c.to, c.speed));
    ASSERT_NE(e, nullptr);
    const Vec2 line = c.to - c.from;
    const Vec2 perTick = line / f32(c.legTicks);

    // Placed at path time 1: just past `from`, already moving toward `to`.
    const Vec2 moved = e->position - c.from;
    EXPECT_GT(moved.Length(), 0.0f);
    EXPECT_LT(moved.Length(), perTick.Length());
    const Vec2 motion = e->position - e->previousPosition;
    EXPECT_GT(double(motion.x) * line.x + double(motion.y) * line.y, 0.0);
    EXPECT_NEAR(double(motion.x) * line.y - double(motion.y) * line.x, 0.0, 1e-3);

    // Update k shows path time k + 1: `to` on update n - 1, not before.
    RunToAge(e, c.legTicks - 2);
    EXPECT_GT((c.to - e->position).Length(), 0.5f * c.speed);
    e->Update();
    EXPECT_VEC_NEAR(e->position, c.to, 1e-3);
    for (int k = 0; k < 5; ++k) {
      const Vec2 before = e->position;
      e->Update();
      EXPECT_VEC_NEAR(e->position - before, perTick, 1e-4);
    }
    ASSERT_FALSE(e->dead);

    // Asked to fire from update kDelay on, every tick, t counting from 0.
    ASSERT_GE(e->shots.size(), 3u);
    for (size_t i = 0; i < e->shots.size(); ++i) {
      EXPECT_EQ(e->shots[i].age, kDelay + i32(i));
      EXPECT_EQ(e->shots[i].t, i32(i));
    }
  }
}

TEST_F(LineMoverWorld, SingleShotGunFiresOnceOnTheDelayUpdate) {
  constexpr i32 kDelay = 37;
  PathEnemy* e =
      new PathEnemy(new LineMover(kDelay, Vec2(100.0f, 20.0f), Vec2(100.0f, 220.0f), 1.0f), new SingleShotGun());
  ASSERT_NE(e, nullptr);
  std::vector<i32> firedAt;
  for (i32 update = 1; update <= kDelay + 100; ++update) {
    const size_t before = Pending<Bullet>().size();
    e->Update();
    if (Pending<Bullet>().size() != before) firedAt.push_back(update);
  }
  EXPECT_EQ(Pending<Bullet>().size(), 1u);
  EXPECT_EQ(firedAt, std::vector<i32>{kDelay});
}

// A speed of 0 (or one so small the leg outlasts an i32) plans the longest
// leg there is: the enemy holds still and its firing is unchanged.
TEST_F(LineMoverWorld, StandstillSpeedsHoldTheEnemyAtTheStart) {
  const f32 speeds[] = {0.0f, 1e-30f};
  const Vec2 from(100.0f, 100.0f);
  const Vec2 to(200.0f, 150.0f);
  for (f32 speed : speeds) {
    SCOPED_TRACE(speed);
    LineMover* mover = new LineMover(5, from, to, speed);
    ASSERT_NE(mover, nullptr);
    FireLogEnemy* e = Make(mover);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(mover->path.TotalFrames(), kMaxMoverTicks);
    RunToAge(e, 2000);
    EXPECT_FALSE(e->dead);
    EXPECT_VEC_NEAR(e->position, from, 0.01);
    ASSERT_FALSE(e->shots.empty());
    EXPECT_EQ(e->shots.front().age, 5);
  }
  // No distance at no speed: a one-tick leg onto the point.
  FireLogEnemy* still = Make(new LineMover(5, from, from, 0.0f));
  ASSERT_NE(still, nullptr);
  RunToAge(still, 10);
  EXPECT_FALSE(still->dead);
  EXPECT_VEC_NEAR(still->position, from, 1e-6);
}

}  // namespace
