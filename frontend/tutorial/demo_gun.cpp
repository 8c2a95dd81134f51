/*
 * Fires one fan at tick 0 and one at tick 20, and nothing at other ticks. It keeps no state, so a
 * caller that skips or repeats either tick loses or repeats that fan.
 */
#include "frontend/tutorial/demo_gun.h"

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "world/effects/bullet_type.h"

namespace {

constexpr int kBulletType = 4;
constexpr f32 kFanWidth = 1.0f;
constexpr f32 kSecondFanSpeed = 0.9f;

}  // namespace

void DemoGun::Fire(const Vec2* muzzle, i32 t) {
  if (t == 0) {
    FireSpread(BulletTypes[kBulletType], muzzle, Angle(kPi), kFanWidth, FanBullets, 1.0f);
  } else if (t == SecondFanTick) {
    FireSpread(BulletTypes[kBulletType], muzzle, Angle(kPi), kFanWidth, FanBullets, kSecondFanSpeed);
  }
}
