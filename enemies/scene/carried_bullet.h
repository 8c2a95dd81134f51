#pragma once
#include "engine/core/vec2.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

// An enemy bullet held in place by a BulletCarrier: it never moves or
// culls itself, its carrier places it every tick. Drawn at the plain
// bullet order, whatever its type's offset.
class CarriedBullet : public Bullet {
 public:
  CarriedBullet(const BulletType* type, const Vec2* position, float heading);
  CarriedBullet(const BulletType* type, const Vec2& position, float heading)
      : CarriedBullet(type, &position, heading) {}

  void Update() override;
};
