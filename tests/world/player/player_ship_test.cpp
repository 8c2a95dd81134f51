/*
 * Checks the ship itself: how it fires, carries its pods, reads input, collects gems, dies and is
 * drawn. Most tests start a ship, write the few fields that matter straight into it or into
 * TheGame, run one or more ticks and read the results back. Some rules are checked against a
 * second calculation kept here, such as the seed mixing and a copy of the random generator that
 * replays the draws of a death. Serials tell the objects of one tick from older ones and give the
 * order in which they were made.
 */
#include "world/player/player_ship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/sound_ids.h"
#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/music_recorder.h"
#include "tests/world/player/player_fixture.h"
#include "world/core/collision.h"
#include "world/effects/debris.h"
#include "world/effects/explosion.h"
#include "world/effects/floating_text.h"
#include "world/effects/gem.h"
#include "world/effects/player_bullet.h"
#include "world/effects/thrown_option.h"
#include "world/level/game_over_screen.h"
#include "world/player/ship_option.h"

namespace {

// Adds a ship that is known to exist and gems placed relative to it.
class ShipWorld : public PlayerWorld {
 protected:
  PlayerShip* StartShip() {
    StartPlayer();
    PlayerShip* ship = Ship();
    EXPECT_NE(ship, nullptr);
    return ship;
  }

  // A gem at `offset` from the ship, merged.
  Gem* GemAt(PlayerShip* ship, Vec2 offset, int kind = GemDropped, int value = 1) {
    Gem* g = new Gem(ship->position + offset, kind, value);
    // Merged at once, so the gem is among the world's objects when the ship looks for gems in the
    // next tick.
    world().MergePending();
    return g;
  }
};

f32 Wrapped(f32 a) { return NormalizeAngle(a); }

TEST_F(ShipWorld, ShipIsBuiltWithThreePodsOnIt) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->position.x, 160.0f);
  EXPECT_EQ(ship->position.y, 200.0f);
  EXPECT_EQ(ship->order, DrawOrderPlayerShip);
  EXPECT_EQ(ship->group, GroupPlayerShip);
  EXPECT_EQ(ship->shape, PlayerShape);
  // The special button counts as already down, so holding it while the ship appears is not taken
  // for a press.
  EXPECT_EQ(ship->prevBomb, 1);
  EXPECT_EQ(TheGame->liveShips, 1);
  EXPECT_EQ(TheGame->playerPos.x, 160.0f);
  EXPECT_EQ(TheGame->playerPos.y, 200.0f);
  ASSERT_EQ(ship->LiveOptionCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ship->options[i]->slot, i);
    EXPECT_GT(ship->options[i]->serial, ship->serial);  // the ship takes its serial first
    EXPECT_EQ(ship->options[i]->position.x, 160.0f);
  }
}

// ---- Fire cadence ---------------------------------------------------------

