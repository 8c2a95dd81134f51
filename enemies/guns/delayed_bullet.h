#pragma once
#include "engine/core/types.h"
#include "world/effects/bullet.h"

// A bullet that flashes at the muzzle for its first ticks before it flies.
// It is an enemy bullet with its type's shape from the start, so it can
// hit the ship while it waits.
class DelayedBullet : public Bullet {
 public:
  using Bullet::Bullet;

  void Update() override;
  void Draw(float t) override;

  // Ticks it stands still at the muzzle.
  static constexpr i32 WaitTicks = 6;
};
