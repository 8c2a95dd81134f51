// The scripted input the tutorial hands the ship.
#include <gtest/gtest.h>

#include "frontend/tutorial/simulate_input.h"
#include "tests/world/world_fixture.h"
#include "world/core/game.h"

namespace {

class SimulateInputTest : public SharedGameWorld {
 protected:
  SimulateInputTest() : SharedGameWorld(1, Vec2(160, 120)) {}
  void SetUp() override {
    SharedGameWorld::SetUp();
    StartRunInPlay();
  }
  void TearDown() override {
    StartRunInPlay();
    SharedGameWorld::TearDown();
  }
};

constexpr f32 kDiagonal = 0.70710677f;

TEST_F(SimulateInputTest, DirectionsSnapToTheEightWaysAtUnitLength) {
  struct Case {
    Vec2 given;
    Vec2 stored;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{0, -1}, {0, -1}},
      {{1, 0}, {1, 0}},
      {{0.5f, 0}, {1, 0}},
      // A diagonal moves the ship as a real stick does, not 1.41 times faster.
      {{1, 1}, {kDiagonal, kDiagonal}},
      {{-1, -1}, {-kDiagonal, -kDiagonal}},
      {{-1, 1}, {-kDiagonal, kDiagonal}},
      {{3, -0.2f}, {kDiagonal, -kDiagonal}},
      // The dead zone: 0.1 and less is no input on that axis.
      {{0.1f, -0.1f}, {0, 0}},
      {{0.11f, 0.1f}, {1, 0}},
  };
  for (const Case& c : cases) {
    SimulateInput(c.given, ScriptedFire);
    EXPECT_TRUE(TheGame->scriptedInput);
    EXPECT_EQ(TheGame->scriptedButtons, u32(ScriptedFire));
    EXPECT_EQ(TheGame->scriptedStick.x, c.stored.x) << c.given.x << ", " << c.given.y;
    EXPECT_EQ(TheGame->scriptedStick.y, c.stored.y) << c.given.x << ", " << c.given.y;
  }
}

TEST_F(SimulateInputTest, AnInputWhileFrozenIsDropped) {
  SimulateInput(Vec2(0, -1), ScriptedBomb);
  TheGame->frozen = 1;
  SimulateInput(Vec2(1, 1), ScriptedFire);
  EXPECT_TRUE(TheGame->scriptedInput);
  EXPECT_EQ(TheGame->scriptedButtons, u32(ScriptedBomb));
  EXPECT_EQ(TheGame->scriptedStick.x, 0.0f);
  EXPECT_EQ(TheGame->scriptedStick.y, -1.0f);

  // Even the first input of a frozen world takes the ship over, at rest.
  TheGame->scriptedInput = 0;
  TheGame->scriptedButtons = 0;
  TheGame->scriptedStick = Vec2(0, 0);
  SimulateInput(Vec2(1, 0), ScriptedFire);
  EXPECT_TRUE(TheGame->scriptedInput);
  EXPECT_EQ(TheGame->scriptedButtons, 0u);
  EXPECT_EQ(TheGame->scriptedStick.x, 0.0f);
  TheGame->frozen = 0;
}

}  // namespace
