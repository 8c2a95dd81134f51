#pragma once
#include "enemies/base/enemy.h"
#include "engine/core/angle.h"
#include "engine/core/types.h"
#include "engine/core/weak_ref.h"

class ArmBoss;

// One of the arm boss's three arms: it travels a flat ellipse round the
// body, growing out over 100 ticks, and once fully out fires pairs of
// opposite bullets. Shot down, it costs its boss 100 hit points.
class BossArm : public Enemy {
 public:
  static constexpr i32 kHitPoints = 150;
  static constexpr i32 kGuardTicks = 20;
  static constexpr i32 kBossDamage = 100;
  static constexpr f32 kSpriteScale = 0.75f;

  // At the boss's centre; `bossAge` puts it on the part of the ellipse
  // that slot `index` holds at that age.
  BossArm(ArmBoss* boss, i32 bossAge, i32 index);
  ~BossArm() override;

  void Draw(float t) override;
  // Ignored while guarded; the hit that destroys the arm takes 100 from a
  // boss that still has hit points.
  void TakeDamage(int amount, int kind) override;
  void Think() override;

  WeakRef<ArmBoss> boss;
  Angle orbit;                   // its place on the ellipse
  i32 guardTicks = kGuardTicks;  // hits are ignored until this is 0
  f32 extension = 0.0f;          // 0..1, the part of the ellipse's size reached
};
