#pragma once
#include "enemies/paths/mover.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// The level-2 gunships' flight, by the enemy's age t: a descent from
// `start` that slows to a halt at stop tick T, a 100-tick firing window, a
// 100-tick glide sideways, a second firing window, then a climb out.
class SwoopMover : public Mover {
 public:
  // T = trunc((stopY - start.y) / speed).
  SwoopMover(const Vec2* start, float speed, float stopY);
  SwoopMover(const Vec2& start, float speed, float stopY) : SwoopMover(&start, speed, stopY) {}

  void Move(PathEnemy* enemy) override;

  Vec2 start;
  f32 speed = 0;  // pixels per tick; falls while the enemy leaves
  i32 stopTicks = 0;
};
