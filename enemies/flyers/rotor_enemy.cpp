#include "enemies/flyers/rotor_enemy.h"

#include <cmath>

#include "engine/core/angle.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/view.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

constexpr int kFrame = 0;
constexpr f32 kQuarterTurn = kPi / 2.0f;
constexpr f32 kMuzzle = 8.0f;       // the side guns, from the centre along the fan
constexpr double kFanSpread = 0.15;  // the side guns' turn off the fan

const BulletType* Type() { return BulletTypes[5]; }

void Shoot(const Vec2& at, double heading) { new Bullet(Type(), &at, f32(heading)); }

}  // namespace

RotorEnemy::RotorEnemy(const Vec2* at) : Enemy(at) {
  hitPoints = 50;
  gemValue = 3;
  SetShape(Circle24Shape);
}

f32 RotorEnemy::FanAngle(i32 ticks) {
  return f32(double(ticks % RotorTurnTicks) * double(kTwoPi) / double(RotorTurnTicks) + double(kTwoPi) / 3.0);
}

void RotorEnemy::Think() {
  const f32 s = FanAngle(age);
  angle = Angle::Raw(NormalizeAngle(f32(std::fmod(double(s), double(kQuarterTurn)))));
  // One step back, so drawing never interpolates across the restart at 0.
  previousAngle =
      Angle::Raw(NormalizeAngle(f32(double(angle.value) - double(kTwoPi) / double(RotorTurnTicks))));
  if (age % RotorVolleyTicks != 0) return;
  const f32 a = NormalizeAngle(s);
  const Vec2 r = Angle::Raw(a).ToVector(kMuzzle);
  const double h = a;
  // The second fan is the first mirrored about the vertical through the rotor.
  Shoot(position, h);
  Shoot(position + Vec2(r.x, r.y), h + kFanSpread);
  Shoot(position + Vec2(-r.x, -r.y), h - kFanSpread);
  Shoot(position, -h);
  Shoot(position + Vec2(r.x, -r.y), -h + kFanSpread);
  Shoot(position + Vec2(-r.x, r.y), -h - kFanSpread);
}

void RotorEnemy::Draw(float t) {
  const SpriteFrame* frame = FrameAt(OldEnemiesSprites, kFrame);
  if (frame == nullptr) return;
  const Vec2 at = DrawPosition(t);
  const f32 drawn = DrawAngle(t);
  SetRenderState(Texture);
  SetColour(1.0f, 1.0f, 1.0f, 1.0f);
  frame->Draw(at, drawn, 1.0f);
  // A second body a quarter turn behind fades in as the first turns, and
  // takes its place when the angle starts again from 0.
  SetRenderState(Texture | Blend | BlendAlpha);
  SetColour(1.0f, 1.0f, 1.0f, f32(double(angle.value) / double(kQuarterTurn)));
  frame->Draw(at, f32(double(drawn) - double(kQuarterTurn)), 1.0f);
  SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}
