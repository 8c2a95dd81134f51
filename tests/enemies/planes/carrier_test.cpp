#include "enemies/planes/carrier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "tests/enemies/planes/plane_fixture.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

// A carrier at x 100 stopping 4 pixels above its firing row, so the whole
// life fits a short test. Ticks are world steps from its creation.
class CarrierWorld : public PlaneWorld {
 protected:
  void SetUp() override {
    PlaneWorld::SetUp();
    carrier = new Carrier(Vec2(100.0f, 96.0f));
    ASSERT_NE(carrier, nullptr);
    ref = carrier;
    world().MergePending();  // so that it updates from the first step on
  }

  // What a bullet was when it was fired; it flies on and may be gone by
  // the time the test looks.
  struct Shot {
    const BulletType* type;
    Vec2 position;
    f32 heading;
    GameObject* owner;
  };
  struct Ring {
    int tick;
    i32 state;
    std::vector<Shot> bullets;
  };

  // Steps until the carrier is gone or `ticks` have passed; every tick
  // that made bullets is a ring.
  std::vector<Ring> Run(int ticks) {
    std::vector<Ring> rings;
    for (tick = 1; tick <= ticks && ref.Get() != nullptr; ++tick) {
      const u32 since = world().nextSerial;
      Step();
      if (ref.Get() == nullptr) break;
      std::vector<Shot> made;
      for (Bullet* b : MadeSince<Bullet>(since)) made.push_back({b->type, b->position, b->angle.value, b->owner.Get()});
      if (!made.empty()) rings.push_back({tick, carrier->state, made});
      stateAt.push_back(carrier->state);
      yAt.push_back(carrier->position.y);
    }
    return rings;
  }

  Carrier* carrier = nullptr;
  WeakRef<GameObject> ref;
  int tick = 0;
  std::vector<i32> stateAt;  // after tick i + 1
  std::vector<f32> yAt;
};

// Descends 1 pixel a tick to y 100 (ticks 1-4), switches to the first
// phase on tick 5; phases of 151 ticks fire 1, 4 and 9 rings 10 ticks apart
// from their first tick (6, 157, 308); leaving starts on tick 458.
TEST_F(CarrierWorld, RunsItsPhasesAndFiresOneFourAndNineRings) {
  const std::vector<Ring> rings = Run(460);
  std::vector<int> expectedTicks = {6};
  for (int i = 0; i < 4; ++i) expectedTicks.push_back(157 + 10 * i);
  for (int i = 0; i < 9; ++i) expectedTicks.push_back(308 + 10 * i);
  std::vector<int> ticks;
  for (const Ring& r : rings) {
    ticks.push_back(r.tick);
    EXPECT_EQ(r.bullets.size(), 8u) << "tick " << r.tick;
    for (const Shot& b : r.bullets) {
      EXPECT_EQ(b.type, BulletTypes[8]);
      EXPECT_EQ(b.position.x, 100.0f);
      EXPECT_EQ(b.position.y, 100.0f);
      EXPECT_EQ(b.owner, carrier);
    }
  }
  EXPECT_EQ(ticks, expectedTicks);

  ASSERT_GE(yAt.size(), 460u);
  EXPECT_EQ(yAt[0], 97.0f);
  EXPECT_EQ(yAt[3], 100.0f);
  EXPECT_EQ(stateAt[3], CarrierDescending);
  EXPECT_EQ(stateAt[4], CarrierFiringOne);
  EXPECT_EQ(stateAt[155], CarrierFiringTwo);
  EXPECT_EQ(stateAt[306], CarrierFiringThree);
  EXPECT_EQ(stateAt[456], CarrierFiringThree);
  EXPECT_EQ(stateAt[457], CarrierLeaving);
  EXPECT_EQ(yAt[456], 100.0f) << "it holds its row while firing";
  EXPECT_EQ(yAt[459], 98.0f);
}

// The first ring of a phase has a bullet straight at the ship, and the
// rings of one phase interleave evenly: 8 r headings 2 pi / 8 r apart.
TEST_F(CarrierWorld, FirstRingOfEachPhaseIsAimedAndThePhasesRingsInterleave) {
  TheGame->playerPos = Vec2(160.0f, 200.0f);
  const std::vector<Ring> rings = Run(460);
  ASSERT_EQ(rings.size(), 14u);
  const double toShip = std::atan2(60.0, -100.0);
  for (i32 phase = 1; phase <= 3; ++phase) {
    SCOPED_TRACE(testing::Message() << "phase " << phase);
    std::vector<double> headings;
    bool first = true;
    for (const Ring& r : rings) {
      if (r.state != phase) continue;
      if (first) {
        EXPECT_NEAR(r.bullets[0].heading, toShip, 1e-5);
        first = false;
      }
      for (const Shot& b : r.bullets) headings.push_back(b.heading);
    }
    const size_t n = size_t(8 * phase * phase);
    ASSERT_EQ(headings.size(), n);
    std::sort(headings.begin(), headings.end());
    for (size_t i = 0; i + 1 < n; ++i) {
      EXPECT_NEAR(headings[i + 1] - headings[i], 2.0 * M_PI / double(n), 1e-4) << "gap " << i;
    }
  }
}

TEST_F(CarrierWorld, HardModeRingsUseTheFasterBullet) {
  TheGame->hardMode = 1;
  const std::vector<Ring> rings = Run(10);
  ASSERT_EQ(rings.size(), 1u);
  for (const Shot& b : rings[0].bullets) EXPECT_EQ(b.type, BulletTypes[7]);
}

// It climbs 1 pixel a tick and is removed only once it is more than its
// radius (32) above the top.
TEST_F(CarrierWorld, LeavesThroughTheTopAndIsRemovedPastItsRadius) {
  Run(458);
  ASSERT_EQ(carrier->state, CarrierLeaving);
  f32 lastY = 0;
  for (int i = 0; i < 1000 && ref.Get() != nullptr; ++i) {
    lastY = carrier->position.y;
    Step();
  }
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(lastY, -33.0f) << "kept at -32, culled on the tick it passed it";
}

TEST_F(PlaneWorld, CarrierDescendingFromAboveTheScreenIsNotCulled) {
  Carrier* carrier = new Carrier(Vec2(100.0f, -80.0f));
  ASSERT_NE(carrier, nullptr);
  WeakRef<GameObject> ref(carrier);
  world().MergePending();
  for (int i = 0; i < 20; ++i) Step();
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_EQ(carrier->position.y, -60.0f);
  EXPECT_EQ(carrier->state, CarrierDescending);
}

// The pods turn a quarter turn, at 1/64 radian a tick, then start again.
TEST_F(PlaneWorld, CarrierPodsSpinAQuarterTurnAndRestart) {
  Carrier* carrier = new Carrier(Vec2(100.0f, 50.0f));
  ASSERT_NE(carrier, nullptr);
  struct Case {
    i32 drawCounter;
    float t;
    double spin;
  };
  const Case cases[] = {
      {0, 0.0f, 0.0},
      {32, 0.5f, 32.5 / 64.0},
      {100, 0.0f, 100.0 / 64.0},
      {101, 0.0f, 101.0 / 64.0 - M_PI / 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawCounter);
    carrier->drawCounter = c.drawCounter;
    EXPECT_NEAR(carrier->Spin(c.t), c.spin, 1e-5);
  }
  carrier->Update();
  EXPECT_EQ(carrier->drawCounter, 102) << "every think turns them on";
}

}  // namespace
