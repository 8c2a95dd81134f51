#pragma once
#include "enemies/paths/path_mover.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// From `from`, eased in from rest, to `to` in trunc(|to - from| / speed)
// ticks, arriving at the line's velocity and keeping it beyond.
class LineMover : public PathMover {
 public:
  LineMover(i32 fireDelay, const Vec2* from, const Vec2* to, float speed);
  LineMover(i32 fireDelay, const Vec2& from, const Vec2& to, float speed) : LineMover(fireDelay, &from, &to, speed) {}
};
