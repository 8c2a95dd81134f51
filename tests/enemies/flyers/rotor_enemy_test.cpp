#include "enemies/flyers/rotor_enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "tests/enemies/ground/ground_fixture.h"
#include "world/core/collision.h"
#include "world/effects/bullet_type.h"

namespace {

using RotorWorld = GroundWorld;

TEST_F(RotorWorld, CreationValues) {
  RotorEnemy* rotor = new RotorEnemy(Vec2(160.0f, 40.0f));
  ASSERT_NE(rotor, nullptr);
  EXPECT_EQ(rotor->hitPoints, 50);
  EXPECT_EQ(rotor->gemValue, 3);
  EXPECT_EQ(rotor->shape, Circle24Shape);
  EXPECT_EQ(rotor->order, DrawOrderEnemy);
  EXPECT_EQ(rotor->group, GroupEnemies);
}

// Every 20 ticks from age 0 on, two fans of three: the second the mirror
// image of the first about the vertical through the rotor (bullets 0-3,
// 1-5 and 2-4 pair up). The rotor never moves.
TEST_F(RotorWorld, VolleysEvery20TicksOfSixMirroredBullets) {
  const Vec2 at(160.0f, 40.0f);
  RotorEnemy* rotor = new RotorEnemy(at);
  ASSERT_NE(rotor, nullptr);
  const std::vector<Volley> volleys = Run(rotor, 1100);
  ASSERT_EQ(volleys.size(), 55u);
  const int pairs[3][2] = {{0, 3}, {1, 5}, {2, 4}};
  for (size_t v = 0; v < volleys.size(); ++v) {
    const Volley& volley = volleys[v];
    SCOPED_TRACE(testing::Message() << "age " << volley.age);
    EXPECT_EQ(volley.age, i32(20 * v));
    ASSERT_EQ(volley.shots.size(), 6u);
    for (const Shot& s : volley.shots) {
      EXPECT_EQ(s.type, BulletTypes[5]);
      EXPECT_EQ(s.owner, rotor);
    }
    // The fan's centre bullet: at the rotor, along the fan angle.
    const double a = std::remainder(double(volley.age % 512) * 2.0 * M_PI / 512.0 + 2.0 * M_PI / 3.0, 2.0 * M_PI);
    EXPECT_EQ(volley.shots[0].position.x, at.x);
    EXPECT_EQ(volley.shots[0].position.y, at.y);
    EXPECT_NEAR(std::remainder(volley.shots[0].heading - a, 2.0 * M_PI), 0.0, 1e-5);
    // Side guns 8 pixels out along (cos a, sin a), turned 0.15 off the fan.
    EXPECT_NEAR(volley.shots[1].position.x, at.x + 8.0 * std::cos(a), 1e-4);
    EXPECT_NEAR(volley.shots[1].position.y, at.y + 8.0 * std::sin(a), 1e-4);
    EXPECT_NEAR(std::remainder(volley.shots[1].heading - (a + 0.15), 2.0 * M_PI), 0.0, 1e-5);
    EXPECT_NEAR(std::remainder(volley.shots[2].heading - (a - 0.15), 2.0 * M_PI), 0.0, 1e-5);
    for (const auto& p : pairs) {
      const Shot& left = volley.shots[p[0]];
      const Shot& right = volley.shots[p[1]];
      EXPECT_NEAR(left.position.x - at.x, at.x - right.position.x, 1e-4) << p[0];
      EXPECT_EQ(left.position.y, right.position.y) << p[0];
      EXPECT_NEAR(std::remainder(double(left.heading) + double(right.heading), 2.0 * M_PI), 0.0, 1e-5) << p[0];
    }
  }
  EXPECT_EQ(rotor->position.x, at.x);
  EXPECT_EQ(rotor->position.y, at.y);
}

// The body runs through a quarter turn in 128 ticks from pi / 6 at age 0,
// starting again from 0 between ages 85 and 86; the previous angle is
// always one step behind, so drawing never swings back across the restart.
TEST_F(RotorWorld, BodyTurnsAQuarterTurnAndRestarts) {
  const double step = 2.0 * M_PI / 512.0;
  struct Case {
    i32 age;
    double angle;
  };
  const Case cases[] = {
      {0, M_PI / 6.0},
      {85, 85.0 * step + 2.0 * M_PI / 3.0 - M_PI / 2.0},
      {86, 86.0 * step + 2.0 * M_PI / 3.0 - M_PI},
      {213, 213.0 * step + 2.0 * M_PI / 3.0 - M_PI},
      {512, M_PI / 6.0},
  };
  RotorEnemy* rotor = new RotorEnemy(Vec2(160.0f, 40.0f));
  ASSERT_NE(rotor, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    rotor->age = c.age;
    rotor->Update();
    EXPECT_NEAR(rotor->angle.value, c.angle, 1e-5);
    EXPECT_GE(rotor->angle.value, 0.0f);
    EXPECT_LT(rotor->angle.value, kPi / 2.0f);
    EXPECT_NEAR(rotor->previousAngle.value, c.angle - step, 1e-5);
    EXPECT_NEAR(rotor->DrawAngle(0.5f), c.angle - step / 2.0, 1e-5);
  }
}

}  // namespace
