/*
 * Keeps a level supplied with a player ship, closes a demo and draws the HUD. Update looks at the
 * demo's end first; after that it acts only while the weak reference to the ship is empty, with
 * respawnTimer choosing between the first ship, the wait and a replacement. Draw paints what
 * CurrentHud gathers from the game and the ship. TheGame must exist before a manager is made.
 */
#include "world/player/player_manager.h"

#include <cstdio>

#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/text.h"
#include "engine/graphics/view.h"
#include "world/core/game.h"
#include "world/core/replay.h"
#include "world/effects/blast.h"
#include "world/effects/screen_fade.h"
#include "world/player/player_hitbox.h"
#include "world/player/player_ship.h"

namespace {

// HUD layout, playfield pixels.
constexpr int kScoreX = 1;
constexpr int kScoreY = 1;
constexpr int kMultiplierX = 97;
constexpr int kMultiplierY = 0;
constexpr u32 kMultiplierColour = 0xffff80;
constexpr int kPodIconFrame = 104;
constexpr int kPodIconLeftX = 48;  // the third pod's icon; the first is rightmost
constexpr int kPodIconStep = 8;
constexpr int kHudBottomY = 232;
constexpr int kBarFrames[3] = {105, 106, 107};  // left end, middle, right end
constexpr int kBarX = 72;
constexpr int kBarPieceStep = 8;
constexpr int kBarFillFrame = 109;
constexpr int kBarFillBottomY = 240;
constexpr i32 kBarFullWidth = 23;  // reached as the pod regrows
constexpr int kLivesIconX = 0;
constexpr int kLivesX = 6;
constexpr int kLivesY = 230;
constexpr u32 kLivesIconColour = 0xffffff;
constexpr u32 kLivesColour = 0xfff0e0;

void DrawHudFrame(int index, int x, int y) {
  const SpriteFrame* frame = FrameAt(FontSprites, index);
  if (frame != nullptr) frame->DrawPlain(Vec2(f32(x), f32(y)), 0.0f, 1.0f);
}

}  // namespace

namespace {
WeakRef<PlayerManager> NewestManager;
}  // namespace

PlayerManager* LevelPlayerManager() { return NewestManager.Get(); }

PlayerManager::PlayerManager() {
  order = DrawOrderController;
  NewestManager = this;
  // LevelComplete sets scriptedInput and does not clear it when it goes, so a ship would otherwise
  // go on ignoring the player's controls.
  TheGame->scriptedInput = 0;
  TheGame->scriptedButtons = 0;
  TheGame->scriptedStick = Vec2(0, 0);
}

PlayerManager::~PlayerManager() { ship = nullptr; }

bool PlayerManager::SpawnShip(bool invulnerable) {
  PlayerShip* newShip = new PlayerShip(invulnerable);
  PlayerHitbox* hitbox = new PlayerHitbox(newShip);
  // Both are checked together because either can fail alone. A hit box made without a ship needs
  // no clean-up here: it marks itself dead on its first update.
  if (newShip == nullptr || hitbox == nullptr) {
    // A ship nothing can hit would be worse than none: try again later.
    if (newShip != nullptr) newShip->Withdraw();
    return false;
  }
  ship = newShip;
  return true;
}

void PlayerManager::Update() {
  Game& game = *TheGame;
  if (game.demoPlaying && (ReplayCursor < 0 || ReplayCursor > ReplayBuffer.count - DemoEndMargin)) {
    // Frozen, the world no longer updates this manager: this runs once.
    game.frozen = 1;
    CreateFadeOut(CommandMainMenu);
    return;
  }
  // A ship playing out its death still counts, so the respawn wait starts only once the object is
  // gone.
  if (ship != nullptr) return;

  if (respawnTimer == -1) {
    // The result can be ignored: if this fails, the timer at 0 leads into the normal respawn path,
    // which tries again after the delay, then with an invulnerable ship.
    SpawnShip(false);
    respawnTimer = 0;
  } else if (respawnTimer < RespawnDelayTicks) {
    ++respawnTimer;
  } else if (game.lives < 0) {
    // Game over; a demo ends through the check above next tick.
    if (game.demoPlaying) ReplayCursor = -1;
  } else {
    if (SpawnShip(true)) new Blast(ship->position, ClearingWaveRadius, 0);
    respawnTimer = 0;
  }
}

// Icons fill from the right: k of 0, 1 and 2 gives x 64, 56 and 48.
i32 PlayerManager::PodIconX(int k) { return kPodIconLeftX + (2 - k) * kPodIconStep; }

i32 PlayerManager::RegrowBarWidth(i32 regrowTimer) {
  // Multiplying before the integer division matters: the other way round the width would stay 0
  // until the timer reached OptionRegrowTicks.
  return regrowTimer * kBarFullWidth / PlayerShip::OptionRegrowTicks;
}

HudLook PlayerManager::CurrentHud() const {
  const Game& game = *TheGame;
  HudLook look;
  look.score = game.score;
  std::snprintf(look.multiplierText, sizeof look.multiplierText, "\x80%d", game.multiplier);
  const PlayerShip* current = ship.Get();
  if (current != nullptr) {
    look.podIcons = current->LiveOptionCount();
    look.regrowBar = look.podIcons < PlayerShip::OptionSlots && current->optionRegrowTimer > 0;
    if (look.regrowBar) look.regrowBarWidth = RegrowBarWidth(current->optionRegrowTimer);
  }
  look.showLives = game.lives >= 0;
  if (look.showLives) {
    // Only the text is capped: with 120 lives the HUD shows 99 and the game keeps 120.
    const i32 shown = game.lives < MaxShownLives ? game.lives : MaxShownLives;
    std::snprintf(look.livesText, sizeof look.livesText, "\x80%d", shown);
  }
  return look;
}

void PlayerManager::Draw(float) {
  const HudLook look = CurrentHud();
  DrawScore(kScoreX, kScoreY, u64(look.score), false);
  DrawText(kMultiplierX, kMultiplierY, look.multiplierText, kMultiplierColour);
  for (int k = 0; k < look.podIcons; ++k) DrawHudFrame(kPodIconFrame, PodIconX(k), kHudBottomY);
  if (look.regrowBar) {
    for (int i = 0; i < 3; ++i) DrawHudFrame(kBarFrames[i], kBarX + i * kBarPieceStep, kHudBottomY);
    const SpriteFrame* fill = FrameAt(FontSprites, kBarFillFrame);
    if (fill != nullptr) {
      SetRenderState(Texture);
      SetColour(1.0f, 1.0f, 1.0f, 1.0f);
      // Drawn after the frame pieces, so it lies over them; a full bar runs from x 72 to 95.
      DrawFrameStretched(*fill, f32(kBarX), f32(kHudBottomY), f32(kBarX + look.regrowBarWidth), f32(kBarFillBottomY));
    }
  }
  if (look.showLives) {
    DrawText(kLivesIconX, kLivesY, "\x81", kLivesIconColour);
    DrawText(kLivesX, kLivesY, look.livesText, kLivesColour);
  }
}
