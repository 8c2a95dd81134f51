#include "enemies/paths/curve_mover.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/enemies/paths/mover_fixture.h"

namespace {

using CurveWorld = MoverWorld;

struct CurveCase {
  Vec2 p0, p1, p2;
  i32 nA;  // trunc(|p1 - p0| / 1.2)
  i32 nB;  // trunc(|p2 - p1| / 1.2)
};

const CurveCase kCurves[] = {
    // 120 / 1.2f falls just short of 100 even in f32: 99 ticks.
    {Vec2(60.0f, -20.0f), Vec2(60.0f, 100.0f), Vec2(260.0f, 160.0f), 99, 174},
    {Vec2(300.0f, -30.0f), Vec2(200.0f, 120.0f), Vec2(40.0f, 40.0f), 150, 149},
    // 36 / 1.2f is 29.999998 in f32: 29 ticks, not 30.
    {Vec2(160.0f, 10.0f), Vec2(160.0f, 46.0f), Vec2(160.0f, 82.0f), 29, 29},
};

TEST_F(CurveWorld, DivesThroughItsPointsAndEndsAtTheLast) {
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(c.nA);
    FireLogEnemy* e = Make(new CurveMover(c.p0, c.p1, c.p2));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->position.x, c.p0.x);
    EXPECT_EQ(e->position.y, c.p0.y);
    EXPECT_EQ(e->previousPosition.y, c.p0.y);

    RunToAge(e, c.nA);
    EXPECT_VEC_NEAR(e->position, c.p1, 1e-3);
    // Through p1 at 1.2 pixels per tick, heading for p2.
    const Vec2 before = e->position;
    e->Update();
    Vec2 heading = c.p2 - c.p1;
    heading.Normalize();
    EXPECT_VEC_NEAR(e->position - before, heading * 1.2f, 0.02);

    RunToAge(e, c.nA + c.nB - 1);
    EXPECT_FALSE(e->dead);
    e->Update();
    EXPECT_TRUE(e->dead);
    EXPECT_VEC_NEAR(e->position, c.p2, 1e-3);

    // Fire from a quarter of the way on, every tick until the end.
    const i32 first = (c.nA + c.nB) / 4;
    ASSERT_EQ(e->shots.size(), size_t(c.nA + c.nB - first));
    EXPECT_EQ(e->shots.front().age, first);
    EXPECT_EQ(e->shots.front().t, 0);
    EXPECT_EQ(e->shots.back().age, c.nA + c.nB - 1);
  }
}

// The curve is a function of the age alone: an enemy whose age is set
// back is placed where the curve is at that age.
TEST_F(CurveWorld, PositionDependsOnlyOnTheAge) {
  const CurveCase& c = kCurves[0];
  FireLogEnemy* a = Make(new CurveMover(c.p0, c.p1, c.p2));
  FireLogEnemy* b = Make(new CurveMover(c.p0, c.p1, c.p2));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  RunToAge(a, 80);
  RunToAge(b, 150);
  b->age = 79;
  b->Update();
  EXPECT_EQ(b->position.x, a->position.x);
  EXPECT_EQ(b->position.y, a->position.y);
}

}  // namespace
