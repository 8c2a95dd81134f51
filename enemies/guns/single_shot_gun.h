#pragma once
#include "enemies/guns/gun.h"

// One shot straight down at the start of the window; in hard mode a pair
// beside it.
class SingleShotGun : public Gun {
 public:
  void Fire(const Vec2* muzzle, i32 t) override;
};
