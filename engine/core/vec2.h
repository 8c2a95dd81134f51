#pragma once
#include "engine/core/types.h"

// A point or velocity on the y-down playfield. Every operation works in
// double and rounds each component to f32 once, so results do not depend
// on how the compiler keeps floats in registers.
struct Vec2 {
  f32 x;
  f32 y;

  constexpr Vec2() : x(0), y(0) {}
  constexpr Vec2(f32 x, f32 y) : x(x), y(y) {}
  Vec2(const Vec2&) = default;
  Vec2& operator=(const Vec2&) = default;

  Vec2 operator+(Vec2 o) const;
  Vec2 operator-(Vec2 o) const;
  Vec2 operator*(f32 s) const;
  Vec2 operator/(f32 s) const;
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }

  f32 LengthSquared() const;
  f32 Length() const;
  // Scales to length 1; a zero vector stays zero.
  void Normalize();
};
