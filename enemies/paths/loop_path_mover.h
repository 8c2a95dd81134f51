#pragma once
#include "enemies/paths/path_mover.h"
#include "engine/core/types.h"

// A PathMover whose creator lays out the loop itself, with
// Path::AddPointWithVelocity on `path`.
class LoopPathMover : public PathMover {
 public:
  explicit LoopPathMover(i32 fireDelay);
};
