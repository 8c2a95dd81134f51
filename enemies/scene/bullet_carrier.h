#pragma once
#include <type_traits>

#include "enemies/base/enemy.h"
#include "enemies/scene/carried_bullet.h"
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"

// One bullet a carrier holds, at a polar place relative to the carrier's
// heading. The radius is never negative.
struct CarriedBulletRecord {
  WeakRef<CarriedBullet> bullet;  // reads null once the bullet is gone
  f32 radius = 0.0f;
  f32 angle = 0.0f;
};

// The records hold WeakRefs: the array relinks each one as it grows.
template <>
struct IsWeakRefHolding<CarriedBulletRecord> : std::true_type {};

// An enemy drifting at a constant velocity and turning at a constant spin,
// carrying a rigid set of bullets round with it. When killed, the bullets
// moving fast enough fly off along their circle's tangent; the rest vanish.
// With |mode| 2 it also fires aimed shots.
class BulletCarrier : public Enemy {
 public:
  explicit BulletCarrier(const Vec2* pos);
  explicit BulletCarrier(const Vec2& pos) : BulletCarrier(&pos) {}
  // Removes the carried bullets still alive.
  ~BulletCarrier() override;

  void Draw(float t) override;
  void Die(int kind) override;
  void Think() override;

  // One CarriedBullet at radius and angle (relative to the heading); a
  // negative radius lands on the opposite side.
  void AddCarriedBullet(float radius, float angle);

  Array<CarriedBulletRecord> records;
  Vec2 velocity;   // per tick
  f32 spin = 0.0f;  // heading change per tick
  i32 mode = 0;     // sign: the scene's spin direction; |mode| 2 fires
};

// Carried bullets slower than this vanish with their carrier.
constexpr f32 CarrierReleaseSpeed = 0.8f;
