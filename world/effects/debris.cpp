#include "world/effects/debris.h"

#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"

namespace {

constexpr int kDebrisRows = 9;          // animation rows of DebrisSprites
constexpr int kShrinkingKind = 6;       // the ship's own debris shrinks away
constexpr f32 kDrag = 0.992f;           // per tick
constexpr double kSink = 0.03;          // downward pull, pixels per tick per tick
constexpr double kPhaseWrap = 1000.0;   // keeps the phase positive
constexpr int kInnerKind = 4;
constexpr int kOuterKind = 1;

// One piece of a ring, thrown out along a (plain polar form, x = cos a).
void SpawnRingPiece(const Vec2& centre, f32 a, f32 radius, f32 speedLo, f32 speedHi, int kind) {
  void* block = Debris::operator new(sizeof(Debris));
  if (block == nullptr) return;  // and none of its draws
  const f32 speed = RandomRange(speedLo, speedHi);
  const Angle direction = Angle::Raw(a);
  Debris* piece = new (block) Debris(centre + direction.ToVector(radius), direction.ToVector(speed), kind);
  piece->phase = f32(Random() % 12u);
  piece->order = DrawOrderDebris + i32(Random() % 8u);
  piece->angle = Angle(f32(double(Random() % 32u) * double(kPi) / 16.0));
  piece->age = i32(Random() % 32u);
  f32 spin = RandomRange(0.2f, 0.7f);
  if (piece->serial & 1u) spin = -spin;
  piece->spin = spin;
}

}  // namespace

Debris::Debris(const Vec2& at, const Vec2& startVelocity, int debrisKind) : GameObject(at, 0.0f) {
  velocity = startVelocity;
  kind = debrisKind;
}

void Debris::Update() {
  previousPosition = position;
  previousAngle = angle;
  SetPosition(position + velocity);
  velocity = velocity * kDrag;
  velocity.y = f32(double(velocity.y) + kSink);
  phase = f32(double(phase) + double(spin));
  if (phase < 0.0f) phase = f32(double(phase) + kPhaseWrap);
  ++age;
  // At or past: a creator that starts a piece older than its life must
  // not make it immortal.
  if (age >= DebrisLifeTicks) dead = true;
}

const SpriteFrame* Debris::Frame() const {
  const i32 n = DebrisSprites.count;
  const i32 row = phase >= 0.0f && phase < 1.0e9f ? i32(phase) % kDebrisRows : 0;
  i32 index = row * (n / kDebrisRows) + kind;
  // Fading out through the columns to the right in the last ticks.
  if (age > 77 && kind < 3) ++index;
  if (age > 75 && (kind < 2 || kind == 4)) ++index;
  if (age > 73 && kind < 1) ++index;
  return FrameAt(DebrisSprites, index);
}

f32 Debris::Scale() const {
  if (kind != kShrinkingKind) return 1.0f;
  // From age 40 on, down to 0.2 at the end.
  const f32 s = f32(1.0 - double(age - 40) * 0.02);
  return s < 1.0f ? s : 1.0f;
}

void Debris::Draw(float t) {
  if (const SpriteFrame* frame = Frame()) frame->DrawPlain(DrawPosition(t), angle.value, Scale());
}

void SpawnDebrisRing(const Vec2* position, int size) {
  const int n = 3 * size;
  const f32 innerRadius = size == 1 ? 8.0f : 12.0f;
  const f32 outerRadius = size == 1 ? 12.0f : 16.0f;
  const f32 outerSlowest = size == 1 ? 0.4f : 0.2f;
  Angle start;
  RandomAngle(start);
  f32 a0 = start.value;
  for (int i = 0; i < n; ++i) {
    f32 a = NormalizeAngle(f32(double(a0) + double(RandomRange(0.0f, f32(double(kPi) / n)))));
    SpawnRingPiece(*position, a, innerRadius, 1.0f, 2.5f, kInnerKind);
    if (size > 1 || i % 2 == 0) {
      a = NormalizeAngle(f32(double(a) + double(kPi) / n));
      SpawnRingPiece(*position, a, outerRadius, outerSlowest, 1.4f, kOuterKind);
    }
    a0 = NormalizeAngle(f32(double(a0) + double(kTwoPi) / n));
  }
}
