#include "enemies/guns/spread_gun.h"

#include "enemies/guns/delayed_bullet.h"
#include "engine/core/angle.h"
#include "world/core/game.h"

namespace {

constexpr i32 kWindowTicks = 100;
constexpr i32 kGroupTicks = 32;
constexpr i32 kGroups = 2;
constexpr f32 kCentreX = 160.0f;
constexpr i32 kFanHalf = 3;  // bullets either side of straight down
constexpr f32 kFanStep = 0.4f;

}  // namespace

void SpreadGun::Fire(const Vec2* muzzle, i32 t) {
  const i32 m = t % kWindowTicks;
  if (m >= kGroups * kGroupTicks) return;
  const i32 k = m % kGroupTicks;
  if (k != 0 && k != 5 && k != 10) return;
  // The centre plane takes the first group, the others the second, so a
  // row of spreaders alternates.
  const i32 skipped = muzzle->x == kCentreX ? 1 : 0;
  const bool hard = HardMode();
  if (!hard && m / kGroupTicks == skipped) return;
  const BulletType* type = BulletTypes[k == 0 ? 9 : 10];
  for (i32 i = -kFanHalf; i <= kFanHalf; ++i) new DelayedBullet(type, muzzle, kPi + kFanStep * f32(i));
}
