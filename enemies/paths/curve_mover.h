#pragma once
#include "enemies/paths/mover.h"
#include "engine/core/vec2.h"

// The level-2 dive: from rest at p0, swinging through p1 toward p2 at 1.2
// pixels per tick, ending at p2, where the enemy is removed. Fires from a
// quarter of the way on. Keeps no state: each Move rebuilds the curve and
// reads it at the enemy's age.
class CurveMover : public Mover {
 public:
  CurveMover(const Vec2* p0, const Vec2* p1, const Vec2* p2);
  CurveMover(const Vec2& p0, const Vec2& p1, const Vec2& p2) : CurveMover(&p0, &p1, &p2) {}

  void Move(PathEnemy* enemy) override;

  Vec2 p0;
  Vec2 p1;
  Vec2 p2;
};
