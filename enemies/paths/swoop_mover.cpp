#include "enemies/paths/swoop_mover.h"

#include "enemies/base/path_enemy.h"
#include "enemies/paths/mover_ticks.h"

namespace {

// The phases after the stop tick T, each 100 ticks: fire, glide, fire,
// then leave.
constexpr i32 kPhaseTicks = 100;
constexpr f32 kCentreX = 160.0f;
// Planes this close to a side glide inward instead, and faster.
constexpr f32 kEdgeLeft = 64.0f;
constexpr f32 kEdgeRight = 256.0f;
constexpr f32 kEdgeGlide = -1.5f;
constexpr f32 kDescentGain = 1.5f;
constexpr f32 kClimbGain = 0.04f;  // taken off the speed each tick
constexpr f32 kDriftGain = 0.03f;  // side drift gained per tick
constexpr f32 kDriftStart = 0.3f;

}  // namespace

SwoopMover::SwoopMover(const Vec2* at, float descentSpeed, float stopY) : start(*at), speed(descentSpeed) {
  stopTicks = TruncMoverTicks(MoverTickQuotient(stopY - start.y, descentSpeed));
}

void SwoopMover::Move(PathEnemy* enemy) {
  const i32 t = enemy->age;
  const i32 T = stopTicks;
  Vec2 d;
  if (start.x < kCentreX) {
    d = Vec2(-1.0f, 0.2f);
  } else if (start.x > kCentreX) {
    d = Vec2(1.0f, 0.2f);
  } else {
    d = Vec2(0.0f, 0.75f);
  }
  // Only until the second window: edge planes still leave outward.
  if ((start.x <= kEdgeLeft || start.x >= kEdgeRight) && t < T + 2 * kPhaseTicks) d.x = d.x * kEdgeGlide;

  if (t == 0) {
    enemy->SetPosition(start);
    enemy->previousPosition = start;
  } else if (t > 0 && t < T) {
    // Slows to a halt at T. The ratio is a float quotient, not an integer one.
    const f32 slow = 1.0f - f32(t) / f32(T);
    enemy->SetPosition(Vec2(enemy->position.x, enemy->position.y + slow * speed * kDescentGain));
  } else if (t >= T && t < T + kPhaseTicks) {
    enemy->Fire(t - T);
  } else if (t >= T + kPhaseTicks && t < T + 2 * kPhaseTicks) {
    // Smoothstep up to a full step at mid-glide and back down: about 50 d
    // in all.
    const f32 s = f32(t - T - kPhaseTicks) / f32(kPhaseTicks);
    const f32 s2 = s < 0.5f ? 2.0f * s : 1.0f - 2.0f * (s - 0.5f);
    const f32 f = 3.0f * s2 * s2 - 2.0f * s2 * s2 * s2;
    enemy->SetPosition(enemy->position + d * f);
  } else if (t >= T + 2 * kPhaseTicks && t < T + 3 * kPhaseTicks) {
    enemy->Fire(t - T - 2 * kPhaseTicks);
  } else if (t >= T + 3 * kPhaseTicks) {
    // Sinks a little, stops, then climbs away ever faster.
    enemy->SetPosition(Vec2(enemy->position.x, enemy->position.y + speed));
    speed = speed - kClimbGain;
    enemy->SetPosition(
        Vec2(enemy->position.x + (f32(t - T - 3 * kPhaseTicks) * kDriftGain + kDriftStart) * d.x, enemy->position.y));
    enemy->CullIfLeaving(Vec2(d.x, -1.0f));
  }
}