TEST_F(ShipWorld, VolleysFollowTheCadenceAndThePattern) {
  struct Case {
    const char* name;
    std::vector<int> heldTicks;
    std::map<int, std::vector<f32>> volleys;  // tick -> shot x offsets
    int resetTick;                            // first tick after which volleyStep is 0 again; -1 none
  };
  // Volleys come 6 ticks apart and go round three patterns: one shot in the middle, a pair 7 to
  // each side, a pair 14 to each side. A single tap still gives two volleys. A tap on tick 3 adds
  // a third on tick 12 and does not restart the pattern. The step returns to 0 five ticks after
  // the last volley, so 6 + 5 = 11 and 12 + 5 = 17.
  const Case cases[] = {
      {"held from tick 0",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
       {{0, {0}}, {6, {-7, 7}}, {12, {-14, 14}}, {18, {0}}},
       -1},
      {"one-tick tap", {0}, {{0, {0}}, {6, {-7, 7}}}, 11},
      {"second tap keeps the phase", {0, 3}, {{0, {0}}, {6, {-7, 7}}, {12, {-14, 14}}}, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartOnHeap();
    sounds.clear();
    manager = nullptr;
    PlayerShip* ship = StartShip();
    ASSERT_NE(ship, nullptr);
    std::map<int, std::vector<f32>> volleys;
    int resetTick = -1;
    for (int tick = 0; tick < 20; ++tick) {
      const bool held = std::find(c.heldTicks.begin(), c.heldTicks.end(), tick) != c.heldTicks.end();
      const u32 before = world().nextSerial;
      // Read before the tick, so the loop can spot the tick in which the step falls back to 0 and
      // not mistake the initial 0 for a reset.
      const int stepBefore = ship->volleyStep;
      Tick(held ? ButtonFire : 0);
      std::vector<PlayerBullet*> shots;
      for (PlayerBullet* b : FindSince<PlayerBullet>(before))
        if (!b->fromOption) shots.push_back(b);
      // Sorted by serial so that each pair is listed in the order it was made, left shot before
      // right, as the table expects.
      std::sort(shots.begin(), shots.end(), [](PlayerBullet* a, PlayerBullet* b) { return a->serial < b->serial; });
      for (PlayerBullet* b : shots) {
        volleys[tick].push_back(b->position.x - 160.0f);
        EXPECT_EQ(b->position.y, 188.0f);
        EXPECT_EQ(b->order, DrawOrderPlayerBullet);
        EXPECT_EQ(b->velocity.y, -12.0f);
      }
      if (resetTick < 0 && stepBefore != 0 && ship->volleyStep == 0) resetTick = tick;
    }
    EXPECT_EQ(volleys, c.volleys);
    EXPECT_EQ(resetTick, c.resetTick);
    // One sound a volley and not one a shot: the held case makes four sounds for its six shots.
    EXPECT_EQ(CountSound(SoundShot), int(c.volleys.size()));
  }
}

TEST_F(ShipWorld, AimingShipFiresNoVolley) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  ship->aimTicks = 3;
  const u32 before = world().nextSerial;
  // Called directly with an aim already running, so that the aim is the one thing that can hold
  // the volley back.
  ship->Fire();
  EXPECT_TRUE(FindSince<PlayerBullet>(before).empty());
  EXPECT_EQ(ship->volleyStep, 0);
  EXPECT_EQ(CountSound(SoundShot), 0);
}

// ---- Pods on the orbit -----------------------------------------------------

TEST_F(ShipWorld, PodsGrowOutOverThirtyTwoUpdatesAndFireOnlyThen) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  // The listed radii fit the square of (update - 1) divided by 32 and rounded down: update 7 gives
  // 36 / 32, so 1; update 17 gives 256 / 32 = 8; update 32 gives 961 / 32, so 30. From update 33
  // on the radius stays at 32.
  const std::map<int, f32> radiusAfter = {{1, 0}, {6, 0}, {7, 1}, {17, 8}, {32, 30}, {33, 32}, {40, 32}};
  int firstPodShot = -1;
  for (int update = 1; update <= 40; ++update) {
    const u32 before = world().nextSerial;
    Tick(ButtonFire);
    for (PlayerBullet* b : FindSince<PlayerBullet>(before))
      if (b->fromOption && firstPodShot < 0) firstPodShot = update;
    auto expected = radiusAfter.find(update);
    if (expected == radiusAfter.end()) continue;
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(ship->LiveOption(i), nullptr);
      EXPECT_NEAR((ship->options[i]->position - ship->position).Length(), expected->second, 1e-3)
          << "update " << update << " pod " << i;
    }
  }
  // Fire is held throughout, yet the first shot from a pod comes on the very update that reaches
  // the full radius.
  EXPECT_EQ(firstPodShot, 33);
}

