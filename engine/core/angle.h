#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// The f32 values the wrapping rule uses; replays depend on them bit for bit.
constexpr f32 kPi = 3.1415927f;
constexpr f32 kTwoPi = 6.2831855f;

// Wraps into [-pi, pi] with one fmod and at most one correction of 2 pi.
f32 NormalizeAngle(f32 a);

// A heading in radians: 0 points up the screen (towards smaller y) and
// angles grow clockwise, so heading a at speed s moves by (s sin a, -s cos a).
struct Angle {
  f32 value;

  Angle() : value(0) {}
  Angle(f32 a) : value(NormalizeAngle(a)) {}
  Angle(const Angle&) = default;
  Angle& operator=(const Angle&) = default;

  Angle operator+(Angle b) const;
  Angle operator+(f32 b) const;
  Angle operator-(Angle b) const;
  // Negation and division keep a wrapped value in range: no wrapping.
  Angle operator-() const;
  Angle operator/(int n) const;

  // Rotates v by the angle; rotating (0, -s) gives the velocity of speed s.
  Vec2 Rotate(Vec2 v) const;
  // (length cos a, length sin a): measured from +x, for points on circles.
  Vec2 ToVector(f32 length) const;

  // Builds an angle from a value already in range, without wrapping.
  static Angle Raw(f32 v) {
    Angle r;
    r.value = v;
    return r;
  }
};
