/*
 * Pins the numeric results of the engine's angle, vector and double-to-u32 helpers. The tests
 * share no state and can run in any order; several walk a local table of inputs and expected
 * results. Exact equality is used where f32 arithmetic must give one particular value, and a
 * tolerance where rounded pi or trigonometry blurs the last bits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/core/vec2.h"

namespace {

// A tolerance of 0 selects the exact comparison below. The table includes inputs more than one
// turn out of range: 13 needs two turns taken off, 13 - 12.566371 = 0.433629.
TEST(NormalizeAngle, WrapsOnceIntoRange) {
  struct Case {
    f32 in;
    f32 expected;
    f32 tolerance;  // 0: bit-exact
  };
  const Case cases[] = {
      {kPi, kPi, 0},                             // bounds are kept
      {-kPi, -kPi, 0},
      {0.5f, 0.5f, 0},
      {f32(3 * M_PI / 2), f32(-M_PI / 2), 1e-6f},
      {-7.0f, -0.7168145f, 1e-6f},
      {kTwoPi, 0.0f, 0},                          // fmod by the f32 2 pi is exact
      {13.0f, f32(13.0 - 2 * double(kTwoPi)), 1e-6f},
      {-13.0f, f32(-13.0 + 2 * double(kTwoPi)), 1e-6f},
  };
  for (const Case& c : cases) {
    const f32 got = NormalizeAngle(c.in);
    if (c.tolerance == 0) {
      EXPECT_EQ(got, c.expected) << "in " << c.in;
    } else {
      EXPECT_NEAR(got, c.expected, c.tolerance) << "in " << c.in;
    }
    // Both ends are closed because pi and -pi are each kept, so one direction has two valid
    // values.
    EXPECT_GE(got, -kPi);
    EXPECT_LE(got, kPi);
  }
  // Just above pi wraps to just above -pi by a single 2 pi correction.
  const f32 above = std::nextafter(kPi, 4.0f);
  EXPECT_EQ(NormalizeAngle(above), f32(double(above) - double(kTwoPi)));
}

// Sums and differences can leave the range: 3 + 1 = 4 wraps to about -2.283. Negation maps [-pi,
// pi] onto itself, and halving only shrinks a value, so neither needs a wrap.
TEST(Angle, ArithmeticWrapsExceptNegationAndDivision) {
  const Angle a(3.0f);
  const Angle b(1.0f);
  EXPECT_EQ((a + b).value, NormalizeAngle(4.0f));
  EXPECT_EQ((a + 1.0f).value, NormalizeAngle(4.0f));
  EXPECT_EQ((Angle(-3.0f) - b).value, NormalizeAngle(-4.0f));
  EXPECT_EQ((-Angle(kPi)).value, -kPi);
  EXPECT_EQ((Angle(3.0f) / 2).value, 1.5f);
  EXPECT_EQ(Angle(10.0f).value, NormalizeAngle(10.0f));
}

TEST(Angle, RotateAndToVector) {
  struct Case {
    f32 angle;
    Vec2 in;
    Vec2 rotated;
  };
  const Case cases[] = {
      {0.0f, Vec2(0, -1), Vec2(0, -1)},         // up
      {f32(M_PI / 2), Vec2(0, -1), Vec2(1, 0)},  // clockwise to the right
      {kPi, Vec2(0, -1), Vec2(0, 1)},
      {f32(-M_PI / 2), Vec2(0, -2), Vec2(-2, 0)},
  };
  for (const Case& c : cases) {
    const Vec2 r = Angle(c.angle).Rotate(c.in);
    EXPECT_NEAR(r.x, c.rotated.x, 1e-6f) << c.angle;
    EXPECT_NEAR(r.y, c.rotated.y, 1e-6f) << c.angle;
  }
  // Heading a at speed s: (s sin a, -s cos a).
  const Vec2 v = Angle(0.3f).Rotate(Vec2(0, -5));
  EXPECT_FLOAT_EQ(v.x, 5 * std::sin(0.3f));
  EXPECT_FLOAT_EQ(v.y, -5 * std::cos(0.3f));
  // ToVector measures from +x.
  const Vec2 t = Angle(f32(M_PI / 2)).ToVector(3);
  // The f32 nearest pi/2 is slightly off, so its cosine is tiny but not zero; a relative
  // comparison against 0 would fail.
  EXPECT_NEAR(t.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(t.y, 3.0f);
  EXPECT_EQ(Angle(0).ToVector(2).x, 2.0f);
}

TEST(Vec2, ArithmeticAndLength) {
  const Vec2 a(1.5f, -2.0f);
  const Vec2 b(0.25f, 4.0f);
  const Vec2 sum = a + b;
  const Vec2 diff = a - b;
  const Vec2 scaled = a * 2.0f;
  const Vec2 divided = b / 4.0f;
  EXPECT_EQ(sum.x, 1.75f);
  EXPECT_EQ(sum.y, 2.0f);
  EXPECT_EQ(diff.x, 1.25f);
  EXPECT_EQ(diff.y, -6.0f);
  EXPECT_EQ(scaled.x, 3.0f);
  EXPECT_EQ(scaled.y, -4.0f);
  EXPECT_EQ(divided.x, 0.0625f);
  EXPECT_EQ(divided.y, 1.0f);
  EXPECT_EQ(Vec2(3, 4).LengthSquared(), 25.0f);
  EXPECT_EQ(Vec2(3, 4).Length(), 5.0f);
  // The squares are summed in double: 2^24 + 1 is not lost to f32 rounding.
  EXPECT_EQ(Vec2(4096, 1).LengthSquared(), f32(16777217.0));
}

// 1e-30 squared underflows to 0 in f32 but not in double, so that case fails if the length is
// taken in f32. The zero vector must not be divided by its length, which would give NaN.
TEST(Vec2, Normalize) {
  struct Case {
    Vec2 in;
    Vec2 expected;
  };
  const Case cases[] = {
      {Vec2(0, 0), Vec2(0, 0)},  // a zero vector stays zero
      {Vec2(3, 4), Vec2(0.6f, 0.8f)},
      {Vec2(0, -7), Vec2(0, -1)},
      {Vec2(1e-30f, 0), Vec2(1, 0)},
  };
  for (const Case& c : cases) {
    Vec2 v = c.in;
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.in.x << "," << c.in.y;
  }
}

TEST(Playfield, FixedPoints) {
  EXPECT_EQ(ScreenCentre.x, 160.0f);
  EXPECT_EQ(ScreenCentre.y, 120.0f);
  EXPECT_EQ(PlayfieldMin.x, 0.0f);
  EXPECT_EQ(PlayfieldMax.x, 320.0f);
  EXPECT_EQ(PlayfieldMax.y, 240.0f);
}

// The fraction is dropped towards zero, then the low 32 bits are kept: -2.5 becomes -2, which is
// 0xfffffffe, and 2^32 becomes 0. Casting a negative double straight to u32 is undefined in C++.
TEST(DoubleToU32, WrapsNegativesThroughSigned) {
  struct Case {
    double in;
    u32 expected;
  };
  const Case cases[] = {
      {0.0, 0u},          {3.9, 3u},           {-1.0, 0xffffffffu},
      {-2.5, 0xfffffffeu}, {4294967295.0, 0xffffffffu}, {4294967296.0, 0u},
      {NAN, 0u},          {1e300, 0u},
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleToU32(c.in), c.expected) << c.in;
}

}  // namespace