TEST_F(ShipWorld, PodsOrbitFasterTheFewerThereAre) {
  struct Case {
    int pods;
    f32 speed;
    f32 angles[3];
  };
  // Each set starts evenly spread, so the spacing adds nothing.
  const Case cases[] = {{1, 0.1f, {0.5f, 0, 0}}, {2, 0.06f, {0, kPi, 0}}, {3, 0.04f, {0, 2.0943952f, -2.0943952f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pods);
    RestartOnHeap();
    manager = nullptr;
    PlayerShip* ship = StartShip();
    ASSERT_NE(ship, nullptr);
    // The highest slots are emptied first, so the loops below can use slots 0 to pods - 1.
    if (c.pods < 3) RemovePods(ship, {2});
    if (c.pods < 2) RemovePods(ship, {1});
    for (int i = 0; i < c.pods; ++i) ship->options[i]->orbitAngle = c.angles[i];
    for (int tick = 0; tick < 3; ++tick) {
      f32 before[3];
      for (int i = 0; i < c.pods; ++i) before[i] = ship->options[i]->orbitAngle;
      Tick();
      // The change is wrapped because an angle may pass pi during a tick; a pod that starts at pi
      // would otherwise seem to jump by a full turn.
      for (int i = 0; i < c.pods; ++i)
        EXPECT_NEAR(Wrapped(ship->options[i]->orbitAngle - before[i]), c.speed, 1e-5) << i;
    }
  }
}

TEST_F(ShipWorld, TwoPodsEndUpOppositeEachOther) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  RemovePods(ship, {1});
  ship->options[0]->orbitAngle = 0.0f;
  ship->options[2]->orbitAngle = 0.5f;
  // Starting only 0.5 apart, the pods need time for the spacing to push them round to opposite
  // sides. The count is checked afterwards, since a third pod would settle into a different
  // spacing.
  Ticks(1500);
  ASSERT_EQ(ship->LiveOptionCount(), 2);
  EXPECT_NEAR(std::fabs(Wrapped(ship->options[0]->orbitAngle - ship->options[2]->orbitAngle)), kPi, 1e-3);
}

TEST_F(ShipWorld, PodsCloseInAsTheShipLeavesTheTopOfLevelTwo) {
  struct Case {
    i32 level;
    f32 shipY;
    f32 radius;
  };
  // Levels 2 and 22 shrink the orbit near the top, to 16 at height 60 and to 8 at height 30. At
  // 150 on level 2, and on level 1 at height 60, it keeps its full 32.
  const Case cases[] = {{2, 60, 16}, {22, 30, 8}, {2, 150, 32}, {1, 60, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 1000 + int(c.shipY));
    RestartOnHeap();
    manager = nullptr;
    PlayerShip* ship = StartShip();
    ASSERT_NE(ship, nullptr);
    TheGame->level = c.level;
    // A still scripted stick keeps the ship at the height it is given below.
    TheGame->scriptedInput = 1;
    TheGame->scriptedStick = Vec2(0, 0);
    ship->SetPosition(Vec2(ship->position.x, c.shipY));
    // Past the updates in which pods grow out, so a smaller radius can come only from level and
    // height.
    for (int i = 0; i < 3; ++i) ship->options[i]->age = 40;
    Tick();
    EXPECT_NEAR((ship->options[0]->position - Vec2(160, c.shipY)).Length(), c.radius, 1e-3);
  }
}

// ---- Input ----------------------------------------------------------------

// The seed mixing with the truncation going through a signed integer, as
// the recorded demos expect of a stick pointing left or up.
u32 ReferenceSeed(u32 seed, i8 sx, i8 sy, u8 buttons) {
  // The quotient is narrowed to f32 before it is scaled in double. Keeping it in double could
  // change a product close to a whole number and so the truncated value.
  const f32 x = f32(double(sx) / 127.0);
  const f32 y = f32(double(sy) / 127.0);
  const i64 values[4] = {i64(std::trunc(65531.0 * double(x))), i64(std::trunc(65531.0 * double(y))), buttons & 1,
                         (buttons >> 1) & 1};
  // Each value is added before the multiplication, so the order x, y, fire, bomb is part of the
  // result. Converting the signed value to u32 wraps modulo 2^32, which is well defined, while
  // converting a negative float straight to u32 is not.
  for (i64 v : values) seed = (seed + u32(v)) * 23235u + 235181u;
  return seed;
}

TEST_F(ShipWorld, InputIsMixedIntoTheSyncSeedForEveryStickDirection) {
  struct Case {
    const char* name;
    i8 sx;
    i8 sy;
    u8 buttons;
  };
  const Case cases[] = {
      {"still", 0, 0, 0},
      {"right", 127, 0, 0},
      {"left", -127, 0, 0},
      {"up", 0, -127, 0},
      {"down and fire", 0, 127, 1},
      {"left-up diagonal", -89, -89, 0},
      {"right-down and bomb", 89, 89, 2},
      {"left, fire and bomb", -127, 0, 3},
  };
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, so that the comparison covers the mixing of a single tick.
    TheGame->syncSeed = 0x12345678u;
    Tick(c.buttons, c.sx, c.sy);
    EXPECT_EQ(TheGame->syncSeed, ReferenceSeed(0x12345678u, c.sx, c.sy, c.buttons));
  }
  // Left: trunc(-65531) wraps to 2^32 - 65531, not to 0.
  EXPECT_NE(ReferenceSeed(0, -127, 0, 0), ReferenceSeed(0, 0, 0, 0));
}

