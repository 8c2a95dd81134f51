#pragma once
#include "engine/core/types.h"
#include "engine/core/weak_ref.h"
#include "world/core/game_object.h"

class PlayerShip;

// What the HUD shows, worked out apart from the drawing.
struct HudLook {
  i64 score = 0;
  char multiplierText[16] = {};  // "\x80" and the multiplier
  i32 podIcons = 0;              // live pods of the ship; 0 without a ship
  bool regrowBar = false;        // a pod is missing and regrowing
  i32 regrowBarWidth = 0;        // pixels of the bar's fill
  bool showLives = false;        // not once the game is over
  char livesText[16] = {};       // "\x80" and the lives, at most 99
};

// The player of a level: makes the first ship with its hit box, a new one
// (invulnerable, behind a bullet-clearing wave) 30 ticks after each ship
// has gone while lives remain, ends a demo 50 states before its recording
// runs out, and draws the HUD. Draw order 60000.
class PlayerManager : public Controller {
 public:
  static constexpr i32 RespawnDelayTicks = 30;
  static constexpr i32 DemoEndMargin = 50;  // states of a demo left unplayed
  static constexpr i32 ClearingWaveRadius = 999;
  static constexpr i32 MaxShownLives = 99;

  // Clears the scripted input: every level starts under the player's control.
  PlayerManager();
  ~PlayerManager() override;

  void Update() override;
  // The HUD; t is not used.
  void Draw(float t) override;

  HudLook CurrentHud() const;
  // HUD geometry: x of the k-th pod icon (k from 0), and the fill width of
  // the regrowth bar for a regrowth count.
  static i32 PodIconX(int k);
  static i32 RegrowBarWidth(i32 regrowTimer);

  i32 respawnTimer = -1;  // -1 until the first ship; then ticks without a ship
  WeakRef<PlayerShip> ship;

 private:
  // A ship and its hit box; false (and nothing kept) when either could not
  // be made.
  bool SpawnShip(bool invulnerable);
};

// The manager of the level being played (the newest one made); null once it
// is gone. The tutorial's stage holds on to it.
PlayerManager* LevelPlayerManager();
