#pragma once
#include "enemies/base/path_enemy.h"
#include "engine/core/types.h"

class Gun;
class Mover;

// The tutorial's target: it looks like the medium plane and fires from its
// nose, but flies straight down a column and takes 12 hit points, so one
// thrown option kills it with its two fans of bullets still in the air.
class DemoPlane : public PathEnemy {
 public:
  static constexpr i32 FireDelay = 100;
  static constexpr f32 Speed = 0.8f;
  static constexpr f32 StartY = -16.0f;
  static constexpr f32 EndY = 272.0f;

  // Takes ownership of both, as PathEnemy does.
  DemoPlane(Mover* mover, Gun* gun);

  // A plane down the column x with its DemoGun; null when the world has no
  // room for it (nothing is then left behind).
  static DemoPlane* Create(f32 x);

  void Draw(float t) override;
  void Fire(int t) override;
};
