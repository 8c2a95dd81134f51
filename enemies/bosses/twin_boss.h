#pragma once
#include "enemies/base/boss_base.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"

struct BulletType;

// One of two linked bosses built together at the upper left and right,
// each with its own half-width health bar. While both live they fire ring
// volleys, and once their combined hit points drop below 750 they spray
// random bullets. The first one destroyed scores and is gone; the survivor
// flies to the top centre and fires denser rings and aimed triples, and
// its destruction ends the level. Built in pairs by the boss table.
class TwinBoss : public BossBase {
 public:
  static constexpr i32 kHitPoints = 500;
  static constexpr i32 kSprayBelow = 750;  // the pair's combined hit points
  static constexpr i32 kKillScore = 250;
  static constexpr f32 kSurvivorX = 160.0f;
  static constexpr f32 kSurvivorY = 50.0f;

  // Reseeds the generator like every boss. The caller links the first
  // twin to the second once the second exists.
  TwinBoss(const Vec2& pos, TwinBoss* partner);
  ~TwinBoss() override;

  // Death check, the twin's own bar on its first tick, then the Enemy steps.
  void Update() override;
  void Draw(float t) override;
  // The boss rules of damage. The hit that empties a twin turns the
  // bullets to gems and makes the partner forget it, or, when it has no
  // partner left, ends the level.
  void TakeDamage(int amount, int kind) override;
  // Score, sound and explosion; the level goes on and the dead flag is
  // the update's.
  void Die(int kind) override;
  void Think() override;

  // The hit flash, then (for a twin not yet emptied) the hit points. True
  // when this hit took the last of them. bossRule caps a thrown option's
  // hit at 90.
  bool ApplyDamage(int amount, int kind, bool bossRule);

  i32 sprayStarted = 0;       // set when the combined hit points first fall below 750
  WeakRef<TwinBoss> partner;  // empty once the other is emptied or gone

 private:
  void FireWithPartner(const TwinBoss& other);
  void FireAlone();
  // One volley into three of nine 40-degree sectors, chosen by k; places
  // are the bullets' positions in a sector, in thirtieths of its width.
  void FireSectors(const BulletType* type, i32 k, const i32* places, int count, f32 speed);
};
