#pragma once
#include "enemies/guns/gun.h"
#include "engine/core/types.h"

// The swooper's gun, per 100-tick window m: delayed shots down at m = 0, 5,
// 32 and 37 (and 10, 42 in hard mode), and one at the player at m = 20.
class SwoopGun : public Gun {
 public:
  void Fire(const Vec2* muzzle, i32 t) override;

  f32 lastAim = 0;  // heading of the aimed shot
};
