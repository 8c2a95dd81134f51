#pragma once
#include "enemies/base/boss_base.h"
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"
#include "world/core/collision.h"

class ArmPairSegment;

// A body with three mirrored pairs of arm segments, each with a hit box of
// its own that passes its hits on to the body. It sinks to y 46, fires
// nothing, and every 100 ticks of its age jumps its arms between a folded
// and a spread pose. A smart bomb counts once per tick however many parts
// it covers. Created by the stage director; the creator keeps no pointer.
class ArmPairBoss : public BossBase {
 public:
  static constexpr f32 kStartX = 160.0f;
  static constexpr f32 kStartY = -42.0f;  // above the visible area
  static constexpr f32 kRestY = 46.0f;
  static constexpr i32 kHitPoints = 1200;
  static constexpr int kSegmentCount = 6;
  static constexpr i32 kPoseTicks = 100;

  // At (160, -42) with its segments (a segment that cannot be made leaves
  // its slot empty), placed by one think; reseeds the generator.
  ArmPairBoss();
  ~ArmPairBoss() override;

  void Draw(float t) override;
  // A smart bomb's hit is counted only when none was counted since the
  // boss's last tick; then the BossBase rules.
  void TakeDamage(int amount, int kind) override;
  // The segments go with explosions of their own, then the BossBase death.
  void Die(int kind) override;
  // Clears the bomb lockout, sinks, and runs and places the segments.
  void Think() override;

  // The offset of every segment this tick: folded while (age div 100) is
  // even, else spread.
  bool Folded() const { return (age / kPoseTicks) % 2 == 0; }

  CollisionShape hitShape;  // the object's shape points here
  // Slot i: pair i div 2, the right side when i is even.
  Array<WeakRef<ArmPairSegment>> segments;
  i32 bombLockout = 0;  // non-zero: a bomb hit counted since the last tick
};
