/*
 * Draws pass straight to the global generator, which must exist before the first call here.
 */
#include "engine/core/random.h"

Sfmt* GlobalRandom = nullptr;

constexpr Vec2 ScreenCentre(160, 120);
constexpr Vec2 PlayfieldMin(0, 0);
constexpr Vec2 PlayfieldMax(320, 240);

void SeedRandom(u32 seed) { GlobalRandom->Seed(seed); }

u32 Random() { return GlobalRandom->NextU32(); }

f32 RandomRange(f32 lo, f32 hi) {
  const double r = double(Random());
  // Dividing by 2^32 maps an output of 2^31 to 0.5, the middle of the range.
  return f32(double(lo) + r / 4294967296.0 * (double(hi) - double(lo)));
}

Angle& RandomAngle(Angle& out) {
  out = Angle::Raw(RandomRange(-kPi, kPi));
  return out;
}
