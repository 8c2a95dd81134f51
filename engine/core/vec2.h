#pragma once
#include <cmath>

#include "engine/core/types.h"

// A point or velocity on the y-down playfield. Every operation works in
// double and rounds each component to f32 once, so results do not depend
// on how the compiler keeps floats in registers. Defined here so that they
// inline: the build forbids contracting them into fused multiply-adds, so
// an inlined operation rounds exactly as a called one.
struct Vec2 {
  f32 x;
  f32 y;

  constexpr Vec2() : x(0), y(0) {}
  constexpr Vec2(f32 x, f32 y) : x(x), y(y) {}
  Vec2(const Vec2&) = default;
  Vec2& operator=(const Vec2&) = default;

  Vec2 operator+(Vec2 o) const { return Vec2(f32(double(x) + double(o.x)), f32(double(y) + double(o.y))); }
  Vec2 operator-(Vec2 o) const { return Vec2(f32(double(x) - double(o.x)), f32(double(y) - double(o.y))); }
  Vec2 operator*(f32 s) const { return Vec2(f32(double(x) * double(s)), f32(double(y) * double(s))); }
  Vec2 operator/(f32 s) const { return Vec2(f32(double(x) / double(s)), f32(double(y) / double(s))); }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }

  f32 LengthSquared() const { return f32(double(x) * double(x) + double(y) * double(y)); }
  f32 Length() const { return f32(std::sqrt(double(x) * double(x) + double(y) * double(y))); }
  // Scales to length 1; a zero vector stays zero.
  void Normalize();
};
