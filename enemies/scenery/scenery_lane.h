#pragma once
#include "engine/core/types.h"

// One entry of level 1's cloud table: where a cloud drifts down, and how
// fast (pixels per tick).
struct SceneryLane {
  f32 x;
  f32 speed;
};
