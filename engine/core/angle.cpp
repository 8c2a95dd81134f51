/*
 * Reduces an angle with fmod, which keeps its sign: 4 becomes about -2.28.
 */
#include "engine/core/angle.h"

#include <cmath>

f32 WrapAngle(f32 a) {
  a = f32(std::fmod(double(a), double(kTwoPi)));
  if (a > kPi) {
    a = f32(double(a) - double(kTwoPi));
  } else if (a < -kPi) {
    a = f32(double(a) + double(kTwoPi));
  }
  return a;
}
