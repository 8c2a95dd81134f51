/*
 * Picks a fan by tick; five headings across 1.0 radian lie 0.25 apart, centred on kPi.
 */
#include "enemies/guns/fan_gun.h"

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"

void FanGun::Fire(const Vec2* muzzle, i32 t) {
  if (t == 0) FireSpread(BulletTypes[6], muzzle, kPi, 1.0f, 5, 1.0f);
  if (t == 20) FireSpread(BulletTypes[6], muzzle, kPi, 1.0f, 5, 0.9f);
}
