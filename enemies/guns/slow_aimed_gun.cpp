/*
 * Each shot is aimed at its own tick, so a volley follows the player as the ship moves.
 */
#include "enemies/guns/slow_aimed_gun.h"

#include "enemies/guns/bullet_patterns.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"

void SlowAimedGun::Fire(const Vec2* muzzle, i32 t) {
  const bool hard = HardMode();
  if (t == 0 || t == 20 || (hard && (t == 40 || t == 60))) new Bullet(BulletTypes[8], muzzle, AimFrom(muzzle));
}
