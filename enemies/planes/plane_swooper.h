#pragma once
#include "enemies/base/path_enemy.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"

// The level-2 swooping gunship: drops in from `start`, fires, glides, fires
// again and climbs away. 60 hit points, gem value 5; bursts into debris.
class PlaneSwooper : public PathEnemy {
 public:
  explicit PlaneSwooper(const Vec2* start);
  explicit PlaneSwooper(const Vec2& start) : PlaneSwooper(&start) {}

  void Draw(float t) override;
  void Die(int kind) override;
  // Plane1Sprites frame 1, frame 2 while the hit flash runs.
  virtual const SpriteFrame* Frame() const;
};

// SwoopMover settings of every swooper.
constexpr f32 PlaneSwooperSpeed = 0.5f;
constexpr f32 PlaneSwooperStopY = 50.0f;
