#pragma once
#include "enemies/base/enemy.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// A spinning gun that never moves: every 20 ticks two mirrored fans of
// three, turning a full circle every 512 ticks. 50 hit points, gem value 3.
class RotorEnemy : public Enemy {
 public:
  explicit RotorEnemy(const Vec2* position);
  explicit RotorEnemy(const Vec2& position) : RotorEnemy(&position) {}

  void Think() override;
  void Draw(float t) override;

  // The fans' angle (unwrapped) at `age`.
  static f32 FanAngle(i32 age);
};

constexpr i32 RotorVolleyTicks = 20;
constexpr i32 RotorTurnTicks = 512;
