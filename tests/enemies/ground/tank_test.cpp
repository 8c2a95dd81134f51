#include "enemies/ground/tank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/weak_ref.h"
#include "tests/enemies/ground/ground_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet_type.h"

namespace {

using TankWorld = GroundWorld;

double AimFromTo(Vec2 from, Vec2 to) { return std::atan2(double(to.x - from.x), -double(to.y - from.y)); }

// Where the level-2 script puts its first tank: it drives in 1 pixel a
// tick with its clock held until y -14 (tick 7), so age a falls on tick
// a + 7.
constexpr int kEntryTick = 7;

TEST_F(TankWorld, NoShapeAtCreationAndTheTankShapeOnScreen) {
  Tank* tank = new Tank(Vec2(100.0f, -20.0f));
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->hitPoints, 20);
  EXPECT_EQ(tank->gemValue, 5);
  EXPECT_EQ(tank->shape, nullptr);
  EXPECT_EQ(tank->aim, 0.0f);
  EXPECT_EQ(tank->group, GroupEnemies);
  Tank* low = new Tank(Vec2(100.0f, 100.0f));
  ASSERT_NE(low, nullptr);
  EXPECT_EQ(low->shape, nullptr) << "none at creation, wherever it is";
  world().MergePending();
  for (int tick = 1; tick < kEntryTick; ++tick) {
    Step();
    EXPECT_EQ(tank->shape, nullptr) << tick;
    EXPECT_EQ(tank->age, 0) << tick;
  }
  EXPECT_EQ(tank->position.y, -14.0f);
  Step();
  EXPECT_EQ(tank->shape, TankShape);
  EXPECT_EQ(tank->age, 1);
  EXPECT_EQ(low->shape, TankShape);
}

// The burst at age 102, then two sweeps of five single shots 5 ticks apart
// at ages 150 and 250; nothing else in its life.
TEST_F(TankWorld, BurstAt102AndSweepsAt150And250) {
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard" : "normal");
    NextCase();
    TheGame->hardMode = hard ? 1 : 0;
    Tank* tank = new Tank(Vec2(100.0f, -20.0f));
    ASSERT_NE(tank, nullptr);
    const std::vector<Volley> volleys = Run(tank, 1000);
    EXPECT_EQ(entryTick, kEntryTick);
    std::vector<i32> ages;
    for (const Volley& v : volleys) {
      ages.push_back(v.age);
      EXPECT_EQ(v.tick, v.age + kEntryTick);
      for (const Shot& s : v.shots) EXPECT_EQ(s.owner, tank);
    }
    const std::vector<i32> expected = {102, 150, 155, 160, 165, 170, 250, 255, 260, 265, 270};
    ASSERT_EQ(ages, expected);
    const std::vector<Shot>& burst = volleys[0].shots;
    ASSERT_EQ(burst.size(), hard ? 10u : 6u);
    const double aim = AimFromTo(Vec2(100.0f, 37.0f), TheGame->playerPos);
    for (const Shot& s : burst) {
      EXPECT_EQ(s.type, BulletTypes[8]);
      EXPECT_LE(std::fabs(std::remainder(s.heading - aim, 2.0 * M_PI)), 0.4 + 1e-5);
    }
    for (size_t i = 1; i < volleys.size(); ++i) {
      ASSERT_EQ(volleys[i].shots.size(), 1u) << "hard mode changes only the burst";
      EXPECT_EQ(volleys[i].shots[0].type, BulletTypes[2]);
    }
  }
}

// Each sweep aims where the ship is at its first shot: aim - 0.15, aim,
// aim + 0.15, aim, aim - 0.15, whatever the ship does meanwhile.
TEST_F(TankWorld, EachSweepAimsAtItsStart) {
  Tank* tank = new Tank(Vec2(100.0f, -20.0f));
  ASSERT_NE(tank, nullptr);
  WeakRef<GameObject> ref(tank);
  world().MergePending();
  const Vec2 first(160.0f, 200.0f);
  const Vec2 moved(40.0f, 220.0f);  // from the middle of the first sweep on
  const Vec2 second(250.0f, 150.0f);
  std::map<i32, f32> headings;
  for (int tick = 1; tick <= kEntryTick + 280 && ref.Get() != nullptr; ++tick) {
    const i32 age = tick - kEntryTick;
    if (age == 150) TheGame->playerPos = first;
    if (age == 156) TheGame->playerPos = moved;
    if (age == 250) TheGame->playerPos = second;
    const u32 since = world().nextSerial;
    Step();
    for (Bullet* b : MadeSince<Bullet>(since)) {
      if (b->type == BulletTypes[2]) headings[age] = b->angle.value;
    }
  }
  const Vec2 at(100.0f, 37.0f);  // held there from age 50 to 300
  EXPECT_EQ(tank->position.y, at.y);
  const double offsets[] = {-0.15, 0.0, 0.15, 0.0, -0.15};
  for (int sweep = 0; sweep < 2; ++sweep) {
    const double aim = AimFromTo(at, sweep == 0 ? first : second);
    for (int k = 0; k < 5; ++k) {
      const i32 age = (sweep == 0 ? 150 : 250) + 5 * k;
      SCOPED_TRACE(age);
      ASSERT_EQ(headings.count(age), 1u);
      EXPECT_NEAR(std::remainder(headings[age] - (aim + offsets[k]), 2.0 * M_PI), 0.0, 1e-5);
    }
  }
  EXPECT_EQ(headings.size(), 10u);
  EXPECT_NEAR(tank->aim, AimFromTo(at, second), 1e-6);
}

// In 1 a tick to age 50, held while it fires, with the ground from 301 to
// 400, then off at 1 a tick, removed past 240 + its bound radius (28.4).
TEST_F(TankWorld, DrivesInHoldsRidesTheGroundAndDrivesOff) {
  Tank* tank = new Tank(Vec2(100.0f, -14.0f));
  ASSERT_NE(tank, nullptr);
  WeakRef<GameObject> ref(tank);
  world().MergePending();
  std::map<i32, f32> yAtAge;
  i32 lastAge = -1;
  for (int tick = 1; tick <= 1000 && ref.Get() != nullptr; ++tick) {
    Step();
    if (ref.Get() == nullptr) break;
    yAtAge[tank->age - 1] = tank->position.y;
    if (tank->dead) {
      lastAge = tank->age - 1;
      break;
    }
  }
  struct Case {
    i32 age;
    f32 y;
  };
  const Case cases[] = {{0, -13.0f},  {50, 37.0f},  {51, 37.0f},  {300, 37.0f},
                        {301, 37.5f}, {400, 87.0f}, {401, 88.0f}, {581, 268.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    ASSERT_EQ(yAtAge.count(c.age), 1u);
    EXPECT_EQ(yAtAge[c.age], c.y);
  }
  EXPECT_EQ(lastAge, 582) << "y 269 is the first past 268.4";
  EXPECT_EQ(TheGame->score, 0) << "leaving scores nothing";
}

}  // namespace
