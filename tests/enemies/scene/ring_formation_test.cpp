#include "enemies/scene/ring_formation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/paths/path.h"
#include "enemies/scene/ring_fighter.h"
#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/core/weak_ref.h"
#include "tests/enemies/scene/scene_fixture.h"

namespace {

using RingFormationWorld = SceneWorld;

void ExpectNear(const Vec2& got, double x, double y, double tolerance = 1e-3) {
  EXPECT_NEAR(got.x, x, tolerance);
  EXPECT_NEAR(got.y, y, tolerance);
}

// One fighter sits at theta = pi/2: below the centres (y grows down). It
// enters from the edge of the playfield grown by its radius and 20, away
// from the screen centre, and leaves upward from beyond the top.
TEST_F(RingFormationWorld, OneFighterFliesBelowItsCentres) {
  struct Case {
    const char* name;
    Vec2 a;
    Vec2 entry;  // the ring's centre where it comes in
  };
  const Case cases[] = {
      // From (100, 60) away from (160, 120): the top edge grown by 44 at
      // y -44 comes first, 104 pixels out along each axis.
      {"up and left of the centre", Vec2(100.0f, 60.0f), Vec2(-4.0f, -44.0f)},
      // No direction to leave by: t stays 9999 along a zero vector.
      {"at the screen centre", ScreenCentre, ScreenCentre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    const Vec2 b(200.0f, 100.0f);
    SpawnRingFormation(c.a, b, 24.0f, 16.0f, 1, 0.0f);
    const std::vector<RingFighter*> made = Pending<RingFighter>();
    ASSERT_EQ(made.size(), 1u);
    RingFighter* f = made[0];
    EXPECT_FALSE(f->dead);
    ExpectNear(f->position, c.entry.x, c.entry.y + 24.0);

    Path& p = f->path;
    ASSERT_EQ(p.segments.count, 5);
    const i32 exitFrames = i32(0.8 * (16.0 + 20.0 + 100.0));
    const i32 frames[] = {30, 30, 100, 30, exitFrames};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(p.segments[s].frames, frames[s]) << s;
    Vec2 dirAB = b - c.a;
    dirAB.Normalize();
    ExpectNear(p.segments[0].c, dirAB.x * 30.0, dirAB.y * 30.0);
    ExpectNear(p.segments[0].Evaluate(1.0f), c.a.x, c.a.y + 24.0);  // pA
    ExpectNear(p.segments[1].Evaluate(1.0f), c.a.x, c.a.y + 24.0);  // hold
    ExpectNear(p.segments[2].Evaluate(1.0f), b.x, b.y + 16.0);      // pB, turn 0
    ExpectNear(p.segments[4].Evaluate(1.0f), b.x, -36.0 + 16.0);    // exit
    ExpectNear(p.segments[4].Velocity(1.0f) / f32(exitFrames), 0.0, -3.0);
  }
}

TEST_F(RingFormationWorld, FightersArriveTenTicksApartAroundTheRing) {
  const Vec2 a(40.0f, 40.0f);
  const Vec2 b(160.0f, 60.0f);
  const f32 turn = -kPi / 4.0f;
  SpawnRingFormation(a, b, 24.0f, 24.0f, 4, turn);
  const std::vector<RingFighter*> made = Pending<RingFighter>();
  ASSERT_EQ(made.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Path& p = made[i]->path;
    ASSERT_EQ(p.segments.count, 5);
    EXPECT_EQ(p.segments[0].frames, 30 + 10 * i);
    const double theta = kPi / 2.0 + i * kPi / 2.0;
    ExpectNear(p.segments[0].Evaluate(1.0f), a.x + 24.0 * std::cos(theta), a.y + 24.0 * std::sin(theta));
    ExpectNear(p.segments[2].Evaluate(1.0f), b.x + 24.0 * std::cos(theta + turn), b.y + 24.0 * std::sin(theta + turn));
    EXPECT_EQ(p.segments[4].frames, i32(0.8 * (44.0 + 60.0)));
  }
  for (int count : {0, -3}) {
    SpawnRingFormation(a, b, 24.0f, 24.0f, count, turn);
    EXPECT_EQ(Pending<RingFighter>().size(), 4u) << count;
  }
}

// The whole flight: every fighter fires its sequence in both holds, then
// leaves beyond the top and is removed the tick its path ends. The bursts
// are the only random numbers.
TEST_F(RingFormationWorld, TheRingFiresInBothHoldsAndLeavesUpward) {
  SpawnRingFormation(Vec2(40.0f, 40.0f), Vec2(160.0f, 60.0f), 24.0f, 24.0f, 4, -kPi / 4.0f);
  std::vector<RingFighter*> made = Pending<RingFighter>();
  ASSERT_EQ(made.size(), 4u);
  std::vector<WeakRef<GameObject>> refs(made.begin(), made.end());
  std::vector<int> shots(4, 0);
  std::vector<int> removed(4, 0);
  world().MergePending();
  for (int tick = 1; tick <= 600; ++tick) {
    const u32 since = world().nextSerial;
    Step();
    for (Bullet* bullet : MadeSince<Bullet>(since)) {
      for (int i = 0; i < 4; ++i) {
        if (refs[i].Get() != nullptr && bullet->owner.Get() == made[i]) ++shots[i];
      }
    }
    for (int i = 0; i < 4; ++i) {
      if (removed[i] == 0 && refs[i].Get() != nullptr && made[i]->dead) removed[i] = tick;
    }
  }
  const int exitFrames = int(0.8 * (44.0 + 60.0));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shots[i], 2 * (7 + 2 + 1));
    EXPECT_EQ(removed[i], 30 + 10 * i + 30 + 100 + 30 + exitFrames);
  }
  EXPECT_TRUE(DrawnExactly(4 * 2 * 12));
}

}  // namespace