TEST_F(ShipWorld, ShipIsClampedUnlessScriptedOutsideTheTutorial) {
  struct Case {
    const char* name;
    bool scripted;
    bool tutorial;
    f32 finalY;
  };
  const Case cases[] = {
      {"player input", false, false, 232.0f},
      {"scripted in the tutorial", true, true, 232.0f},
      {"scripted fly-out", true, false, 255.0f},  // 200 + 20 x 2.75
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartOnHeap();
    manager = nullptr;
    PlayerShip* ship = StartShip();
    ASSERT_NE(ship, nullptr);
    TheGame->scriptedInput = c.scripted ? 1 : 0;
    TheGame->tutorialMode = c.tutorial ? 1 : 0;
    // The scripted stick and the player's stick both point down, so the ship gets the same push
    // whichever one it reads and the cases differ only in the limit. In 20 ticks it would travel
    // 55, far enough to pass 232 from 200.
    TheGame->scriptedStick = Vec2(0, 1);
    Ticks(20, 0, 0, 127);
    EXPECT_NEAR(ship->position.y, c.finalY, 1e-3);
    EXPECT_EQ(ship->position.x, 160.0f);
  }
}

TEST_F(ShipWorld, InvulnerableShipSweepsEnemyBulletsItTouches) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  ship->invulnerableTicks = 10;
  Bullet* touching = EnemyBulletAt(Vec2(168, 200));  // 8 from the centre: radius 4 + 6
  // This one is 11 from the ship's centre, just outside the combined radius of 10, so it has to
  // survive the same tick.
  Bullet* apart = EnemyBulletAt(Vec2(171, 200));
  Tick();
  EXPECT_TRUE(touching->dead);
  EXPECT_FALSE(apart->dead);
  EXPECT_EQ(ship->invulnerableTicks, 9);
}

// ---- Gems -----------------------------------------------------------------

