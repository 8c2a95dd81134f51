#include "world/effects/cross_hair.h"

#include <initializer_list>

#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"

namespace {

// Centre frame by age mod 4: a pulse.
constexpr i32 kCentreFrames[4] = {2, 3, 4, 3};
constexpr i32 kBracketFrameOffset = 6;
constexpr double kRingStart = 60.0;  // the inner ring's distance at age 0
constexpr double kRingSpeed = 9.0;   // pixels per tick it closes in
constexpr double kOuterRingGap = 100.0;

}  // namespace

CrossHair::CrossHair(const Vec2& at) : GameObject(at, 0.0f) { order = DrawOrderCrossHair; }

// The ship sets both positions; an update only counts.
void CrossHair::Update() { ++age; }

int CrossHair::Pieces(float t, Piece (&out)[MaxPieces]) const {
  const Vec2 p = DrawPosition(t);
  const i32 c = kCentreFrames[u32(age) % 4u];
  int count = 0;
  out[count++] = Piece{c, p, DrawAngle(t)};
  const double d = kRingStart - (double(age) + double(t)) * kRingSpeed;
  for (const double e : {d, d + kOuterRingGap}) {
    if (e < 0.0) continue;
    const f32 x = f32(e);
    // Top left, bottom left, bottom right, top right; each bracket turned to its corner.
    const struct {
      f32 dx, dy, angle;
    } corners[4] = {{-x, -x, 0.0f}, {-x, x, -kPi / 2}, {x, x, kPi}, {x, -x, kPi / 2}};
    for (const auto& k : corners) out[count++] = Piece{c + kBracketFrameOffset, p + Vec2(k.dx, k.dy), k.angle};
  }
  return count;
}

void CrossHair::Draw(float t) {
  Piece pieces[MaxPieces];
  const int count = Pieces(t, pieces);
  for (int i = 0; i < count; ++i) {
    if (const SpriteFrame* frame = FrameAt(ShipSprites, pieces[i].frame)) {
      frame->DrawPlain(pieces[i].position, pieces[i].angle, 1.0f);
    }
  }
}
