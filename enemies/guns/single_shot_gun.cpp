/*
 * Acts only at t = 0; the hard-mode pair flies 0.15 radians either side of the first shot, at
 * three-quarter speed.
 */
#include "enemies/guns/single_shot_gun.h"

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"

void SingleShotGun::Fire(const Vec2* muzzle, i32 t) {
  if (t != 0) return;
  new Bullet(BulletTypes[4], muzzle, kPi);
  if (HardMode()) FireSpread(BulletTypes[4], muzzle, kPi, 0.3f, 2, 0.75f);
}
