#pragma once
#include "enemies/base/enemy.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// A level-2 tank: drives in, holds its screen position (crawling against
// the scrolling ground) while it fires a burst and two aimed sweeps, rides
// with the ground a while and drives off the bottom. No shape and a still
// age until it is on screen. 20 hit points, gem value 5; leaves a wreck.
class Tank : public Enemy {
 public:
  explicit Tank(const Vec2* position);
  explicit Tank(const Vec2& position) : Tank(&position) {}

  void Think() override;
  void Draw(float t) override;
  // The wreck, then the usual kill.
  void Die(int kind) override;

  f32 aim = 0;  // at the ship, taken at the start of each sweep
};

constexpr f32 TankEntryLine = -14.0f;
constexpr i32 TankBurstAge = 102;
// Sweeps start at these ages; five single shots 5 ticks apart each.
constexpr i32 TankFirstSweepAge = 150;
constexpr i32 TankSecondSweepAge = 250;
