/*
 * Steps single bullets by calling Update directly and checks where each sits round its drifting
 * centre, how far it has opened and when it dies. NewSpiral overwrites drift, growth and spin
 * after construction and before the first Update, so the expected numbers follow from those values
 * and the count of updates. The tests never tick the world, so age counts the direct calls.
 */
#include "enemies/scene/spiral_bullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/enemies/scene/scene_fixture.h"

namespace {

using SpiralBulletWorld = SceneWorld;

SpiralBullet* NewSpiral(Vec2 at, f32 heading, f32 growth, f32 spin) {
  SpiralBullet* b = new SpiralBullet(BulletTypes[2], at, heading);
  // A fatal ASSERT needs a void function, so this only records the failure; callers assert again
  // to stop.
  EXPECT_NE(b, nullptr);
  if (b == nullptr) return nullptr;
  b->centreVelocity = Vec2(0.0f, 1.0f);
  b->radiusGrowth = growth;
  b->spin = spin;
  return b;
}

// Spin 0 sits where a positive spin does, at centre - radius along the
// heading; a negative spin or a negative radius on the other side.
TEST_F(SpiralBulletWorld, SitsOnTheSideItsSpinAndRadiusGive) {
  struct Case {
    f32 spin;
    f32 growth;
    double side;  // +1: centre + |radius| (cos h, sin h)
  };
  const Case cases[] = {
      {0.0f, 30.0f, -1.0},
      {0.03f, 30.0f, -1.0},
      {-0.03f, 30.0f, 1.0},
      {0.03f, -30.0f, 1.0},
      {-0.03f, -30.0f, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "spin " << c.spin << " growth " << c.growth);
    SpiralBullet* b = NewSpiral(Vec2(130.0f, 40.0f), 0.4f, c.growth, c.spin);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->centre.x, 130.0f);
    EXPECT_EQ(b->radius, 0.0f);
    b->Update();
    EXPECT_EQ(b->age, 1);
    EXPECT_FLOAT_EQ(b->radius, c.growth / 20.0f);
    EXPECT_FLOAT_EQ(b->angle.value, 0.4f + c.spin);
    EXPECT_FLOAT_EQ(b->centre.y, 40.05f) << "a twentieth of the drift on the first tick";
    const double h = b->angle.value;
    // The radius keeps the sign of its growth, so fabs strips it and side alone picks the side.
    // Growth -30 with spin 0.03 gives radius -1.5 and side +1: x is 130 + 1.5 cos(0.43).
    const double r = std::fabs(double(b->radius)) * c.side;
    EXPECT_NEAR(b->position.x, 130.0 + r * std::cos(h), 1e-4);
    EXPECT_NEAR(b->position.y, 40.05 + r * std::sin(h), 1e-4);
  }
}

TEST_F(SpiralBulletWorld, OpensOverTwentyTicksWhileTheDriftRampsUp) {
  SpiralBullet* b = NewSpiral(Vec2(160.0f, 40.0f), 0.0f, 30.0f, 0.03f);
  ASSERT_NE(b, nullptr);
  for (int i = 0; i < 20; ++i) b->Update();
  EXPECT_NEAR(b->radius, 30.0f, 1e-4);
  EXPECT_NEAR(b->centre.y, 40.0 + 10.5, 1e-4) << "1/20 + 2/20 + ... + 20/20";
  const f32 opened = b->radius;
  for (int i = 0; i < 5; ++i) b->Update();
  EXPECT_EQ(b->radius, opened);
  // Past tick 20 the drift runs at its full 1 per tick: 10.5 + 5.
  EXPECT_NEAR(b->centre.y, 40.0 + 15.5, 1e-4);
  EXPECT_NEAR(b->angle.value, 25 * 0.03, 1e-5);
  // The angle before the latest turn, so one spin behind after 25 updates.
  EXPECT_FLOAT_EQ(b->previousAngle.value, f32(24 * 0.03));
}

// Gone once more than its bound beyond any edge, whatever way it turns.
TEST_F(SpiralBulletWorld, IsRemovedOnlyPastTheEdgeByItsBound) {
  // Must come from the same bullet type that NewSpiral builds with.
  const f32 bound = BulletTypes[2]->shape->boundRadius;
  struct Case {
    Vec2 at;
    bool dead;
  };
  const Case cases[] = {
      {Vec2(160.0f, 240.0f + bound - 0.5f), false},
      {Vec2(160.0f, 240.0f + bound + 0.5f), true},
      {Vec2(-bound - 0.5f, 120.0f), true},
      {Vec2(-bound + 0.5f, 120.0f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    SpiralBullet* b = NewSpiral(c.at, 0.0f, 0.0f, 0.03f);
    ASSERT_NE(b, nullptr);
    b->centreVelocity = Vec2(0.0f, 0.0f);
    b->Update();
    EXPECT_EQ(b->dead, c.dead);
  }
}

}  // namespace
