/*
 * Drives the ship's special button tick by tick and checks the bomb, the throw, the automatic bomb
 * on a hit and the regrowth of pods. A press takes one pod and starts aiming; releasing it early
 * sets off a blast that spends the remaining pods, while holding it longer brings up a cross hair
 * and turns the release into a throw. Missing pods come back on a count that the ship keeps while
 * it is not aiming. New objects are picked out by serial, so each test takes the next serial just
 * before the action it measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/sound_ids.h"
#include "engine/core/angle.h"
#include "engine/core/weak_ref.h"
#include "tests/world/player/player_fixture.h"
#include "world/effects/blast.h"
#include "world/effects/cross_hair.h"
#include "world/effects/explosion.h"
#include "world/effects/floating_text.h"
#include "world/effects/hit_spark.h"
#include "world/effects/thrown_option.h"
#include "world/player/player_ship.h"
#include "world/player/ship_option.h"

namespace {

// Gives each case a restarted level with a chosen number of pods and a button that is ready to be
// pressed.
class BombWorld : public PlayerWorld {
 protected:
  // A ship with its first `pods` slots filled, the button released once.
  PlayerShip* ShipWithPods(int pods) {
    RestartOnHeap();
    manager = nullptr;
    StartPlayer();
    PlayerShip* ship = Ship();
    EXPECT_NE(ship, nullptr);
    if (ship == nullptr) return nullptr;
    // Pods are removed from the highest slot down, so the ones that stay are in slots 0 to pods -
    // 1.
    if (pods < 3) RemovePods(ship, {2});
    if (pods < 2) RemovePods(ship, {1});
    if (pods < 1) RemovePods(ship, {0});
    // A new ship treats the button as already down. This tick with no buttons is what makes the
    // next hold count as a press, and the sounds made so far are then dropped.
    Tick();
    sounds.clear();
    return ship;
  }

  std::vector<FloatingText*> AutoBombTexts() {
    std::vector<FloatingText*> out;
    for (FloatingText* t : Find<FloatingText>())
      if (std::strcmp(t->text, "AUTO-BOMB") == 0) out.push_back(t);
    return out;
  }
};

TEST_F(BombWorld, BombWithoutPodsDoesNothing) {
  PlayerShip* ship = ShipWithPods(0);
  ASSERT_NE(ship, nullptr);
  const u32 before = world().nextSerial;
  // A press needs a pod to take. Without one, neither the hold nor the release starts an aim,
  // makes a sound or creates a spark or blast.
  Ticks(5, ButtonSpecial);
  EXPECT_EQ(ship->aimTicks, 0);
  Tick();
  EXPECT_EQ(ship->aimTicks, 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(FindSince<HitSpark>(before).empty());
  EXPECT_TRUE(FindSince<Blast>(before).empty());
}

TEST_F(BombWorld, ButtonHeldAsTheShipAppearsIsNoPress) {
  RestartOnHeap();
  StartPlayer();
  PlayerShip* ship = Ship();
  ASSERT_NE(ship, nullptr);
  Ticks(5, ButtonSpecial);
  EXPECT_EQ(ship->aimTicks, 0);
  EXPECT_EQ(ship->LiveOptionCount(), 3);
  EXPECT_EQ(CountSound(SoundBombPress), 0);
  Tick();
  Tick(ButtonSpecial);
  EXPECT_EQ(ship->aimTicks, 2);  // 1 for the press, + 1 for the tick aimed
  EXPECT_EQ(CountSound(SoundBombPress), 1);
  EXPECT_TRUE(ship->options[0]->dead);  // the first slot's pod is taken
  EXPECT_EQ(ship->LiveOptionCount(), 2);
}

TEST_F(BombWorld, ShortPressBombsLongPressThrows) {
  struct Case {
    int heldTicks;
    bool bomb;
    int aimSounds;
  };
  // Nine held ticks are still a bomb and ten are a throw. The first aiming sound comes with the
  // tenth held tick, a second has come by the twentieth, and the twenty-first adds none.
  const Case cases[] = {{1, true, 0}, {9, true, 0}, {10, false, 1}, {20, false, 2}, {21, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldTicks);
    PlayerShip* ship = ShipWithPods(3);
    ASSERT_NE(ship, nullptr);
    Ticks(c.heldTicks, ButtonSpecial);
    EXPECT_EQ(Find<CrossHair>().size(), c.bomb ? 0u : 1u);
    // Read before the button is released, because the throw has to go to where the aim point stood
    // on the last held tick.
    const Vec2 aimedAt = ship->crossHairPos;
    const u32 before = world().nextSerial;
    Tick();
    EXPECT_EQ(ship->aimTicks, 0);
    EXPECT_EQ(CountSound(SoundAimTick), c.aimSounds);
    EXPECT_EQ(CountSound(SoundSmartBomb), c.bomb ? 1 : 0);
    EXPECT_EQ(CountSound(SoundThrow), c.bomb ? 0 : 1);
    EXPECT_EQ(FindSince<Blast>(before).size(), c.bomb ? 1u : 0u);
    std::vector<ThrownOption*> thrown = FindSince<ThrownOption>(before);
    ASSERT_EQ(thrown.size(), c.bomb ? 0u : 1u);
    if (!c.bomb) {
      EXPECT_EQ(thrown[0]->target.x, aimedAt.x);
      EXPECT_EQ(thrown[0]->target.y, aimedAt.y);
      EXPECT_EQ(ship->LiveOptionCount(), 2);  // the throw spends only the taken pod
    }
    EXPECT_TRUE(Find<CrossHair>().empty());  // gone once not aiming
  }
}

TEST_F(BombWorld, SmartBombGrowsWithThePodsSpent) {
  struct Case {
    int pods;
    i32 radius;
    i32 damage;
    i32 invulnerable;  // before the press
    i32 invulnerableAfter;
  };
  // The bomb raises a shorter invulnerability to 5 and keeps a longer one;
  // the press tick and the bomb tick each count one off.
  const Case cases[] = {{1, 100, 40, 0, 4}, {2, 200, 70, 3, 4}, {3, 300, 100, 40, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pods);
    PlayerShip* ship = ShipWithPods(c.pods);
    ASSERT_NE(ship, nullptr);
    ship->invulnerableTicks = c.invulnerable;
    const u32 before = world().nextSerial;
    Tick(ButtonSpecial);
    Tick();
    std::vector<Blast*> blasts = FindSince<Blast>(before);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->maxRadius, c.radius);
    EXPECT_EQ(blasts[0]->damage, c.damage);
    EXPECT_EQ(blasts[0]->position.x, ship->previousPosition.x);
    std::vector<Explosion*> flashes = FindSince<Explosion>(before);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->scale, BombFlashScale);
    EXPECT_EQ(FindSince<HitSpark>(before).size(), size_t(c.pods));  // the press's, then one a pod
    EXPECT_EQ(ship->LiveOptionCount(), 0);
    EXPECT_EQ(ship->invulnerableTicks, c.invulnerableAfter);
    EXPECT_EQ(CountSound(SoundSmartBomb), 1);
    EXPECT_TRUE(AutoBombTexts().empty());
  }
}

TEST_F(BombWorld, CrossHairMovesAgainstTheStickAndStaysInItsBox) {
  PlayerShip* ship = ShipWithPods(3);
  ASSERT_NE(ship, nullptr);
  // Slow for the first nine aiming ticks, then fast.
  const f32 expectedX[] = {157, 154, 151, 148, 145, 142, 139, 136, 133, 124.75f, 116.5f};
  for (f32 x : expectedX) {
    Tick(ButtonSpecial, 127, 0);
    EXPECT_EQ(ship->crossHairPos.x, x);
    EXPECT_EQ(ship->crossHairPos.y, 200.0f);
  }
  std::vector<CrossHair*> marks = Find<CrossHair>();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(ship->crossHair.Get(), marks[0]);
  EXPECT_EQ(marks[0]->position.x, 116.5f);

  // Held long enough to run into the limits, which are 16 to 304 across and 16 to 224 down.
  Ticks(30, ButtonSpecial, 127, 127);
  EXPECT_EQ(ship->crossHairPos.x, 16.0f);
  EXPECT_EQ(ship->crossHairPos.y, 16.0f);
  Ticks(60, ButtonSpecial, -127, -127);
  EXPECT_EQ(ship->crossHairPos.x, 304.0f);
  EXPECT_EQ(ship->crossHairPos.y, 224.0f);
  EXPECT_EQ(marks[0]->position.x, 304.0f);
}

TEST_F(BombWorld, NewCrossHairIsFirstDrawnAtTheAimPoint) {
  PlayerShip* ship = ShipWithPods(3);
  ASSERT_NE(ship, nullptr);
  Ticks(9, ButtonSpecial, 0, 127);
  EXPECT_TRUE(Find<CrossHair>().empty());
  EXPECT_EQ(CountSound(SoundAimTick), 0);
  Tick(ButtonSpecial, 0, 127);
  std::vector<CrossHair*> marks = Find<CrossHair>();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->position.y, ship->crossHairPos.y);
  // Both positions must be the aim point. Drawing blends the previous position with the current
  // one, so any other start would make the mark slide in from elsewhere.
  EXPECT_EQ(marks[0]->previousPosition.y, ship->crossHairPos.y);
  EXPECT_EQ(CountSound(SoundAimTick), 1);
}

TEST_F(BombWorld, HitWhileAimingSetsOffTheBombAndTheShipLives) {
  struct Case {
    const char* name;
    int hitOnHeldTick;
    i8 stickX;
    size_t texts;
  };
  // Stick right: the ship moves right 2.75 a tick and the aim point left,
  // 51.75 apart after nine held ticks.
  const Case cases[] = {
      {"eighth held tick", 8, 127, 1},
      {"ninth held tick, far", 9, 127, 2},
      {"ninth held tick, near", 9, 0, 1},
      {"twelfth held tick, far", 12, 127, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerShip* ship = ShipWithPods(3);
    ASSERT_NE(ship, nullptr);
    Ticks(c.hitOnHeldTick - 1, ButtonSpecial, c.stickX, 0);
    // The ship moves before its hit box looks for bullets, so the bullet goes where the ship will
    // be after the coming tick.
    const Vec2 shipThen = ship->position + Vec2(f32(c.stickX) / 127.0f * 2.75f, 0);
    EnemyBulletAt(shipThen);
    const bool hadMark = ship->crossHair != nullptr;
    // The mark is deleted during the tick. A separate weak reference turns null then, where a
    // plain pointer would be left dangling.
    WeakRef<CrossHair> mark = ship->crossHair.Get();
    const u32 before = world().nextSerial;
    Tick(ButtonSpecial, c.stickX, 0);

    EXPECT_EQ(ship->deathTicks, 0);
    EXPECT_EQ(TheGame->lives, 2);
    EXPECT_EQ(ship->aimTicks, 0);
    // The hit box acts after the ship has counted this tick, so the full 5 is left, not the 4 seen
    // after a released press.
    EXPECT_EQ(ship->invulnerableTicks, 5);
    EXPECT_EQ(ship->LiveOptionCount(), 0);
    // Marked dead by the hit box, then deleted at its own turn.
    EXPECT_EQ(hadMark, c.hitOnHeldTick >= 10);
    EXPECT_EQ(mark, nullptr);
    std::vector<Blast*> blasts = FindSince<Blast>(before);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->maxRadius, 300);
    std::vector<FloatingText*> texts = AutoBombTexts();
    ASSERT_EQ(texts.size(), c.texts);
    // The text at the ship is the last one made; when there are two, the first stands at the aim
    // point.
    const FloatingText* atShip = texts.back();
    EXPECT_EQ(atShip->position.x, ship->position.x);
    EXPECT_EQ(atShip->colour, 0xf0f000u);
    if (c.texts == 2) {
      EXPECT_EQ(texts[0]->position.x, ship->crossHairPos.x);
      EXPECT_GT((ship->position - ship->crossHairPos).Length(), 48.0f);
    }
    // The ship is not aiming any more: the button must come up first.
    Tick(ButtonSpecial, c.stickX, 0);
    EXPECT_EQ(ship->aimTicks, 0);
  }
}

// ---- Regrowth -------------------------------------------------------------

TEST_F(BombWorld, MissingPodsRegrowOneAtATimeHighestSlotFirst) {
  PlayerShip* ship = ShipWithPods(1);
  ASSERT_NE(ship, nullptr);
  // Starts the count from a known 0, whatever the setup left in it. A pod then returns on the
  // 150th idle tick.
  ship->optionRegrowTimer = 0;
  Ticks(149);
  EXPECT_EQ(ship->options[2], nullptr);
  EXPECT_EQ(ship->optionRegrowTimer, 149);
  Tick();
  ASSERT_NE(ship->options[2], nullptr);
  EXPECT_EQ(ship->options[1], nullptr);
  EXPECT_EQ(ship->options[2]->slot, 2);
  // A regrown pod starts on the ship and has to grow out to its orbit again.
  EXPECT_EQ(ship->options[2]->OrbitRadius(), 0);
  EXPECT_EQ(ship->optionRegrowTimer, 0);
  EXPECT_EQ(CountSound(SoundOptionRegrown), 1);
  // Opposite the one pod there was.
  EXPECT_NEAR(std::fabs(NormalizeAngle(ship->options[2]->orbitAngle - ship->options[0]->orbitAngle)), kPi, 1e-5);

  Ticks(149);
  EXPECT_EQ(ship->options[1], nullptr);
  Tick();
  ASSERT_NE(ship->options[1], nullptr);
  EXPECT_EQ(CountSound(SoundOptionRegrown), 2);
  Ticks(10);
  EXPECT_EQ(ship->optionRegrowTimer, 0);  // nothing missing
}

TEST_F(BombWorld, AThrowPausesTheRegrowthCountWithoutResettingIt) {
  PlayerShip* ship = ShipWithPods(2);
  ASSERT_NE(ship, nullptr);
  ship->optionRegrowTimer = 0;
  Ticks(100);
  EXPECT_EQ(ship->optionRegrowTimer, 100);
  // The press takes the pod in slot 0 while slot 2 is already missing. The count holds at 100
  // during the twelve ticks, goes to 101 with the throw and reaches 150 after 49 more ticks, when
  // the higher slot is filled first.
  Ticks(12, ButtonSpecial);
  EXPECT_EQ(ship->optionRegrowTimer, 100);
  Tick();  // the throw; idle again in the same tick
  EXPECT_EQ(Find<ThrownOption>().size(), 1u);
  EXPECT_EQ(ship->optionRegrowTimer, 101);
  Ticks(48);
  EXPECT_EQ(ship->options[2], nullptr);
  Tick();
  EXPECT_NE(ship->options[2], nullptr);
}

TEST_F(BombWorld, ASmartBombResetsTheRegrowthCount) {
  PlayerShip* ship = ShipWithPods(1);
  ASSERT_NE(ship, nullptr);
  ship->optionRegrowTimer = 0;
  Ticks(100);
  Tick(ButtonSpecial);
  Tick();                                 // spends only the pressed pod
  EXPECT_EQ(ship->optionRegrowTimer, 1);  // reset, then this idle tick counted
  // The count restarted at 1, so 148 ticks bring it to 149 and the pod comes on the next one.
  Ticks(148);
  EXPECT_EQ(ship->options[2], nullptr);
  Tick();
  EXPECT_NE(ship->options[2], nullptr);
}

TEST_F(BombWorld, RegrownPodGoesIntoTheWidestGap) {
  struct Case {
    const char* name;
    int live[3];
    f32 angles[3];
    f32 expected;
  };
  // With no pods the angle is 0, and with one it is the opposite side. With two it is the middle
  // of the shorter arc between them: 0.5 and -0.5 give 0, while 3 and -3 meet across pi and give
  // pi.
  const Case cases[] = {
      {"none", {0, 0, 0}, {0, 0, 0}, 0.0f},
      {"one", {1, 0, 0}, {1.0f, 0, 0}, NormalizeAngle(1.0f + kPi)},
      {"two", {1, 0, 1}, {0.5f, 0, -0.5f}, 0.0f},
      {"two across pi", {0, 1, 1}, {0, 3.0f, -3.0f}, kPi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerShip* ship = ShipWithPods(3);
    ASSERT_NE(ship, nullptr);
    for (int i = 0; i < 3; ++i) {
      if (c.live[i]) {
        ship->options[i]->orbitAngle = c.angles[i];
      } else {
        RemovePods(ship, {i});
      }
    }
    const f32 gap = ship->FindOptionGap().value;
    // The difference is normalized before it is compared, so that pi and -pi count as the same
    // direction.
    EXPECT_NEAR(std::fabs(NormalizeAngle(gap - c.expected)), 0.0f, 1e-5) << gap;
  }
}

}  // namespace
