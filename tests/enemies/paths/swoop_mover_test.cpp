#include <gtest/gtest.h>

#include "enemies/paths/swoop_mover.h"
#include "tests/enemies/paths/mover_fixture.h"

namespace {

using SwoopWorld = MoverWorld;

// The swoopers of level 2: speed 0.5, stop row 50.
constexpr f32 kSpeed = 0.5f;
constexpr f32 kStopY = 50.0f;

TEST_F(SwoopWorld, DescentSlowsToAHaltShortOfTheStopRow) {
  // From y -16, T = 132: the slowing descent covers 0.375 (T - 1) = 49.125,
  // so the plane halts at 33.125, not on the stop row itself.
  SwoopMover* mover = new SwoopMover(Vec2(100.0f, -16.0f), kSpeed, kStopY);
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->stopTicks, 132);
  FireLogEnemy* e = Make(mover);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->position.x, 100.0f);
  EXPECT_EQ(e->position.y, -16.0f);
  EXPECT_EQ(e->previousPosition.y, -16.0f);
  f32 lastStep = 1e9f;
  while (e->age < 131) {
    const f32 before = e->position.y;
    e->Update();
    const f32 step = e->position.y - before;
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(step, lastStep);
    lastStep = step;
  }
  EXPECT_NEAR(e->position.y, 33.125f, 1e-3);
  RunToAge(e, 231);  // the first firing window: no motion
  EXPECT_NEAR(e->position.y, 33.125f, 1e-3);
  EXPECT_EQ(e->position.x, 100.0f);
}

TEST_F(SwoopWorld, FiresInTwoWindowsAroundTheGlide) {
  FireLogEnemy* e = Make(new SwoopMover(Vec2(200.0f, -20.0f), kSpeed, kStopY));
  ASSERT_NE(e, nullptr);
  const i32 T = 140;
  RunToAge(e, T + 320);
  ASSERT_EQ(e->shots.size(), 200u);
  for (i32 i = 0; i < 100; ++i) {
    EXPECT_EQ(e->shots[size_t(i)].age, T + i);
    EXPECT_EQ(e->shots[size_t(i)].t, i);
    EXPECT_EQ(e->shots[size_t(100 + i)].age, T + 200 + i);
    EXPECT_EQ(e->shots[size_t(100 + i)].t, i);
  }
}

TEST_F(SwoopWorld, GlideMovesInwardAtTheEdges) {
  struct Case {
    f32 x;
    Vec2 glide;
  };
  const Case cases[] = {
      {40.0f, Vec2(75.0f, 10.0f)},    // left edge: inward and faster
      {100.0f, Vec2(-50.0f, 10.0f)},  // left half: toward its side
      {160.0f, Vec2(0.0f, 37.5f)},    // centre: straight down
      {220.0f, Vec2(50.0f, 10.0f)},
      {280.0f, Vec2(-75.0f, 10.0f)},  // right edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    FireLogEnemy* e = Make(new SwoopMover(Vec2(c.x, -20.0f), kSpeed, kStopY));
    ASSERT_NE(e, nullptr);
    const i32 T = 140;
    RunToAge(e, T + 99);
    const Vec2 before = e->position;
    RunToAge(e, T + 199);
    EXPECT_VEC_NEAR(e->position - before, c.glide, 1e-3);
    // Still through the second window.
    RunToAge(e, T + 299);
    EXPECT_VEC_NEAR(e->position - before, c.glide, 1e-3);
  }
}

TEST_F(SwoopWorld, LeavesOutwardAndIsCulledPastTheTop) {
  struct Case {
    f32 x;
    f32 driftSign;  // edge planes glide inward but leave outward
  };
  const Case cases[] = {{40.0f, -1.0f}, {100.0f, -1.0f}, {160.0f, 0.0f}, {280.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SwoopMover* mover = new SwoopMover(Vec2(c.x, -20.0f), kSpeed, kStopY);
    FireLogEnemy* e = Make(mover);
    ASSERT_NE(e, nullptr);
    const i32 T = 140;
    RunToAge(e, T + 299);
    const Vec2 start = e->position;
    // Sinks a little first, then climbs: speed falls by 0.04 a tick.
    e->Update();
    EXPECT_NEAR(e->position.y - start.y, 0.5f, 1e-6);
    EXPECT_NEAR(mover->speed, 0.46f, 1e-6);
    EXPECT_NEAR(e->position.x - start.x, 0.3f * c.driftSign, 1e-5);
    i32 ticks = 1;
    while (!e->dead && ticks < 1000) {
      e->Update();
      ++ticks;
    }
    ASSERT_TRUE(e->dead);
    if (c.driftSign == 0.0f) {
      EXPECT_EQ(e->position.x, start.x);
      EXPECT_LT(e->position.y, 0.0f - 12.0f);
    } else {
      EXPECT_GT((e->position.x - start.x) * c.driftSign, 0.0f);
      EXPECT_TRUE(e->position.y < -12.0f || e->position.x < -12.0f || e->position.x > 332.0f);
    }
  }
}

}  // namespace
