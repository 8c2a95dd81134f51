/*
 * Normalizes through a reciprocal rounded to f32, so results can differ slightly from dividing
 * each component.
 */
#include "engine/core/vec2.h"

void Vec2::Normalize() {
  const f32 length = Length();
  if (length == 0.0f) return;
  const f32 r = f32(1.0 / double(length));
  x = f32(double(x) * double(r));
  y = f32(double(y) * double(r));
}
