// The ring with a speed factor, used by the level-2 boss's growing rings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "tests/enemies/guns/gun_fixture.h"

namespace {

using RingScaledWorld = GunWorld;

TEST_F(RingScaledWorld, HeadingsFromTheStartAndEverySpeedScaled) {
  struct Case {
    f32 start;
    int count;
    f32 factor;
  };
  const Case cases[] = {{0.0f, 8, 0.8f}, {3.0f, 8, 1.64f}, {-3.1f, 5, 1.0f}, {0.5f, 1, 2.0f}};
  const Vec2 at(160.0f, 40.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " from " << c.start << " x " << c.factor);
    const std::vector<Bullet*> ring =
        BulletsMadeBy([&] { FireRingScaled(BulletTypes[5], at, c.start, c.count, c.factor); });
    ASSERT_EQ(ring.size(), size_t(c.count));
    for (int i = 0; i < c.count; ++i) {
      const Bullet* b = ring[i];
      // Each heading straight from the start, wrapped into [-pi, pi].
      EXPECT_EQ(b->angle.value, NormalizeAngle(c.start + f32(i) * kTwoPi / f32(c.count))) << i;
      EXPECT_GE(b->angle.value, -kPi);
      EXPECT_LE(b->angle.value, kPi);
      EXPECT_NEAR(SpeedOf(b), BulletTypes[5]->speed * c.factor, 1e-5) << i;
      EXPECT_EQ(b->position.x, at.x);
      EXPECT_EQ(b->position.y, at.y);
    }
  }
}

TEST_F(RingScaledWorld, NoCountFiresNothingAndFullPoolsFewer) {
  const Vec2 at(160.0f, 40.0f);
  for (int count : {0, -1, -8})
    EXPECT_TRUE(BulletsMadeBy([&] { FireRingScaled(BulletTypes[5], at, 0.0f, count, 1.2f); }).empty());
  FillPoolClass(sizeof(Bullet), 3);
  const std::vector<Bullet*> ring = BulletsMadeBy([&] { FireRingScaled(BulletTypes[5], at, 0.0f, 8, 1.2f); });
  ASSERT_EQ(ring.size(), 3u);
  // The ones made keep their own places in the ring and their speed.
  EXPECT_NEAR(ring[2]->angle.value, kPi / 2, 1e-6);
  for (const Bullet* b : ring) EXPECT_NEAR(SpeedOf(b), BulletTypes[5]->speed * 1.2f, 1e-5);
}

}  // namespace
