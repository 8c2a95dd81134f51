/*
 * Takes a fresh aim for each shot; with one bullet the 0.6 width changes nothing.
 */
#include "enemies/guns/fast_aimed_gun.h"

#include "enemies/guns/bullet_patterns.h"
#include "world/core/game.h"

void FastAimedGun::Fire(const Vec2* muzzle, i32 t) {
  const bool hard = HardMode();
  if (t == 0 || (hard && t == 15)) FireSpread(BulletTypes[4], muzzle, AimFrom(muzzle), 0.6f, 1, 1.0f);
}
