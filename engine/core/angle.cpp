#include "engine/core/angle.h"

#include <cmath>

f32 NormalizeAngle(f32 a) {
  if (a >= -kPi && a <= kPi) return a;
  a = f32(std::fmod(double(a), double(kTwoPi)));
  if (a > kPi) {
    a = f32(double(a) - double(kTwoPi));
  } else if (a < -kPi) {
    a = f32(double(a) + double(kTwoPi));
  }
  return a;
}

Angle Angle::operator+(Angle b) const {
  return Angle(f32(double(value) + double(b.value)));
}

Angle Angle::operator+(f32 b) const {
  return Angle(f32(double(value) + double(b)));
}

Angle Angle::operator-(Angle b) const {
  return Angle(f32(double(value) - double(b.value)));
}

Angle Angle::operator-() const { return Raw(-value); }

Angle Angle::operator/(int n) const {
  return Raw(f32(double(value) / double(n)));
}

Vec2 Angle::Rotate(Vec2 v) const {
  const double c = std::cos(double(value));
  const double s = std::sin(double(value));
  return Vec2(f32(c * v.x - s * v.y), f32(s * v.x + c * v.y));
}

Vec2 Angle::ToVector(f32 length) const {
  return Vec2(f32(double(length) * std::cos(double(value))),
              f32(double(length) * std::sin(double(value))));
}
