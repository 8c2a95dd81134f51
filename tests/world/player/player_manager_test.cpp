/*
 * Runs a manager in a small world and checks when it brings ships, when it ends a demo and what it
 * shows on the HUD. The helpers start a player, hit the ship and step the world, and the tests
 * then count steps from the tick of the hit, called D, because the exact tick is what matters. The
 * HUD is checked in two ways from the same setup: the figures CurrentHud returns, and the calls
 * Draw makes. Lives, demo state and freezing are shared through TheGame, so several cases restart
 * the level before they set them.
 */
#include "world/player/player_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/sound_ids.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/support/draw_recorder.h"
#include "tests/world/player/player_fixture.h"
#include "world/core/replay.h"
#include "world/effects/blast.h"
#include "world/effects/screen_fade.h"
#include "world/level/game_over_screen.h"
#include "world/player/player_hitbox.h"
#include "world/player/player_ship.h"

namespace {

class ManagerWorld : public PlayerWorld {
 protected:
  // Leaves out reversed fades, so a test can compare both how many fade-outs exist and which
  // command each one carries. An empty list means that no fade-out has been started.
  std::vector<i32> FadeOutCommands() {
    std::vector<i32> out;
    for (ScreenFade* f : Find<ScreenFade>())
      if (!f->reverse) out.push_back(f->command);
    return out;
  }

  // Hits the ship where it stands in the next tick; the bullet is gone
  // afterwards so that it cannot hit a later ship.
  void HitShipNextTick() {
    PlayerShip* ship = Ship();
    ASSERT_NE(ship, nullptr);
    // The bullet is put on the ship's centre before the tick, so the hit lands within that one
    // tick and later counts can start from it.
    Bullet* b = EnemyBulletAt(ship->position);
    Tick();
    if (b != nullptr) b->dead = true;
  }

  // A fresh level's first ship with its last `missingPods` pods gone, and
  // the figures the HUD shows; the score is 1234.
  PlayerShip* ShowHudOf(int missingPods, i32 regrowTimer, i32 lives, i32 multiplier) {
    RestartOnHeap();
    StartPlayer();
    PlayerShip* ship = Ship();
    if (ship == nullptr) return nullptr;
    // Pods go from slot 2 downwards, so two missing pods leave the one in slot 0.
    if (missingPods >= 1) RemovePods(ship, {2});
    if (missingPods >= 2) RemovePods(ship, {1});
    // Written after the pods are gone and with no tick afterwards, so the HUD is asked about
    // exactly these values.
    ship->optionRegrowTimer = regrowTimer;
    TheGame->lives = lives;
    TheGame->multiplier = multiplier;
    TheGame->score = 1234;
    return ship;
  }

  // A demo of `states` still states, playing from its start.
  void LoadStillDemo(int states) {
    // Held until the function returns, so the buffer is released and refilled under the same pool
    // setting.
    ScopedPoolsEnabled heap(0);
    ReplayBuffer.Destroy();
    const ControlState still = {0, 0, 0, 0, 0};
    for (int i = 0; i < states; ++i) ASSERT_TRUE(ReplayBuffer.Add(still));
    // Playback begins at state 0. A cursor of -1 is what the tests read as a playback that has
    // ended.
    ReplayCursor = 0;
    TheGame->demoPlaying = 1;
  }
};

TEST_F(ManagerWorld, FirstShipComesAtOnceWithItsHitboxAndNoWave) {
  PlayerManager* m = StartPlayer();
  ASSERT_NE(m, nullptr);
  // The first ship needs no countdown and gets neither the invulnerability nor the wave that a
  // replacement gets.
  EXPECT_EQ(m->respawnTimer, 0);
  PlayerShip* ship = Ship();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->invulnerableTicks, 0);
  EXPECT_EQ(TheGame->scriptedInput, 0);
  std::vector<PlayerHitbox*> boxes = Find<PlayerHitbox>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->ship.Get(), ship);
  // The hit box is made after its ship, so its serial is the higher one.
  EXPECT_GT(boxes[0]->serial, ship->serial);
  EXPECT_EQ(boxes[0]->order, DrawOrderPlayerHitbox);
  EXPECT_TRUE(Find<Blast>().empty());
}