TEST_F(ShipWorld, NearGemsAreCollectedAndFartherOnesStartHoming) {
  struct Case {
    f32 distance;
    bool homing;
    bool collected;
  };
  // A gem is collected closer than 12 and not at 12 exactly. At 12 and 39 it is left lying but
  // starts homing, and at 45 it is not touched at all.
  const Case cases[] = {
      {0, false, true}, {11.5f, false, true}, {12, true, false}, {39, true, false}, {45, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    RestartOnHeap();
    manager = nullptr;
    sounds.clear();
    TheGame->score = 0;
    TheGame->multiplier = 1;
    PlayerShip* ship = StartShip();
    ASSERT_NE(ship, nullptr);
    Gem* gem = GemAt(ship, Vec2(c.distance, 0));
    Tick();
    EXPECT_EQ(gem->homing != 0, c.homing);
    // A collected gem loses its shape but can still be read after the tick, so the missing shape
    // is the sign of a pickup.
    EXPECT_EQ(gem->shape == nullptr, c.collected);
    EXPECT_EQ(TheGame->score, c.collected ? 1 : 0);
    EXPECT_EQ(TheGame->multiplier, c.collected ? 2 : 1);
    EXPECT_EQ(CountSound(SoundPickup), c.collected ? 1 : 0);
    EXPECT_EQ(ship->chainText != nullptr, c.collected);
  }
}

TEST_F(ShipWorld, GemValueCountsTimesTheMultiplierAndRaisesIt) {
  struct Case {
    const char* name;
    int kind;
    int value;
    i64 score;
    i32 multiplier;
    const char* chain;  // null: no chain text
  };
  // Points use the multiplier as it was before the gem raised it: a 5-gem at 3 scores 15 and then
  // makes the multiplier 8. The boss bullet gem scores 2 x 3 = 6 and leaves the multiplier at 3.
  const Case cases[] = {
      {"1-gem", GemDropped, 1, 3, 4, "+1"},
      {"5-gem", GemDropped, 5, 15, 8, "+5"},
      {"thrown-option gem", GemThrownOption, 1, 3, 4, "+1"},
      {"boss bullet gem", GemBossBullet, 1, 6, 3, nullptr},  // 2 points, nothing else
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartOnHeap();
    manager = nullptr;
    TheGame->score = 0;
    TheGame->multiplier = 3;
    PlayerShip* ship = StartShip();
    ASSERT_NE(ship, nullptr);
    Gem* gem = GemAt(ship, Vec2(0, 4), c.kind, c.value);
    // Standing still, the gem stays at a distance of 4 and is within reach in the tick that
    // follows.
    gem->velocity = Vec2(0, 0);
    gem->age = 30;  // past any wait
    Tick();
    EXPECT_EQ(gem->shape, nullptr);
    EXPECT_EQ(TheGame->score, c.score);
    EXPECT_EQ(TheGame->multiplier, c.multiplier);
    if (c.chain == nullptr) {
      EXPECT_EQ(ship->chainText, nullptr);
      EXPECT_TRUE(Find<FloatingText>().empty());
    } else {
      ASSERT_NE(ship->chainText, nullptr);
      EXPECT_STREQ(ship->chainText->text, c.chain);
    }
  }
}

TEST_F(ShipWorld, ChainTextSumsFollowsTheShipAndLetsGoNearItsEnd) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  for (int i = 0; i < 3; ++i) {
    GemAt(ship, Vec2(5, 0));
    Tick();
  }
  std::vector<FloatingText*> texts = Find<FloatingText>();
  ASSERT_EQ(texts.size(), 1u);  // each new text replaced the one before
  FloatingText* chain = texts[0];
  EXPECT_EQ(ship->chainText.Get(), chain);
  EXPECT_STREQ(chain->text, "+3");
  EXPECT_EQ(chain->colour, 0x20f020u);
  EXPECT_EQ(ship->chainSum, 3);
  EXPECT_EQ(TheGame->multiplier, 4);
  // The three gems count 1, 2 and 3 because each raises the multiplier for the next. The chain
  // text adds up the plain gem values instead, which makes 3.
  EXPECT_EQ(TheGame->score, 1 + 2 + 3);
  // The text stands 24 to the right of the ship and 4 below it, so at 184, 204 for a ship at 160,
  // 200.
  EXPECT_EQ(chain->position.x, 184.0f);
  EXPECT_EQ(chain->position.y, 204.0f);

  Tick(0, 127, 0);  // it follows the ship
  EXPECT_NEAR(chain->position.x, ship->position.x + 24.0f, 1e-4);
  EXPECT_EQ(chain->position.y, ship->position.y + 4.0f);

  // Made with 30 frames, which the ship first sees the tick after; it lets
  // go once it sees 10 or fewer left, 21 ticks after the last gem.
  for (int k = 2; k <= 20; ++k) {
    Tick();
    ASSERT_EQ(ship->chainText.Get(), chain) << k;
  }
  Tick();
  // Once let go, the text changes colour and lives on by itself with its time renewed, while the
  // ship is free to begin another.
  EXPECT_EQ(ship->chainText, nullptr);
  EXPECT_EQ(chain->colour, 0x00c000u);
  EXPECT_EQ(chain->framesLeft, 29);  // 30 again, less its own update
  const Vec2 left = chain->position;

  // A gem after the release starts a new sum at 1. The old text is neither replaced nor moved by
  // it.
  GemAt(ship, Vec2(5, 0));
  Tick();
  ASSERT_NE(ship->chainText, nullptr);
  EXPECT_NE(ship->chainText.Get(), chain);
  EXPECT_STREQ(ship->chainText->text, "+1");
  EXPECT_FALSE(chain->dead);
  EXPECT_EQ(chain->position.x, left.x);
  EXPECT_EQ(chain->position.y, left.y);
}

