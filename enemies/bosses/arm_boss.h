#pragma once
#include "enemies/base/boss_base.h"
#include "enemies/bosses/boss_arm.h"
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"

// A still body with three arms that circle it on a flat ellipse. Every arm
// shot down costs it 100 hit points and grows again as soon as the old one
// has left the world. Built with its arms by the boss table; the builder
// keeps no pointer.
class ArmBoss : public BossBase {
 public:
  static constexpr f32 kStartX = 160.0f;
  static constexpr f32 kStartY = 40.0f;
  static constexpr i32 kHitPoints = 600;
  static constexpr i32 kArmCount = 3;
  static constexpr f32 kSpriteScale = 1.5f;

  // Three empty arm slots; the builder grows the arms.
  explicit ArmBoss(const Vec2& pos);
  ~ArmBoss() override;

  void Draw(float t) override;
  // Refills empty arm slots, then keeps to its height.
  void Think() override;

  // A new arm in slot `index` when it is empty; it stays empty when the
  // world has no room, until the next refill.
  void GrowArm(i32 index);

  Array<WeakRef<BossArm>> arms;
};