TEST_F(ManagerWorld, ManagerClearsTheScriptedInput) {
  // The fields are made non-zero first, so the zeros checked below must come from starting the
  // player.
  TheGame->scriptedInput = 1;
  TheGame->scriptedButtons = 3;
  TheGame->scriptedStick = Vec2(0, -1);
  StartPlayer();
  EXPECT_EQ(TheGame->scriptedInput, 0);
  EXPECT_EQ(TheGame->scriptedButtons, 0u);
  EXPECT_EQ(TheGame->scriptedStick.y, 0.0f);
}

TEST_F(ManagerWorld, ShipHitOnDIsGoneOnDPlus50AndReplacedOnDPlus80) {
  StartPlayer();
  PlayerShip* first = Ship();
  ASSERT_NE(first, nullptr);
  HitShipNextTick();  // tick D
  EXPECT_EQ(first->deathTicks, 1);
  EXPECT_EQ(TheGame->lives, 1);
  EXPECT_EQ(CountSound(SoundShipDeath), 1);

  // The death count is 1 on D, so the ship marks itself dead on D + 49 and can still be found on
  // that tick. From D + 50 there is no ship and the manager counts: 1 on D + 50, 30 on D + 79, and
  // on D + 80 the new ship is there and the timer is back at 0. The old pointer is not followed
  // after D + 49, because the object may be deleted by then.
  for (int tick = 1; tick <= 80; ++tick) {
    Tick();
    SCOPED_TRACE(tick);
    if (tick < 49) {
      ASSERT_FALSE(first->dead);
    }
    if (tick == 49) {
      ASSERT_TRUE(first->dead);
    }
    if (tick < 50) {
      ASSERT_EQ(Ship(), first);
    }
    if (tick >= 50 && tick < 80) {
      ASSERT_EQ(Ship(), nullptr);
      ASSERT_EQ(manager->respawnTimer, tick - 49);
      ASSERT_TRUE(Find<PlayerHitbox>().empty());  // it followed its ship out
    }
  }
  PlayerShip* second = Ship();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->invulnerableTicks, 130);
  EXPECT_EQ(manager->respawnTimer, 0);
  EXPECT_EQ(TheGame->liveShips, 1);
  // The wave that comes with a replacement does no damage and is centred on the point where ships
  // start.
  std::vector<Blast*> waves = Find<Blast>();
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0]->maxRadius, 999);
  EXPECT_EQ(waves[0]->damage, 0);
  EXPECT_EQ(waves[0]->position.x, 160.0f);
  EXPECT_EQ(waves[0]->position.y, 200.0f);
  std::vector<PlayerHitbox*> boxes = Find<PlayerHitbox>();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->ship.Get(), second);
}

TEST_F(ManagerWorld, HitsAreIgnoredWhileInvulnerableAfterTheLevelOrWhileDying) {
  struct Case {
    const char* name;
    i32 invulnerable;
    i32 levelFinished;
    bool dying;
    i32 lives;
  };
  const Case cases[] = {
      {"invulnerable", 50, 0, false, 2},
      {"level finished", 0, 1, false, 2},
      {"dying", 0, 0, true, 1},  // the one life its death took
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartOnHeap();
    TheGame->lives = 2;
    StartPlayer();
    PlayerShip* ship = Ship();
    ASSERT_NE(ship, nullptr);
    ship->invulnerableTicks = c.invulnerable;
    TheGame->levelFinished = c.levelFinished;
    if (c.dying) ship->Die();
    // Cleared after Die, so the count below covers the bullet alone. A hit that got through to the
    // dying ship would add a sound and take a second life.
    sounds.clear();
    EnemyBulletAt(ship->position);
    Tick();
    EXPECT_EQ(ship->deathTicks, c.dying ? 2 : 0);
    EXPECT_EQ(TheGame->lives, c.lives);
    EXPECT_EQ(CountSound(SoundShipDeath), 0);
    // Put back by hand so that the next case starts with an unfinished level.
    TheGame->levelFinished = 0;
  }
}

