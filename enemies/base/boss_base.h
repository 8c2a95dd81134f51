#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"
#include "enemies/base/enemy.h"
#include "enemies/base/health_bar.h"

// Base of every boss: reseeds the generator when built, shows a HealthBar,
// caps a thrown option's damage, turns every enemy bullet into gems when
// the hit points run out, and ends the level when it dies (at its next
// update after that).
class BossBase : public Enemy {
 public:
  // hitPoints 1000 until the boss sets its own; reseeds (ReseedRandom).
  explicit BossBase(const Vec2& pos);
  explicit BossBase(const Vec2* pos) : BossBase(*pos) {}
  ~BossBase() override;

  // DieIfEmptied, ShowHealthBar, then the steps of Enemy::Update.
  void Update() override;
  // Flash as any enemy; a thrown option takes exactly 90. The hit that
  // empties the boss turns every enemy bullet into gems; the death itself
  // waits for the next update.
  void TakeDamage(int amount, int kind) override;
  // LevelComplete, 500 points, sound, big explosion; no gems, dead flag
  // left to the caller.
  void Die(int kind) override;

  // Every boss constructor calls this, also those that do not use
  // BossBase's: SeedRandom (syncSeed), then syncSeed = Random ().
  static void ReseedRandom();

  // The first two steps of Update, for bosses with their own update.
  // At 0 hit points: Die (0) through the slot and the dead flag; true when
  // that happened, and the update does nothing else this tick.
  bool DieIfEmptied();
  // A bar at the standard place when the boss has none (first update, or
  // the bar got lost).
  void ShowHealthBar();

  WeakRef<HealthBar> healthBar;
};

constexpr i32 kBossHitPoints = 1000;
constexpr i32 kThrownOptionBossDamage = 90;
constexpr i32 kBossKillScore = 500;
