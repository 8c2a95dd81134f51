#include "engine/core/vec2.h"

#include <cmath>

Vec2 Vec2::operator+(Vec2 o) const {
  return Vec2(f32(double(x) + double(o.x)), f32(double(y) + double(o.y)));
}

Vec2 Vec2::operator-(Vec2 o) const {
  return Vec2(f32(double(x) - double(o.x)), f32(double(y) - double(o.y)));
}

Vec2 Vec2::operator*(f32 s) const {
  return Vec2(f32(double(x) * double(s)), f32(double(y) * double(s)));
}

Vec2 Vec2::operator/(f32 s) const {
  return Vec2(f32(double(x) / double(s)), f32(double(y) / double(s)));
}

f32 Vec2::LengthSquared() const {
  return f32(double(x) * double(x) + double(y) * double(y));
}

f32 Vec2::Length() const {
  return f32(std::sqrt(double(x) * double(x) + double(y) * double(y)));
}

void Vec2::Normalize() {
  const f32 length = Length();
  if (length == 0.0f) return;
  const f32 r = f32(1.0 / double(length));
  x = f32(double(x) * double(r));
  y = f32(double(y) * double(r));
}
