#pragma once
#include "engine/core/types.h"

// Longest leg or wait a mover plans: 2^24 ticks, over 90 hours of play. A
// speed of 0 would ask for infinitely many ticks; capped here the enemy
// simply holds still, several legs still add up inside an i32, and the
// path's float progress keeps its precision.
constexpr i32 kMaxMoverTicks = 1 << 24;

// trunc(ticks) toward zero, for the tick counts movers derive from a
// distance and a speed. The quotient is taken in double by the caller: the
// float quotient can round up to the next whole tick. Capped to
// +-kMaxMoverTicks; NaN (no distance at no speed) gives 0.
inline i32 TruncMoverTicks(double ticks) {
  if (!(ticks == ticks)) return 0;
  if (ticks >= double(kMaxMoverTicks)) return kMaxMoverTicks;
  if (ticks <= -double(kMaxMoverTicks)) return -kMaxMoverTicks;
  return i32(ticks);
}

// The whole ticks a leg of `distance` pixels takes at `speed` pixels per
// tick.
inline i32 MoverLegTicks(f32 distance, f32 speed) { return TruncMoverTicks(double(distance) / double(speed)); }
