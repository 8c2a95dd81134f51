#pragma once
#include "engine/core/angle.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"
#include "world/core/game_object.h"
#include "world/core/replay.h"

class CrossHair;
class FloatingText;
class ShipOption;
struct SpriteFrame;

// The player's ship: group 3 with PlayerShape, draw order 20000. Each tick
// it takes one ControlState (while alive), drives its three option pods,
// fires, moves, collects gems and runs the bomb button: a press takes a
// pod, a quick release spends the rest in a smart bomb, a long hold aims
// and throws the taken pod (player_ship_bomb.cpp). Its PlayerHitbox decides
// whether it is hit. Dying takes 50 ticks, then the ship removes itself.
class PlayerShip : public GameObject {
 public:
  static constexpr int OptionSlots = 3;
  static constexpr i32 RespawnInvulnerableTicks = 130;
  static constexpr i32 DeathTicks = 50;
  static constexpr i32 SmartBombAimTicks = 10;  // a release at or below this aim value bombs
  static constexpr i32 OptionRegrowTicks = 150;

  // At (160, 200) with three pods on it; invulnerable: a respawned ship.
  explicit PlayerShip(bool invulnerable);
  ~PlayerShip() override;

  void Update() override;
  void Draw(float t) override;
  // The ShipSprites frame Draw shows now: -1 none (dying or blinking), 5
  // in the smart-bomb window of an aim, else 0.
  i32 ShownFrame() const;

  // The live ship's part of a tick, with the input Update fetched.
  void Control(const ControlState* input);
  // One volley of the three-step pattern; none while aiming.
  void Fire();
  // Magnet and pick-up; `all`: the dying ship, which only takes the gems
  // already homing, silently.
  void CollectGems(bool all);
  // The chain text stays where it is and expires; the next gem starts a
  // new chain.
  void ReleaseChainText();
  // Hit by an enemy bullet while alive, vulnerable and not aiming.
  void Die();
  // An enemy bullet touches the ship's own shape.
  bool IsHit();

  // The bomb button, aiming, the throw and the regrowth of missing pods;
  // from Control, after the input went into the sync seed.
  void UpdateBombAndThrow(bool bomb, Vec2 stick);
  // Spends every live pod (plus the one the press took) in a blast;
  // automatic: fired by a hit while aiming, and announced "AUTO-BOMB".
  void SmartBomb(bool automatic);
  // The orbit angle for a regrown pod: opposite a lone pod, between two.
  Angle FindOptionGap();

  // The pod of a slot when it is live (set and not dead), else null.
  ShipOption* LiveOption(int slotIndex) const;
  int LiveOptionCount() const;

  // A ship its manager cannot keep (no hit box could be made): it and its
  // pods leave the world at once, and it no longer counts as a live ship.
  void Withdraw();

  i32 invulnerableTicks = 0;
  i32 deathTicks = 0;  // 0 while alive, then 1..50
  i32 fireCounter = 0;
  i32 volleyStep = 0;
  bool prevFire = false;
  i32 aimTicks = 0;  // 0 not aiming, else 1 + aiming ticks run
  // 1 at creation: a button held as the ship appears is not a press.
  i32 prevBomb = 1;
  WeakRef<ShipOption> options[OptionSlots];
  Vec2 crossHairPos;
  WeakRef<CrossHair> crossHair;
  i32 optionRegrowTimer = 0;
  WeakRef<FloatingText> chainText;
  i32 chainSum = 0;
};

// Plays the ship's sound effects; PlaySound unless a test listens in.
extern void (*ShipSoundPlayer)(int id, int volume);