TEST_F(ManagerWorld, NoShipComesBackAfterTheLastLife) {
  TheGame->lives = 0;
  StartPlayer();
  HitShipNextTick();
  EXPECT_EQ(TheGame->lives, -1);
  EXPECT_EQ(Find<GameOverScreen>().size(), 1u);
  // This runs well past D + 80, when a replacement would have come. The timer stops at 30 and
  // stays there instead of counting on.
  Ticks(120);
  EXPECT_EQ(Ship(), nullptr);
  EXPECT_TRUE(Find<PlayerShip>().empty());
  EXPECT_EQ(manager->respawnTimer, 30);
  EXPECT_EQ(TheGame->frozen, 0);
}

TEST_F(ManagerWorld, DemoEndsOneTickAfterItsLastLifeIsLost) {
  TheGame->lives = 0;
  // With 1000 states the limit near the end of the recording lies at 950, far beyond the 81 steps
  // taken here, so it is the lost life that ends this demo.
  LoadStillDemo(1000);
  StartPlayer();
  ASSERT_NE(Ship(), nullptr);
  EnemyBulletAt(Ship()->position);
  TheGame->StepWorld();  // D
  EXPECT_EQ(TheGame->lives, -1);
  EXPECT_TRUE(Find<GameOverScreen>().empty());
  for (int i = 0; i < 80; ++i) TheGame->StepWorld();
  EXPECT_EQ(ReplayCursor, -1);  // D + 80: the manager ends the playback
  EXPECT_EQ(TheGame->frozen, 0);
  EXPECT_TRUE(FadeOutCommands().empty());
  // Leaving a demo takes two steps: the cursor drops to -1 first, and the freeze and the fade to
  // the menu follow in the next step.
  TheGame->StepWorld();
  EXPECT_EQ(TheGame->frozen, 1);
  EXPECT_EQ(FadeOutCommands(), std::vector<i32>{CommandMainMenu});
}

TEST_F(ManagerWorld, DemoEndsFiftyStatesBeforeItsRecordingRunsOut) {
  LoadStillDemo(100);
  StartPlayer();
  ASSERT_NE(Ship(), nullptr);
  // Each step uses one state, so 50 steps leave the cursor at 50, which is not yet past the limit.
  // The 51st step takes it to 51 and ends the demo.
  for (int i = 0; i < 50; ++i) TheGame->StepWorld();
  EXPECT_EQ(ReplayCursor, 50);
  EXPECT_EQ(TheGame->frozen, 0);
  TheGame->StepWorld();  // the cursor passes 100 - 50
  EXPECT_EQ(TheGame->frozen, 1);
  EXPECT_EQ(FadeOutCommands(), std::vector<i32>{CommandMainMenu});
  for (int i = 0; i < 5; ++i) TheGame->StepWorld();
  EXPECT_EQ(FadeOutCommands().size(), 1u);  // the frozen manager asks once
  EXPECT_EQ(ReplayCursor, 51);
}

TEST_F(ManagerWorld, FullWorldDelaysTheShipAndTheRetryIsARespawn) {
  RestartOnHeap();
  // Made directly instead of through StartPlayer, so that its first update can wait until the
  // world is full.
  manager = new PlayerManager();
  ASSERT_NE(manager, nullptr);
  world().MergePending();
  // Room for the ship and nothing else: its hit box is refused.
  std::vector<Probe*> filler;
  while (world().objects.count + world().pending.count < ObjectManager::MaxObjects - 1) filler.push_back(new Probe());
  world().MergePending();
  // One slot is free, so the ship fits and its hit box does not. The manager then gives up the
  // ship too and takes liveShips back to 0, so no ship is left that cannot be hit.
  manager->Update();
  EXPECT_EQ(Ship(), nullptr);
  EXPECT_EQ(manager->respawnTimer, 0);
  EXPECT_EQ(TheGame->liveShips, 0);
  EXPECT_TRUE(Find<PlayerShip>().empty());

  for (Probe* p : filler) p->dead = true;
  // The retry uses the ordinary respawn count: 30 steps without a ship, then the ship in the 31st.
  // It arrives with the 130 ticks and the wave of a replacement although no earlier ship has died.
  for (int i = 0; i < 30; ++i) TheGame->StepWorld();
  EXPECT_EQ(Ship(), nullptr);
  TheGame->StepWorld();
  ASSERT_NE(Ship(), nullptr);
  EXPECT_EQ(Ship()->invulnerableTicks, 130);
  EXPECT_EQ(Find<Blast>().size(), 1u);
  EXPECT_EQ(Find<PlayerHitbox>().size(), 1u);
  EXPECT_EQ(TheGame->liveShips, 1);
}

