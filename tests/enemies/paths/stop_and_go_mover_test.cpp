#include "enemies/paths/stop_and_go_mover.h"

#include <gtest/gtest.h>

#include "enemies/paths/mover_ticks.h"
#include "tests/enemies/paths/mover_fixture.h"

namespace {

using StopAndGoWorld = MoverWorld;

struct StopCase {
  Vec2 p0, p1, p2;
  f32 speedIn;
  i32 pause;
  f32 speedOut;
  i32 arriveTicks;  // path time of the arrival at p1
  i32 waitTicks;    // ticks without motion at p1
  f32 leaveSpeed;   // pixels per tick toward p2
  i32 fireDelay;
};

const StopCase kStops[] = {
    // The level-1 bomber: 100 pixels at 1.0 gives the delay 110.
    {Vec2(100.0f, -20.0f), Vec2(100.0f, 80.0f), Vec2(300.0f, 80.0f), 1.0f, 60, 2.0f, 100, 60, 2.0f, 110},
    // speedOut 0 leaves at speedIn.
    {Vec2(40.0f, 20.0f), Vec2(40.0f, 120.0f), Vec2(40.0f, 20.0f), 2.0f, 30, 0.0f, 50, 30, 2.0f, 60},
    // No pause still waits one tick.
    {Vec2(40.0f, 20.0f), Vec2(40.0f, 120.0f), Vec2(240.0f, 120.0f), 2.0f, 0, 1.0f, 50, 1, 1.0f, 60},
    // The quotient in f32: 288 / 0.8f is 360 (in double just under), so the
    // leg takes 360 ticks and the delay is 370.
    {Vec2(16.0f, 100.0f), Vec2(304.0f, 100.0f), Vec2(304.0f, 20.0f), 0.8f, 5, 1.0f, 360, 5, 1.0f, 370},
};

TEST_F(StopAndGoWorld, StopsWaitsAndLeaves) {
  for (const StopCase& c : kStops) {
    SCOPED_TRACE(c.fireDelay);
    StopAndGoMover* mover = new StopAndGoMover(c.p0, c.p1, c.p2, c.speedIn, c.pause, c.speedOut);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->fireDelay, c.fireDelay);
    FireLogEnemy* e = Make(mover);
    ASSERT_NE(e, nullptr);

    // Path time t is shown by update t - 1.
    RunToAge(e, c.arriveTicks - 1);
    EXPECT_VEC_NEAR(e->position, c.p1, 1e-3);
    i32 still = 0;
    for (;;) {
      const Vec2 before = e->position;
      e->Update();
      if ((e->position - before).Length() > 1e-3f) break;
      ++still;
    }
    EXPECT_EQ(still, c.waitTicks);
    // The first moving tick is already at the leaving speed, and so it stays.
    Vec2 toward = c.p2 - c.p1;
    toward.Normalize();
    for (int k = 0; k < 4; ++k) {
      const Vec2 before = e->position;
      e->Update();
      if (e->dead) break;
      EXPECT_VEC_NEAR(e->position - before, toward * c.leaveSpeed, 0.05);
    }
    RunToAge(e, c.fireDelay + 2);
    ASSERT_FALSE(e->shots.empty());
    EXPECT_EQ(e->shots.front().age, c.fireDelay);
    EXPECT_EQ(e->shots.front().t, 0);
  }
}

// Speed 0 would make the legs and the delay infinitely long; they are
// capped, and the enemy holds at p0.
TEST_F(StopAndGoWorld, StandstillSpeedHoldsTheEnemyAtTheStart) {
  const Vec2 p0(100.0f, 50.0f);
  StopAndGoMover* mover = new StopAndGoMover(p0, Vec2(100.0f, 150.0f), Vec2(0.0f, 150.0f), 0.0f, 10, 0.0f);
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->fireDelay, kMaxMoverTicks);
  EXPECT_EQ(mover->path.TotalFrames(), 2 * kMaxMoverTicks + 10);
  FireLogEnemy* e = Make(mover);
  ASSERT_NE(e, nullptr);
  RunToAge(e, 2000);
  EXPECT_FALSE(e->dead);
  EXPECT_VEC_NEAR(e->position, p0, 0.01);
  EXPECT_TRUE(e->shots.empty());
}

}  // namespace
