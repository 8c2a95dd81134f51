#pragma once
#include "enemies/guns/gun.h"

// Two five-way fans downward, 20 ticks apart, the second a little slower.
class FanGun : public Gun {
 public:
  void Fire(const Vec2* muzzle, i32 t) override;
};
