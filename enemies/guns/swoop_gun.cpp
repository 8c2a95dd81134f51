#include "enemies/guns/swoop_gun.h"

#include "enemies/guns/bullet_patterns.h"
#include "enemies/guns/delayed_bullet.h"
#include "engine/core/angle.h"
#include "world/core/game.h"

namespace {

constexpr i32 kWindowTicks = 100;
constexpr i32 kAimedTick = 20;
// The downward shots come in two groups of 32 ticks, in the first half of
// the window only.
constexpr i32 kDownwardTicks = 50;
constexpr i32 kGroupTicks = 32;

}  // namespace

void SwoopGun::Fire(const Vec2* muzzle, i32 t) {
  const i32 m = t % kWindowTicks;
  if (m == kAimedTick) {
    lastAim = AimFrom(muzzle);
    new DelayedBullet(BulletTypes[10], muzzle, lastAim);
    return;
  }
  if (m >= kDownwardTicks) return;
  const bool hard = HardMode();
  const i32 g = m % kGroupTicks;
  if (g == 0) {
    new DelayedBullet(BulletTypes[9], muzzle, kPi);
  } else if (g == 5 || (hard && g == 10)) {
    new DelayedBullet(BulletTypes[10], muzzle, kPi);
  }
}
