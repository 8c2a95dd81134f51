/*
 * Fires spreads, rings, aimed rings and gapped rings and checks the bullets each call leaves in
 * the world's pending list. BulletsMadeBy returns them in creation order, so an index into its
 * result follows the order of the pattern. The world is not ticked between firing and checking, so
 * positions, headings and velocities are still those the bullets were made with. Gaps between
 * neighbours are measured with Turn, because a plain difference jumps by a whole turn where a
 * pattern crosses the seam at pi.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "tests/enemies/guns/gun_fixture.h"

namespace {

using PatternWorld = GunWorld;

std::vector<f32> Headings(const std::vector<Bullet*>& bullets) {
  std::vector<f32> out;
  for (const Bullet* b : bullets) out.push_back(b->angle.value);
  return out;
}

// The shorter turn from a to b.
f32 Turn(f32 a, f32 b) { return NormalizeAngle(b - a); }

// One bullet has no neighbour to be spaced from, so the width must drop out: even 5.0 radians
// leaves the heading at exactly 1.0.
TEST_F(PatternWorld, SpreadOfOneFliesAlongTheAngleWhateverTheWidth) {
  const Vec2 at(100.0f, 50.0f);
  for (f32 width : {0.0f, 0.3f, 1.0f, 5.0f}) {
    SCOPED_TRACE(width);
    const std::vector<Bullet*> one =
        BulletsMadeBy([&] { FireSpread(BulletTypes[7], at, 1.0f, width, 1, 0.5f); });
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->angle.value, 1.0f);
    EXPECT_NEAR(SpeedOf(one[0]), 1.0f, 1e-6);  // type 7 at 2.0, halved
  }
}

TEST_F(PatternWorld, SpreadOfTwoFliesAtTheEdges) {
  struct Case {
    f32 angle;
    f32 width;
    f32 left;
    f32 right;
  };
  // The edges are the angle minus and plus half the width: 1.0 with width 0.6 gives 0.7 and 1.3.
  // In the last row -3.3 lies below -pi, so a whole turn is added and the left edge becomes about
  // 2.98.
  const Case cases[] = {
      {0.0f, 1.0f, -0.5f, 0.5f},
      {1.0f, 0.6f, 0.7f, 1.3f},
      // Across the seam at pi: the edges wrap, and so does their gap.
      {kPi, 1.0f, kPi - 0.5f, -kPi + 0.5f},
      {-3.0f, 0.6f, -3.3f + kTwoPi, -2.7f},
  };
  const Vec2 at(100.0f, 50.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const std::vector<Bullet*> two = BulletsMadeBy([&] { FireSpread(BulletTypes[6], at, c.angle, c.width, 2, 1.0f); });
    ASSERT_EQ(two.size(), 2u);
    // Compared directly and not through Turn, so a heading that is a whole turn off fails here.
    EXPECT_NEAR(two[0]->angle.value, c.left, 1e-5);
    EXPECT_NEAR(two[1]->angle.value, c.right, 1e-5);
    // Speed scale 1.0 leaves the velocity as the bullet made it.
    EXPECT_EQ(SpeedOf(two[0]), SpeedOf(two[1]));
    EXPECT_NEAR(SpeedOf(two[0]), 2.5f, 1e-6);
  }
}

TEST_F(PatternWorld, WideSpreadsAreEvenOnBothSidesOfTheSeam) {
  const Vec2 at(100.0f, 50.0f);
  // The fan reaches 0.75 to each side of its angle, so every angle here but 0 puts some bullets
  // across the seam.
  for (f32 angle : {0.0f, kPi, -kPi + 0.1f, kPi - 0.2f}) {
    SCOPED_TRACE(angle);
    const std::vector<f32> h = Headings(BulletsMadeBy([&] { FireSpread(BulletTypes[4], at, angle, 1.5f, 7, 1.0f); }));
    ASSERT_EQ(h.size(), 7u);
    // Seven bullets have six gaps, 1.5 / 6 = 0.25 each, which puts h[3] in the middle, on the
    // angle itself.
    EXPECT_NEAR(Turn(angle, h[3]), 0.0f, 1e-5);
    for (size_t i = 1; i < h.size(); ++i) EXPECT_NEAR(Turn(h[i - 1], h[i]), 0.25f, 1e-5);
    // Turn gives the same result for headings a whole turn apart, so the range needs a check of
    // its own.
    for (f32 x : h) {
      EXPECT_GE(x, -kPi);
      EXPECT_LE(x, kPi);
    }
  }
}

TEST_F(PatternWorld, NoCountFiresNothing) {
  const Vec2 at(100.0f, 50.0f);
  // -1 stands beside 0 because a guard that tests for zero alone would let negative counts
  // through.
  for (int count : {0, -1}) {
    SCOPED_TRACE(count);
    EXPECT_TRUE(BulletsMadeBy([&] { FireSpread(BulletTypes[4], at, 0.0f, 1.0f, count, 1.0f); }).empty());
    EXPECT_TRUE(BulletsMadeBy([&] { FireRing(BulletTypes[4], at, 0.0f, count); }).empty());
    EXPECT_TRUE(BulletsMadeBy([&] { FireRingAimed(BulletTypes[4], at, count); }).empty());
  }
}

TEST_F(PatternWorld, RingsAreEvenFromTheirStartAngle) {
  struct Case {
    f32 start;
    int count;
  };
  // The starts 0.3 and 2.5 carry their rings across the seam. A count of 1 has no neighbours, so
  // only its start angle and its fields are checked.
  const Case cases[] = {{0.0f, 8}, {0.3f, 8}, {-3.0f, 8}, {2.5f, 12}, {1.0f, 1}, {0.0f, 26}};
  const Vec2 at(160.0f, 80.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " from " << c.start);
    const std::vector<Bullet*> ring = BulletsMadeBy([&] { FireRing(BulletTypes[5], at, c.start, c.count); });
    ASSERT_EQ(ring.size(), size_t(c.count));
    // Exact equality holds because every start in the table is already within [-pi, pi] and needs
    // no wrapping.
    EXPECT_EQ(ring[0]->angle.value, c.start);
    const f32 gap = kTwoPi / f32(c.count);
    // The gap from the last bullet back to the first follows from the others: with 8 bullets,
    // seven gaps of pi/4 leave pi/4 of the full turn.
    for (size_t i = 1; i < ring.size(); ++i) EXPECT_NEAR(Turn(ring[i - 1]->angle.value, ring[i]->angle.value), gap, 1e-5);
    for (const Bullet* b : ring) {
      EXPECT_GE(b->angle.value, -kPi);
      EXPECT_LE(b->angle.value, kPi);
      EXPECT_EQ(b->type, BulletTypes[5]);
      EXPECT_EQ(b->position.x, at.x);
      EXPECT_EQ(b->position.y, at.y);
    }
  }
  // Eight bullets are 45 degrees apart.
  const std::vector<f32> eight = Headings(BulletsMadeBy([&] { FireRing(BulletTypes[5], at, 0.0f, 8); }));
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_NEAR(eight[2], kPi / 2, 1e-5);
  // Half a turn may come out as pi or -pi. Both are the same heading, so only the size is
  // compared.
  EXPECT_NEAR(std::fabs(eight[4]), kPi, 1e-5);
  EXPECT_NEAR(eight[6], -kPi / 2, 1e-5);
}

TEST_F(PatternWorld, AimedRingLeadsWithABulletAtThePlayer) {
  struct Case {
    Vec2 at;
    int count;
  };
  // The last muzzle is below the player, at y 230 against 200, so its lead bullet has to climb.
  const Case cases[] = {{Vec2(160.0f, 80.0f), 13}, {Vec2(64.0f, 40.0f), 16}, {Vec2(300.0f, 230.0f), 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const std::vector<Bullet*> ring = BulletsMadeBy([&] { FireRingAimed(BulletTypes[3], c.at, c.count); });
    ASSERT_EQ(ring.size(), size_t(c.count));
    const Vec2 to = TheGame->playerPos - c.at;
    // Heading 0 is up and grows clockwise on a screen whose y points down, hence the negated y.
    // From (160, 80) the player is at (0, 120), and atan2(0, -120) is pi, straight down.
    EXPECT_NEAR(ring[0]->angle.value, std::atan2(to.x, -to.y), 1e-6);
    const f32 gap = kTwoPi / f32(c.count);
    for (size_t i = 1; i < ring.size(); ++i) EXPECT_NEAR(Turn(ring[i - 1]->angle.value, ring[i]->angle.value), gap, 1e-5);
  }
  // The player straight below: the lead bullet flies straight down.
  const std::vector<Bullet*> below = BulletsMadeBy([&] { FireRingAimed(BulletTypes[3], Vec2(160.0f, 20.0f), 4); });
  ASSERT_EQ(below.size(), 4u);
  EXPECT_NEAR(below[0]->velocity.x, 0.0f, 1e-5);
  EXPECT_NEAR(below[0]->velocity.y, 3.2f, 1e-5);
}

TEST_F(PatternWorld, GappedRingsLeaveOutTheirHolesAndKeepTheSpacing) {
  struct Case {
    int count;
    int gap;
    int period;
    std::vector<int> holes;
  };
  // Place i is a hole when i and the gap leave the same remainder by the period. With gap 10 and
  // period 8 the remainder is 2, so places 2 and 10 of 12 are empty.
  const Case cases[] = {
      {12, 0, 6, {0, 6}},
      {12, 7, 8, {7}},
      {12, 10, 8, {2, 10}},  // the gap taken mod the period
      {8, 3, 4, {3, 7}},
      {12, 5, 0, {}},  // no period, no holes
  };
  const Vec2 at(160.0f, 60.0f);
  const f32 start = 2.9f;  // the ring crosses the seam at pi
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " gap " << c.gap << " period " << c.period);
    const std::vector<f32> h =
        Headings(BulletsMadeBy([&] { FireRingWithGaps(BulletTypes[4], at, start, c.count, c.gap, c.period); }));
    std::vector<f32> expected;
    // i counts places in the full ring, holes included, so a bullet after a hole keeps its own
    // heading. With 8 places and hole 3, the fourth bullet made belongs to place 4, half a turn
    // from the start.
    for (int i = 0; i < c.count; ++i) {
      if (std::find(c.holes.begin(), c.holes.end(), i) == c.holes.end())
        expected.push_back(NormalizeAngle(start + f32(i) * kTwoPi / f32(c.count)));
    }
    ASSERT_EQ(h.size(), expected.size());
    for (size_t i = 0; i < h.size(); ++i) {
      EXPECT_NEAR(h[i], expected[i], 1e-6) << i;
      EXPECT_GE(h[i], -kPi);
      EXPECT_LE(h[i], kPi);
    }
  }
  EXPECT_TRUE(BulletsMadeBy([&] { FireRingWithGaps(BulletTypes[4], at, 0.0f, 0, 0, 6); }).empty());
}

// A full pool leaves bullets out; the ones made are still right.
TEST_F(PatternWorld, FullPoolsMakeFewerBullets) {
  const Vec2 at(160.0f, 80.0f);
  FillPoolClass(sizeof(Bullet), 3);
  const std::vector<Bullet*> ring = BulletsMadeBy([&] { FireRing(BulletTypes[5], at, 0.0f, 8); });
  ASSERT_EQ(ring.size(), 3u);
  // Spacing follows the count asked for, not the count made: a full turn over 8 is pi/4, while
  // over the 3 made it would be 2 pi/3.
  EXPECT_NEAR(ring[1]->angle.value, kPi / 4, 1e-6);
  // The three ring bullets are still alive and hold the last free slots, so the spread gets none.
  EXPECT_TRUE(BulletsMadeBy([&] { FireSpread(BulletTypes[5], at, 0.0f, 1.0f, 5, 0.8f); }).empty());
}

}  // namespace
