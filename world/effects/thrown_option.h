#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

struct SpriteFrame;

// An option pod in flight after a throw: eases out from start to target in
// n + 1 updates (n = distance / 10, 1..20) and bursts on the next: a bomb
// flash, gems within 64 pixels home in as kind 1, enemies within 24 take
// 200 of kind 1. Group 4, ThrownOptionShape, draw order 19000.
class ThrownOption : public GameObject {
 public:
  ThrownOption(const Vec2& start, const Vec2& target);

  void Update() override;
  void Draw(float t) override;
  static const SpriteFrame* Frame();
  // Updates of flight before the landing one.
  i32 FlightTicks() const;

  Vec2 start;
  Vec2 target;
  i32 age = 0;
};

constexpr f32 ThrownOptionGemReach = 64.0f;
constexpr i32 ThrownOptionDamage = 200;
