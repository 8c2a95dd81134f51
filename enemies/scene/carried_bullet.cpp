#include "enemies/scene/carried_bullet.h"

#include "world/core/game_object.h"

CarriedBullet::CarriedBullet(const BulletType* bulletType, const Vec2* at, float heading)
    : Bullet(bulletType, at, heading) {
  order = DrawOrderBullet;
}

// Placed by its carrier every tick; left alone otherwise.
void CarriedBullet::Update() {}
