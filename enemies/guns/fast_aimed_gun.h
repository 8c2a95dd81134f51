#pragma once
#include "enemies/guns/gun.h"

// One fast shot at the player; a second 15 ticks later in hard mode.
class FastAimedGun : public Gun {
 public:
  void Fire(const Vec2* muzzle, i32 t) override;
};
