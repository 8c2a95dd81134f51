#pragma once
#include "enemies/base/path_enemy.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"

// The level-2 dive bomber: curves from p0 through p1 to p2, where it is
// gone, firing aimed shots from a quarter of the way on. 4 hit points, gem
// value 2; a small explosion and a little debris when shot down.
class PlaneDiver : public PathEnemy {
 public:
  PlaneDiver(const Vec2* p0, const Vec2* p1, const Vec2* p2);
  PlaneDiver(const Vec2& p0, const Vec2& p1, const Vec2& p2) : PlaneDiver(&p0, &p1, &p2) {}

  void Draw(float t) override;
  void Die(int kind) override;
  // Plane2Sprites frame 5, the flash set's while the hit flash runs.
  const SpriteFrame* Frame() const;
};
