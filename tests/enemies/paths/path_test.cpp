#include <gtest/gtest.h>

#include "enemies/paths/path.h"

namespace {

// Follows the path as every follower does: one tick, then the position.
Vec2 Step(Path& path) {
  Vec2 at(-999.0f, -999.0f);
  EXPECT_TRUE(path.Advance(&at, 1));
  return at;
}

// The position at `time` further on, followed by a copy.
Vec2 At(const Path& path, i32 time) {
  Path follower(path);
  Vec2 at(-999.0f, -999.0f);
  EXPECT_TRUE(follower.Advance(&at, time));
  return at;
}

Vec2 VelocityAtTime(const Path& path, i32 time) {
  Path follower(path);
  Vec2 at;
  EXPECT_TRUE(follower.Advance(&at, time));
  Vec2 v(-999.0f, -999.0f);
  EXPECT_TRUE(follower.VelocityAt(&v));
  return v;
}

void ExpectVec(const Vec2& got, const Vec2& want) {
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
}

void ExpectNearVec(const Vec2& got, const Vec2& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

const Vec2 A(10.0f, 20.0f);
const Vec2 B(50.0f, 100.0f);  // 8 ticks from A: (5, 10) a tick
const Vec2 C(50.0f, 40.0f);   // 4 ticks from B: (0, -15) a tick

}  // namespace

TEST(PathSegment, HermiteMeetsItsEndsWithItsVelocities) {
  PathSegment s;
  s.Init(Vec2(1.0f, 2.0f), Vec2(9.0f, -6.0f), Vec2(4.0f, 0.0f), Vec2(-2.0f, 8.0f));
  ExpectVec(s.Evaluate(0.0f), Vec2(1.0f, 2.0f));
  ExpectVec(s.Evaluate(1.0f), Vec2(9.0f, -6.0f));
  ExpectVec(s.Velocity(0.0f), Vec2(4.0f, 0.0f));
  ExpectVec(s.Velocity(1.0f), Vec2(-2.0f, 8.0f));
  ExpectVec(s.d, Vec2(1.0f, 2.0f));
}

TEST(Path, FirstLegEasesInFromRestAndArrivesAtTheLineVelocity) {
  Path path;
  path.AddPoint(0, A);
  path.AddPoint(8, B);
  EXPECT_EQ(path.TotalFrames(), 8);
  // p0 + (p - p0)(2 u^2 - u^3): 3/8 of the way at half time.
  ExpectVec(At(path, 4), Vec2(10.0f + 40.0f * 0.375f, 20.0f + 80.0f * 0.375f));
  ExpectVec(At(path, 8), B);
  ExpectVec(VelocityAtTime(path, 0), Vec2(0.0f, 0.0f));
  ExpectVec(VelocityAtTime(path, 8), Vec2(5.0f, 10.0f));

  Path peak;
  peak.AddPoint(0, Vec2(0.0f, 0.0f));
  peak.AddPoint(9, Vec2(90.0f, 0.0f));
  // At u = 2/3 the eased leg is 4/3 as fast as the line.
  EXPECT_NEAR(VelocityAtTime(peak, 6).x, 10.0f * 4.0f / 3.0f, 1e-4);
  EXPECT_LT(VelocityAtTime(peak, 5).x, VelocityAtTime(peak, 6).x);
  EXPECT_LT(VelocityAtTime(peak, 7).x, VelocityAtTime(peak, 6).x);
}

TEST(Path, GoesOnStraightPastTheEnd) {
  Path path;
  path.AddPoint(0, A);
  path.AddPoint(8, B);
  for (i32 k : {1, 3, 8, 40}) {
    SCOPED_TRACE(k);
    // B + (B - A) k / n
    ExpectVec(At(path, 8 + k), Vec2(50.0f + 40.0f * f32(k) / 8.0f, 100.0f + 80.0f * f32(k) / 8.0f));
    ExpectVec(VelocityAtTime(path, 8 + k), Vec2(5.0f, 10.0f));
  }
}

TEST(Path, LaterLegsAreStraightAtConstantVelocityFromTheirFirstTick) {
  Path path;
  path.AddPoint(0, A);
  path.AddPoint(8, B);
  path.AddPoint(4, C);
  ASSERT_EQ(path.TotalFrames(), 12);
  ExpectVec(At(path, 9), Vec2(50.0f, 85.0f));
  ExpectVec(VelocityAtTime(path, 9), Vec2(0.0f, -15.0f));
  ExpectVec(At(path, 12), C);
  ExpectVec(At(path, 14), Vec2(50.0f, 10.0f));
}

TEST(Path, TicksFollowTheSegmentsAndAnEndTickBelongsToItsSegment) {
  Path path;
  path.AddPoint(0, A);
  path.AddPoint(8, B);
  path.AddPoint(4, C);
  const Path fresh(path);
  const i32 indexAfter[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2};  // times 1..14
  for (i32 t = 1; t <= 14; ++t) {
    SCOPED_TRACE(t);
    const Vec2 at = Step(path);
    EXPECT_EQ(path.time, t);
    EXPECT_EQ(path.segmentIndex, indexAfter[t - 1]);
    if (t == 8) ExpectVec(at, B);
    if (t == 12) ExpectVec(at, C);
  }
  // A follower that jumps many ticks at once lands in the same place.
  ExpectVec(At(fresh, 10), Vec2(50.0f, 70.0f));
}

TEST(Path, LegsOfNoOrNegativeTicksLastOne) {
  for (i32 frames : {0, -5, 1}) {
    SCOPED_TRACE(frames);
    Path path;
    path.AddPoint(0, A);
    path.AddPoint(frames, B);
    path.AddPoint(frames, C);
    ASSERT_EQ(path.TotalFrames(), 2);
    ExpectVec(At(path, 1), B);
    ExpectVec(At(path, 2), C);
    ExpectVec(VelocityAtTime(path, 2), C - B);
  }
}

TEST(Path, StopArrivesAtRestHoldsAndStays) {
  const Vec2 p(90.0f, 60.0f);
  Path path;
  path.AddPoint(0, A);
  path.AddPoint(8, B);
  path.AddStop(10, 20, p);
  ASSERT_EQ(path.TotalFrames(), 38);
  // Leaves B as it came, arrives at p at rest.
  ExpectVec(path.segments[1].Velocity(0.0f) / 10.0f, Vec2(5.0f, 10.0f));
  ExpectVec(At(path, 18), p);
  ExpectVec(VelocityAtTime(path, 18), Vec2(0.0f, 0.0f));
  for (i32 t : {19, 25, 38, 39, 200}) {
    SCOPED_TRACE(t);
    ExpectVec(At(path, t), p);
  }
}

TEST(Path, PointsWithVelocityKeepTheMotionSmoothAtEveryJoint) {
  const Vec2 v0(1.0f, 0.0f), v1(0.0f, 2.0f), v2(-1.0f, -1.0f);
  Path path;
  path.AddPointWithVelocity(0, A, v0);
  path.AddPointWithVelocity(10, B, v1);
  path.AddPointWithVelocity(12, C, v2);
  ASSERT_EQ(path.TotalFrames(), 22);
  ASSERT_EQ(path.segments.count, 2);
  ExpectNearVec(VelocityAtTime(path, 0), v0);
  ExpectNearVec(At(path, 10), B);
  ExpectNearVec(VelocityAtTime(path, 10), v1);
  // The next segment leaves with the velocity this one arrived with.
  const PathSegment& second = path.segments[1];
  ExpectNearVec(second.Velocity(0.0f) / f32(second.frames), v1);
  ExpectNearVec(At(path, 22), C);
  ExpectNearVec(VelocityAtTime(path, 22), v2);
  // Past the end: the straight continuation at the end velocity.
  const Vec2 step = At(path, 31) - At(path, 30);
  ExpectNearVec(VelocityAtTime(path, 30), step);
  ExpectNearVec(VelocityAtTime(path, 30), v2);
}

TEST(Path, PreparingDropsStartPointsAndNumbersTheEnds) {
  Path path;
  path.AddPoint(0, A);
  EXPECT_EQ(path.segments.count, 1);
  EXPECT_TRUE(path.segments[0].IsStartPoint());
  path.AddPoint(8, B);
  path.AddPoint(4, C);
  ASSERT_EQ(path.segments.count, 2);  // the first leg took the start point's place
  EXPECT_EQ(path.totalFrames, -1);
  path.Prepare();
  EXPECT_EQ(path.segments[0].end, 8);
  EXPECT_EQ(path.segments[1].end, 12);
  EXPECT_EQ(path.totalFrames, 12);

  // A start point left behind a real segment is dropped too.
  path.AddPointWithVelocity(0, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  EXPECT_EQ(path.segments.count, 3);
  EXPECT_EQ(path.totalFrames, -1);
  EXPECT_EQ(path.TotalFrames(), 12);
  EXPECT_EQ(path.segments.count, 2);
}

TEST(Path, PointsAddedWhileFollowingArePreparedAtTheNextTick) {
  Path path;
  path.AddPoint(0, A);
  path.AddPoint(8, B);
  for (int i = 0; i < 10; ++i) Step(path);
  EXPECT_EQ(path.segmentIndex, 1);  // past the end
  path.AddPoint(4, C);
  EXPECT_EQ(path.totalFrames, -1);
  // Time 11 lies in the new leg, which starts from B.
  ExpectVec(Step(path), Vec2(50.0f, 55.0f));
  EXPECT_EQ(path.TotalFrames(), 12);
  EXPECT_EQ(path.segmentIndex, 1);
}

TEST(Path, CopiesFollowOnTheirOwn) {
  Path path;
  path.AddPoint(0, A);
  path.AddPoint(8, B);
  Step(path);
  Step(path);
  Path copy(path);
  EXPECT_EQ(copy.time, 2);
  EXPECT_EQ(copy.totalFrames, 8);
  ASSERT_EQ(copy.segments.count, 1);
  EXPECT_NE(copy.segments.data, path.segments.data);
  for (int i = 0; i < 6; ++i) Step(copy);
  ExpectVec(Step(copy), Vec2(55.0f, 110.0f));
  EXPECT_EQ(path.time, 2);
  Path assigned;
  assigned = copy;
  EXPECT_EQ(assigned.time, 9);
  ExpectVec(Step(assigned), Vec2(60.0f, 120.0f));
}

// Points that never made a segment of any length leave nothing to follow:
// the path says so instead of reading a last segment that is not there.
TEST(Path, PathWithoutARealSegmentRefusesToBeFollowed) {
  struct Case {
    const char* name;
    void (*build)(Path&);
  };
  const Case cases[] = {
      {"no points", [](Path&) {}},
      {"one point", [](Path& p) { p.AddPoint(0, A); }},
      {"start points only",
       [](Path& p) {
         p.AddPointWithVelocity(0, A, Vec2(1.0f, 0.0f));
         p.AddPointWithVelocity(0, B, Vec2(0.0f, 1.0f));
       }},
      {"a start point appended", [](Path& p) { p.AppendSegment(0, A, A, Vec2(), Vec2()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Path path;
    c.build(path);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(path.TotalFrames(), -1);
    EXPECT_EQ(path.segments.count, 0);  // preparing dropped the start points
    Vec2 out(7.0f, 8.0f);
    EXPECT_FALSE(path.Advance(&out, 1));
    EXPECT_FALSE(path.PositionAt(&out));
    EXPECT_FALSE(path.VelocityAt(&out));
    ExpectVec(out, Vec2(7.0f, 8.0f));
    EXPECT_FALSE(path.Advance(&out, 5));  // and on every later tick
  }
  Path real;
  real.AddPoint(0, A);
  real.AddPoint(3, B);
  EXPECT_FALSE(real.IsEmpty());
}