TEST_F(ManagerWorld, HitboxWithoutAShipRemovesItself) {
  PlayerHitbox* box = new PlayerHitbox(nullptr);
  ASSERT_NE(box, nullptr);
  world().MergePending();
  // The box marks itself dead in its first step, and the object still exists at the end of that
  // step, so the mark can be read.
  TheGame->StepWorld();
  EXPECT_TRUE(box->dead);
}

// ---- HUD ------------------------------------------------------------------

TEST_F(ManagerWorld, HudShowsPodsRegrowthAndCappedLives) {
  struct Case {
    const char* name;
    int missingPods;
    i32 regrowTimer;
    i32 lives;
    i32 multiplier;
    i32 icons;
    bool bar;
    i32 barWidth;
    const char* livesText;  // null: not shown
  };
  // Icons are three less the missing pods, and the bar shows while the timer is not 0. Lives are
  // capped at 99 and hidden below 0. The literals are split after \x80 because a hex escape takes
  // in every hex digit that follows, so a digit written directly behind it would become part of
  // the escape.
  const Case cases[] = {
      {"full set", 0, 0, 2, 1, 3, false, 0,
       "\x80"
       "2"},
      {"one pod, half way", 2, 75, 2, 1, 1, true, 11,
       "\x80"
       "2"},
      {"two pods, about to regrow", 1, 149, 5, 9, 2, true, 22,
       "\x80"
       "5"},
      {"missing but not counting", 1, 0, 5, 1, 2, false, 0,
       "\x80"
       "5"},
      {"many lives", 0, 0, 150, 1, 3, false, 0,
       "\x80"
       "99"},
      {"game over", 0, 0, -1, 1, 3, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(ShowHudOf(c.missingPods, c.regrowTimer, c.lives, c.multiplier), nullptr);
    const HudLook look = manager->CurrentHud();
    EXPECT_EQ(look.score, 1234);
    char multiplier[16];
    std::snprintf(multiplier, sizeof multiplier, "\x80%d", c.multiplier);
    EXPECT_STREQ(look.multiplierText, multiplier);
    EXPECT_EQ(look.podIcons, c.icons);
    EXPECT_EQ(look.regrowBar, c.bar);
    EXPECT_EQ(look.regrowBarWidth, c.barWidth);
    EXPECT_EQ(look.showLives, c.livesText != nullptr);
    if (c.livesText != nullptr) {
      EXPECT_STREQ(look.livesText, c.livesText);
    }
  }
}

TEST_F(ManagerWorld, HudDrawsScoreMultiplierPodsRegrowthBarAndLives) {
  DrawRecorder drawn;
  auto hud = [](int frame, int x) { return DrawnFrame(FontSprites, frame, Vec2(f32(x), 232)); };
  const DrawCall pod1 = hud(104, 64), pod2 = hud(104, 56), pod3 = hud(104, 48);
  // The three bar pieces stand 8 apart, to the right of the first pod at 64. The fill is stretched
  // from 72 to 72 plus the bar width, so 83 for a width of 11 and 94 for 22.
  const DrawCall barLeft = hud(105, 72), barMiddle = hud(106, 80), barRight = hud(107, 88);
  const DrawCall livesIcon = DrawnText(0, 230, "\x81", 0xffffff);
  // The multiplication sign, then the number.
  auto times = [](const char* n) { return std::string("\x80") + n; };
  auto multiplier = [&](const char* n) { return DrawnText(97, 0, times(n), 0xffff80); };
  auto lives = [&](const char* n) { return DrawnText(6, 230, times(n), 0xfff0e0); };
  struct Case {
    const char* name;
    bool ship;
    int missingPods;
    i32 regrowTimer;
    bool fillImage;  // frame 109 has a texture
    i32 lives;
    i32 multiplier;
    std::vector<DrawCall> calls;  // after the score
  };
  // The calls are listed in drawing order. Zero lives are still drawn, and only a negative count
  // leaves out both the icon and the number.
  const Case cases[] = {
      {"full set", true, 0, 0, true, 2, 1, {multiplier("1"), pod1, pod2, pod3, livesIcon, lives("2")}},
      {"one pod, half way",
       true,
       2,
       75,
       true,
       2,
       7,
       {multiplier("7"), pod1, barLeft, barMiddle, barRight, DrawnStretch(FontSprites, 109, 72, 232, 83, 240),
        livesIcon, lives("2")}},
      {"two pods, about to regrow",
       true,
       1,
       149,
       true,
       0,
       12,
       {multiplier("12"), pod1, pod2, barLeft, barMiddle, barRight, DrawnStretch(FontSprites, 109, 72, 232, 94, 240),
        livesIcon, lives("0")}},
      {"missing but not counting", true, 1, 0, true, 2, 1, {multiplier("1"), pod1, pod2, livesIcon, lives("2")}},
      {"bar without its fill image",
       true,
       2,
       75,
       false,
       2,
       1,
       {multiplier("1"), pod1, barLeft, barMiddle, barRight, livesIcon, lives("2")}},
      {"lives shown up to 99", true, 0, 0, true, 150, 1, {multiplier("1"), pod1, pod2, pod3, livesIcon, lives("99")}},
      {"game over", true, 0, 0, true, -1, 1, {multiplier("1"), pod1, pod2, pod3}},
      {"no ship", false, 0, 0, true, 1, 1, {multiplier("1"), livesIcon, lives("1")}},
  };
  // The sprite table is shared, so the texture taken away for one case is kept here and put back
  // after the loop.
  SpriteFrame& fill = FontSprites[109];
  PixelTexture* const fillTexture = fill.texture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(ShowHudOf(c.missingPods, c.regrowTimer, c.lives, c.multiplier), nullptr);
    // The HUD follows the manager's own reference, so clearing it is enough to draw as if there
    // were no ship.
    if (!c.ship) manager->ship = nullptr;
    fill.texture = c.fillImage ? fillTexture : nullptr;
    manager->Draw(0.5f);
    std::vector<DrawCall> expected = {DrawnScore(1, 1, 1234, false)};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(drawn.Take(), expected);
  }
  fill.texture = fillTexture;
}

TEST_F(ManagerWorld, HudWithoutAShipShowsNoPods) {
  StartPlayer();
  HitShipNextTick();
  // D + 50 is the first tick on which the manager has no ship.
  Ticks(50);
  ASSERT_EQ(Ship(), nullptr);
  const HudLook look = manager->CurrentHud();
  EXPECT_EQ(look.podIcons, 0);
  EXPECT_FALSE(look.regrowBar);
}

TEST_F(ManagerWorld, HudGeometry) {
  EXPECT_EQ(PlayerManager::PodIconX(0), 64);
  EXPECT_EQ(PlayerManager::PodIconX(1), 56);
  EXPECT_EQ(PlayerManager::PodIconX(2), 48);
  // The bar has no width yet after one tick of regrowth, and reaches 22 on the last tick before
  // the pod returns.
  EXPECT_EQ(PlayerManager::RegrowBarWidth(1), 0);
  EXPECT_EQ(PlayerManager::RegrowBarWidth(75), 11);
  EXPECT_EQ(PlayerManager::RegrowBarWidth(149), 22);
}

}  // namespace
