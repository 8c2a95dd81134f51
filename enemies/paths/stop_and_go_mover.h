#pragma once
#include "enemies/paths/path_mover.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// Eases in from p0 at speedIn, stops dead at p1, waits pauseFrames ticks
// (at least 1), then leaves for p2 at speedOut (speedIn when 0) and flies
// on beyond it. Fires from about 10 ticks after it has stopped.
class StopAndGoMover : public PathMover {
 public:
  StopAndGoMover(const Vec2* p0, const Vec2* p1, const Vec2* p2, float speedIn, i32 pauseFrames, float speedOut);
  StopAndGoMover(const Vec2& p0, const Vec2& p1, const Vec2& p2, float speedIn, i32 pauseFrames, float speedOut)
      : StopAndGoMover(&p0, &p1, &p2, speedIn, pauseFrames, speedOut) {}
};
