#pragma once
#include "enemies/guns/gun.h"

// The spreader's gun, per 100-tick window m: three seven-way fans of
// delayed bullets downward, at m = 0, 5, 10 for a plane at x 160 and at
// m = 32, 37, 42 for any other; both sets in hard mode.
class SpreadGun : public Gun {
 public:
  void Fire(const Vec2* muzzle, i32 t) override;
};
