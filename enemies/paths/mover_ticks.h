#pragma once
#include "engine/core/types.h"

// Longest leg or wait a mover plans: 2^24 ticks, over 90 hours of play. A
// speed of 0 would ask for infinitely many ticks; capped here the enemy
// simply holds still, several legs still add up inside an i32, and the
// path's float progress keeps its precision.
constexpr i32 kMaxMoverTicks = 1 << 24;

// trunc(ticks) toward zero, capped to +-kMaxMoverTicks; NaN (no distance at
// no speed) gives 0.
inline i32 TruncMoverTicks(double ticks) {
  if (!(ticks == ticks)) return 0;
  if (ticks >= double(kMaxMoverTicks)) return kMaxMoverTicks;
  if (ticks <= -double(kMaxMoverTicks)) return -kMaxMoverTicks;
  return i32(ticks);
}

// The quotient a mover's tick count comes from, rounded to f32 as the
// movers' numbers are: 288 px at 0.8 is 360 ticks, where the double
// quotient (359.99999) would arrive a tick early. Rounding the exact
// quotient once to f32 is what an f32 division gives.
inline f32 MoverTickQuotient(f32 distance, f32 speed) { return f32(double(distance) / double(speed)); }

// The whole ticks a leg of `distance` pixels takes at `speed` pixels per
// tick.
inline i32 MoverLegTicks(f32 distance, f32 speed) { return TruncMoverTicks(MoverTickQuotient(distance, speed)); }