TEST_F(ShipWorld, DyingShipTakesOnlyHomingGemsAndSilently) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  ship->Die();
  // The sound list is emptied after the death, so the pickup check does not depend on what Die has
  // played.
  sounds.clear();
  Gem* homing = GemAt(ship, Vec2(3, 0));
  homing->homing = 1;
  // At a distance of 4 a living ship would collect this gem. A dying one takes in a gem that was
  // homing already and leaves this one lying.
  Gem* lying = GemAt(ship, Vec2(0, 4));
  Gem* far = GemAt(ship, Vec2(0, -100));
  Tick();
  EXPECT_EQ(homing->shape, nullptr);
  EXPECT_NE(lying->shape, nullptr);
  EXPECT_EQ(lying->homing, 0);
  EXPECT_EQ(far->homing, 0);  // the wreck attracts nothing new
  EXPECT_EQ(TheGame->score, 1);
  EXPECT_EQ(CountSound(SoundPickup), 0);
}

// ---- Death ----------------------------------------------------------------

TEST_F(ShipWorld, DeathBlowsTheShipUpTakesAllPodsAndALife) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  PlayerBullet* shot = new PlayerBullet(Vec2(100, 100), 0.0f, false);
  ThrownOption* thrown = new ThrownOption(Vec2(100, 100), Vec2(100, 50));
  world().MergePending();
  // Die empties the ship's slots, so the pods are remembered here first. They are merely marked
  // dead and can still be read afterwards.
  ShipOption* pods[3] = {ship->options[0], ship->options[1], ship->options[2]};
  // Copies the random state after all the setup and just before the death. A draw made between
  // this copy and Die would put the comparison below out of step.
  reference = generator;
  const u32 before = world().nextSerial;

  ship->Die();

  EXPECT_EQ(CountSound(SoundShipDeath), 1);
  EXPECT_EQ(ship->deathTicks, 1);
  EXPECT_EQ(TheGame->lives, 1);
  // The ship stops counting as live at once, although the object itself goes on for its dying
  // ticks.
  EXPECT_EQ(TheGame->liveShips, 0);
  EXPECT_TRUE(shot->dead);
  EXPECT_TRUE(thrown->dead);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(pods[i]->dead);
    EXPECT_EQ(ship->options[i], nullptr);
  }
  std::vector<Explosion*> explosions = FindSince<Explosion>(before);
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0]->scale, 2.0f);

  // Twenty pieces, each from its seven draws in order.
  std::vector<Debris*> debris = FindSince<Debris>(before);
  // The pieces are compared in the order they were made, since each took its draws from the
  // generator in turn.
  std::sort(debris.begin(), debris.end(), [](Debris* a, Debris* b) { return a->serial < b->serial; });
  ASSERT_EQ(debris.size(), 20u);
  for (Debris* d : debris) {
    SCOPED_TRACE(d->serial);
    const Angle heading(ReferenceRange(0.0f, kTwoPi));
    const f32 speed = ReferenceRange(1.0f, 6.5f);
    const Vec2 velocity = heading.ToVector(speed);
    EXPECT_EQ(d->velocity.x, velocity.x);
    EXPECT_EQ(d->velocity.y, velocity.y);
    EXPECT_EQ(d->phase, f32(ReferenceDraw() % 12u));
    // The fourth draw has no check of its own, but it must be used up here or the angle, age and
    // spin would be compared with the wrong draws.
    SkipReference(1);
    // The angle is one of 32 steps of pi / 16, so a remainder of 8 gives pi / 2.
    EXPECT_EQ(d->angle.value, Angle(f32(double(ReferenceDraw() % 32u) * double(kPi) / 16.0)).value);
    EXPECT_EQ(d->age, i32(ReferenceDraw() % 32u));
    const f32 spin = ReferenceRange(0.2f, 0.7f);
    // The size of the spin is drawn but its sign comes from the serial: odd pieces turn the
    // negative way, even ones the positive way.
    EXPECT_EQ(d->spin, (d->serial & 1u) ? -spin : spin);
    EXPECT_EQ(d->kind, 6);
    EXPECT_EQ(d->order, 40000);
    EXPECT_EQ(d->position.x, 160.0f);
  }
  EXPECT_EQ(Random(), ReferenceDraw());  // and not one draw more
  EXPECT_TRUE(FindSince<GameOverScreen>(before).empty());
}

TEST_F(ShipWorld, DyingShipRunsFiftyTicksThenRemovesItself) {
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  ship->Die();
  const i32 statesBefore = ReplayBuffer.count;
  // Die itself counts as tick 1, so the loop covers 2 to 49 and the tick after it is the fiftieth,
  // in which the ship marks itself dead.
  for (int tick = 2; tick <= 49; ++tick) {
    Tick();
    ASSERT_EQ(ship->deathTicks, tick);
    ASSERT_FALSE(ship->dead) << tick;
  }
  Tick();
  EXPECT_TRUE(ship->dead);
  EXPECT_EQ(ReplayBuffer.count, statesBefore);  // a dying ship reads no input
}

