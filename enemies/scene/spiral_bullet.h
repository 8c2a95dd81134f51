#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

// An enemy bullet circling a centre that drifts away from where it was
// fired. The radius opens over the first SpiralGrowTicks ticks and the
// drift ramps up over the same span. The Bullet velocity is not used.
class SpiralBullet : public Bullet {
 public:
  // Centred on `position` with radius 0; the creator sets the rest.
  SpiralBullet(const BulletType* type, const Vec2* position, float heading);
  SpiralBullet(const BulletType* type, const Vec2& position, float heading)
      : SpiralBullet(type, &position, heading) {}

  void Update() override;

  Vec2 centreVelocity;     // drift per tick once fully ramped
  f32 radiusGrowth = 0.0f;  // total radius gained over the growth span
  f32 spin = 0.0f;          // radians added to the heading per tick
  Vec2 centre;
  f32 radius = 0.0f;
  // Ticks lived: Bullet::age, counted by Update.
};

constexpr i32 SpiralGrowTicks = 20;
