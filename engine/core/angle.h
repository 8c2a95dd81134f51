#pragma once
#include <cmath>

#include "engine/core/types.h"
#include "engine/core/vec2.h"

// The f32 values the wrapping rule uses; replays depend on them bit for bit.
constexpr f32 kPi = 3.1415927f;
constexpr f32 kTwoPi = 6.2831855f;

// The wrap for a value outside [-pi, pi]: one fmod and at most one
// correction of 2 pi.
f32 WrapAngle(f32 a);

// Wraps into [-pi, pi]; a value already in range is returned as it is.
inline f32 NormalizeAngle(f32 a) { return a >= -kPi && a <= kPi ? a : WrapAngle(a); }

// A heading in radians: 0 points up the screen (towards smaller y) and
// angles grow clockwise, so heading a at speed s moves by (s sin a, -s cos a).
// Inline like Vec2, with the same rounding as a call.
struct Angle {
  f32 value;

  Angle() : value(0) {}
  Angle(f32 a) : value(NormalizeAngle(a)) {}
  Angle(const Angle&) = default;
  Angle& operator=(const Angle&) = default;

  Angle operator+(Angle b) const { return Angle(f32(double(value) + double(b.value))); }
  Angle operator+(f32 b) const { return Angle(f32(double(value) + double(b))); }
  Angle operator-(Angle b) const { return Angle(f32(double(value) - double(b.value))); }
  // Negation and division keep a wrapped value in range: no wrapping.
  Angle operator-() const { return Raw(-value); }
  Angle operator/(int n) const { return Raw(f32(double(value) / double(n))); }

  // Rotates v by the angle; rotating (0, -s) gives the velocity of speed s.
  Vec2 Rotate(Vec2 v) const {
    const double c = std::cos(double(value));
    const double s = std::sin(double(value));
    return Vec2(f32(c * v.x - s * v.y), f32(s * v.x + c * v.y));
  }
  // (length cos a, length sin a): measured from +x, for points on circles.
  Vec2 ToVector(f32 length) const {
    return Vec2(f32(double(length) * std::cos(double(value))), f32(double(length) * std::sin(double(value))));
  }

  // Builds an angle from a value already in range, without wrapping.
  static Angle Raw(f32 v) {
    Angle r;
    r.value = v;
    return r;
  }
};