// Outside a demo the game-over screen comes and the music fades over 5 s.
TEST_F(ShipWorld, LosingTheLastLifeMakesTheGameOverScreen) {
  struct Case {
    const char* name;
    i32 demo;
    size_t screens;
    std::vector<MusicCall> music;
  };
  const Case cases[] = {{"game", 0, 1, {MusicFadeOut(5000)}}, {"demo", 1, 0, {}}};
  MusicRecorder music;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartOnHeap();
    manager = nullptr;
    // No spare life is left, so this death takes the count to -1 and ends the game.
    TheGame->lives = 0;
    PlayerShip* ship = StartShip();
    ASSERT_NE(ship, nullptr);
    // Set after the ship has started, so both cases begin in the same way and the flag affects
    // only the death.
    TheGame->demoPlaying = c.demo;
    // This shot is not merged, so Die has to reach objects that are still pending as well.
    PlayerBullet* shot = new PlayerBullet(Vec2(100, 100), 0.0f, false);
    ship->Die();
    EXPECT_EQ(TheGame->lives, -1);
    EXPECT_EQ(music.Take(), c.music);
    EXPECT_TRUE(shot->dead);
    std::vector<GameOverScreen*> screens = Find<GameOverScreen>();
    ASSERT_EQ(screens.size(), c.screens);
    if (!screens.empty()) {
      EXPECT_EQ(screens[0]->final, 0);
      EXPECT_EQ(screens[0]->phase, 0);
    }
    TheGame->demoPlaying = 0;
  }
}

// ---- Drawing --------------------------------------------------------------

TEST_F(ShipWorld, ShipShowsItsFrameBlinksWhileInvulnerableAndHidesWhenDying) {
  struct Case {
    const char* name;
    i32 invulnerable;
    i32 aim;
    bool paused;
    bool dying;
    i32 frame;
  };
  // A frame of -1 stands for no drawing at all. While the ship is invulnerable an odd count hides
  // it and an even one shows it, unless the game is paused. Frame 5 is used while the aim count is
  // 1 to 9 and the plain frame returns at 10.
  const Case cases[] = {
      {"plain", 0, 0, false, false, 0},
      {"blink off", 3, 0, false, false, -1},
      {"blink on", 2, 0, false, false, 0},
      {"paused shows it", 3, 0, true, false, 0},
      {"first aiming tick", 0, 1, false, false, 5},
      {"last smart-bomb tick", 0, 9, false, false, 5},
      {"aiming to throw", 0, 10, false, false, 0},
      {"dying", 0, 0, false, true, -1},
  };
  DrawRecorder drawn;
  drawn.Provide(ShipSprites, 11);
  PlayerShip* ship = StartShip();
  ASSERT_NE(ship, nullptr);
  // A quarter of the way through a tick that moved and turned it.
  ship->previousPosition = Vec2(100, 200);
  // At a fraction of 0.25 the ship is drawn at 100 + 1 = 101 and 200 - 1 = 199, turned by 0.25 +
  // 0.125 = 0.375.
  ship->SetPosition(Vec2(104, 196));
  ship->previousAngle = Angle(0.25f);
  ship->angle = Angle(0.75f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The state is written straight into the ship and no tick runs, so the counters hold exactly
    // these values when Draw reads them.
    ship->invulnerableTicks = c.invulnerable;
    ship->aimTicks = c.aim;
    ship->deathTicks = c.dying ? 3 : 0;
    TheGame->paused = c.paused ? 1 : 0;
    ship->Draw(0.25f);
    std::vector<DrawCall> expected;
    if (c.frame >= 0) expected.push_back(DrawnFrame(ShipSprites, c.frame, Vec2(101, 199), 0.375f));
    EXPECT_EQ(drawn.Take(), expected);
  }
  // The last case leaves the ship dying, so the pause and the death count are reset once the loop
  // is done.
  TheGame->paused = 0;
  ship->deathTicks = 0;
}

}  // namespace
