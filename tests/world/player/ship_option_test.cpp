#include "world/player/ship_option.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/support/draw_recorder.h"
#include "tests/world/player/player_fixture.h"
#include "world/core/collision.h"
#include "world/effects/player_bullet.h"

namespace {

class ShipOptionWorld : public PlayerWorld {};

TEST_F(ShipOptionWorld, PodsStartSpreadAndTakePartInNoCollision) {
  // The pods stand a third of a turn apart, and the last angle is expected as minus a third, not
  // as plus two thirds.
  const f32 expected[3] = {0.0f, 2.0943952f, -2.0943952f};
  for (int slot = 0; slot < 3; ++slot) {
    ShipOption* pod = new ShipOption(Vec2(160, 200), slot);
    ASSERT_NE(pod, nullptr);
    EXPECT_NEAR(pod->orbitAngle, expected[slot], 1e-6) << slot;
    EXPECT_EQ(pod->order, DrawOrderShipOption);
    EXPECT_EQ(pod->group, GroupOptions);
    EXPECT_EQ(pod->shape, OptionShape);
    EXPECT_EQ(pod->OrbitRadius(), 0);
  }
}

TEST_F(ShipOptionWorld, OrbitRadiusGrowsAsTheSquareOfTheAge) {
  struct Case {
    i32 age;
    i32 radius;
  };
  // The rows fit age * age / 32 in whole numbers, held at 32: 5 gives 25 / 32 = 0, 6 gives 36 / 32
  // = 1, 31 gives 961 / 32 = 30.
  const Case cases[] = {{0, 0}, {5, 0}, {6, 1}, {16, 8}, {31, 30}, {32, 32}, {500, 32}};
  ShipOption* pod = new ShipOption(Vec2(160, 200), 0);
  ASSERT_NE(pod, nullptr);
  for (const Case& c : cases) {
    pod->age = c.age;
    EXPECT_EQ(pod->OrbitRadius(), c.radius) << c.age;
  }
}

TEST_F(ShipOptionWorld, PodOutsideTheFiringAreaShootsFromItsEdgeWithItsTilt) {
  // The orbit put the pod up and to the right of the screen's firing area.
  ShipOption* pod = new ShipOption(Vec2(344, 5), 0);
  ASSERT_NE(pod, nullptr);
  // One tick short of the period, so the single update below must fire.
  pod->shotTimer = pod->firePeriod - 1;
  const u32 before = world().nextSerial;
  pod->UpdateOption(Vec2(300, 100), true);

  EXPECT_EQ(pod->position.x, 312.0f);
  EXPECT_EQ(pod->position.y, 16.0f);
  // The tilt follows x after the move to the edge, 312 - 300, not the 44 pixels of the starting
  // place.
  EXPECT_NEAR(pod->angle.value, 0.12f, 1e-6);  // 12 pixels right of the ship
  const std::vector<PlayerBullet*> shots = FindSince<PlayerBullet>(before);
  ASSERT_EQ(shots.size(), 1u);
  const PlayerBullet* shot = shots[0];
  EXPECT_EQ(shot->position.x, 312.0f);
  EXPECT_EQ(shot->position.y, 12.0f);
  EXPECT_EQ(shot->angle.value, pod->angle.value);
  EXPECT_EQ(shot->fromOption, 1);
  EXPECT_EQ(shot->order, DrawOrderOptionShot);
  EXPECT_NEAR(shot->velocity.Length(), 9.0f, 1e-5);
  EXPECT_EQ(pod->shotTimer, 0);
}

TEST_F(ShipOptionWorld, PodFiresEverySixTicksAndOnceMoreWithinFiveAfterTheRelease) {
  struct Case {
    int lastHeldTick;
    std::vector<int> shotTicks;
  };
  // A shot due up to five ticks after the last held tick still comes: 7 + 5 reaches 12, while 6 +
  // 5 = 11 does not.
  const Case cases[] = {
      {6, {6}},      // released right after a shot: the burst runs out first
      {7, {6, 12}},  // the burst still has one tick left at 12
      {8, {6, 12}},
      {12, {6, 12}},          // released after the shot of 12: nothing at 18
      {20, {6, 12, 18, 24}},  // two ticks after the shot of 18: one more at 24
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastHeldTick);
    ShipOption* pod = new ShipOption(Vec2(160, 100), 0);
    ASSERT_NE(pod, nullptr);
    std::vector<int> shotTicks;
    for (int tick = 1; tick <= 30; ++tick) {
      const u32 before = world().nextSerial;
      pod->UpdateOption(Vec2(160, 100), tick <= c.lastHeldTick);
      if (!FindSince<PlayerBullet>(before).empty()) shotTicks.push_back(tick);
    }
    EXPECT_EQ(shotTicks, c.shotTicks);
    pod->dead = true;
  }
}

// Frame 1 of the ship's set, between the pod's last two places and tilts.
TEST_F(ShipOptionWorld, PodIsDrawnWhereTheFractionPutsItTurnedByItsTilt) {
  DrawRecorder drawn;
  drawn.Provide(ShipSprites, 11);
  ShipOption* pod = new ShipOption(Vec2(100, 200), 0);
  ASSERT_NE(pod, nullptr);
  pod->SetPosition(Vec2(104, 196));
  pod->previousAngle = Angle(0.25f);
  pod->angle = Angle(0.75f);
  pod->Draw(0.25f);
  EXPECT_EQ(drawn.Take(), std::vector<DrawCall>{DrawnFrame(ShipSprites, 1, Vec2(101, 199), 0.375f)});
}

}  // namespace
