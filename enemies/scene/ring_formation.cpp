/*
 * Launches a ring of fighters that flies in from beyond the edge, holds around a, glides to b
 * while turning and changing radius, holds again and leaves upward. The entry and exit centres are
 * worked out once for the whole ring; each fighter then gets a path offset by its own angle.
 * RingFighter copies that path, so a local one serves.
 */
#include "enemies/scene/ring_formation.h"

#include <cmath>

#include "enemies/paths/path.h"
#include "enemies/scene/ring_fighter.h"
#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/core/types.h"

namespace {

// How far beyond the edge the fighters start and end, past their ring.
constexpr double kOffscreenMargin = 20.0;
constexpr double kNoEdge = 9999.0;
// Flight plan, in ticks.
constexpr i32 kArriveTicks = 30;
// Fighter 0 reaches its place after 30 ticks and fighter 2 after 50; the later legs are equally
// long, so the stagger lasts to the exit.
constexpr i32 kArriveStagger = 10;  // one fighter after another
constexpr i32 kHoldTicks = 30;
constexpr i32 kGlideTicks = 100;
constexpr i32 kSecondHoldTicks = 30;
constexpr double kExitTimeShare = 0.8;
constexpr f32 kExitSpeed = 3.0f;

Vec2 Direction(const Vec2& from, const Vec2& to) {
  Vec2 d = to - from;
  d.Normalize();  // zero stays zero
  return d;
}

// Distance along dir from p to the edge of the playfield grown by m;
// kNoEdge when dir is zero.
double DistanceOut(const Vec2& p, const Vec2& dir, double m) {
  // The nearest crossing wins. The strict sign tests skip a zero component, so nothing divides by
  // zero.
  double t = kNoEdge;
  const double maxX = double(PlayfieldMax.x);
  const double maxY = double(PlayfieldMax.y);
  if (dir.x < 0.0f) t = std::fmin(t, (m + double(p.x)) / -double(dir.x));
  if (dir.x > 0.0f) t = std::fmin(t, (m + maxX - double(p.x)) / double(dir.x));
  if (dir.y < 0.0f) t = std::fmin(t, (m + double(p.y)) / -double(dir.y));
  if (dir.y > 0.0f) t = std::fmin(t, (m + maxY - double(p.y)) / double(dir.y));
  return t;
}

Vec2 Along(const Vec2& p, const Vec2& dir, double t) {
  return Vec2(f32(double(p.x) + t * double(dir.x)), f32(double(p.y) + t * double(dir.y)));
}

Vec2 OnCircle(const Vec2& centre, f32 r, f32 a) {
  return Vec2(f32(double(centre.x) + double(r) * std::cos(double(a))),
              f32(double(centre.y) + double(r) * std::sin(double(a))));
}

}  // namespace

void SpawnRingFormation(const Vec2* a, const Vec2* b, float radiusA, float radiusB, int count, float turn) {
  const Vec2 dirAB = Direction(*a, *b);
  const Vec2 dirIn = Direction(ScreenCentre, *a);
  const Vec2 dirOut(0.0f, -1.0f);
  // The absolute radius keeps the margin outward when a radius is negative. With a at ScreenCentre
  // the direction is zero, so entry is a itself.
  const double tIn = DistanceOut(*a, dirIn, std::fabs(double(radiusA)) + kOffscreenMargin);
  const Vec2 entry = Along(*a, dirIn, tIn);
  const double tOut = DistanceOut(*b, dirOut, std::fabs(double(radiusB)) + kOffscreenMargin);
  const Vec2 exit = Along(*b, dirOut, tOut);
  // Truncated to whole ticks: b at y 50 with radius 32 gives tOut 50 + 32 + 20 = 102, and 0.8 of
  // it 81 ticks.
  const i32 exitTicks = i32(kExitTimeShare * tOut);
  const Vec2 still(0.0f, 0.0f);

  for (int i = 0; i < count; ++i) {
    // Fighter 0 sits at a quarter turn, straight below the centre for a positive radius. A count
    // of 0 never gets here to divide.
    const f32 theta = NormalizeAngle(f32(double(kTwoPi) * double(i) / double(count) + double(kPi) / 2.0));
    const Vec2 pA = OnCircle(*a, radiusA, theta);
    const f32 thetaB = NormalizeAngle(f32(double(theta) + double(turn)));
    const Vec2 pB = OnCircle(*b, radiusB, thetaB);
    Path path;
    path.AddPointWithVelocity(0, OnCircle(entry, radiusA, theta), dirAB);
    path.AddPointWithVelocity(kArriveTicks + kArriveStagger * i, pA, still);
    // The same point with zero velocity at both ends keeps the fighter at rest, which is when
    // RingFighter fires. Its last shot falls on rest tick 29, so a shorter hold can lose it.
    path.AddPointWithVelocity(kHoldTicks, pA, still);
    path.AddStop(kGlideTicks, kSecondHoldTicks, pB);
    path.AddPointWithVelocity(exitTicks, OnCircle(exit, radiusB, thetaB), Vec2(0.0f, -kExitSpeed));
    new RingFighter(&path);  // none when the world is full
  }
}
