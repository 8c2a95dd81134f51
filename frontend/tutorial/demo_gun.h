#pragma once
#include "enemies/guns/gun.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// The target plane's gun: two fans of seven straight down, the second a
// little slower, so a thrown option has plenty of bullets to turn to gems.
class DemoGun : public Gun {
 public:
  static constexpr int FanBullets = 7;
  static constexpr i32 SecondFanTick = 20;

  void Fire(const Vec2* muzzle, i32 t) override;
};
