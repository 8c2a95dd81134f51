#pragma once
#include "engine/core/angle.h"
#include "engine/core/sfmt.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// The one generator of the simulation. Start-up creates it and seeds it
// with 0; game creation replaces it. Every draw below takes exactly one
// 32-bit output, which is what lets a demo replay a level.
extern Sfmt* GlobalRandom;

void SeedRandom(u32 seed);
u32 Random();
// lo + Random() / 2^32 * (hi - lo) in double: at least lo, below hi before
// the rounding to f32.
f32 RandomRange(f32 lo, f32 hi);
// A heading drawn from RandomRange(-pi, pi); stored in out and returned.
Angle& RandomAngle(Angle& out);

// Fixed points of the 320 x 240 playfield.
extern const Vec2 ScreenCentre;
extern const Vec2 PlayfieldMin;
extern const Vec2 PlayfieldMax;

// A double to u32 the same way on every compiler: truncated toward zero
// through a signed 64-bit integer, so negative values wrap modulo 2^32
// instead of being undefined. NaN and values beyond the i64 range give 0.
inline u32 DoubleToU32(double d) {
  if (!(d > -9.2e18 && d < 9.2e18)) return 0;
  return u32(i64(d));
}
