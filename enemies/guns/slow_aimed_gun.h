#pragma once
#include "enemies/guns/gun.h"

// Slow single shots at the player, 20 ticks apart: two, four in hard mode.
class SlowAimedGun : public Gun {
 public:
  void Fire(const Vec2* muzzle, i32 t) override;
};
