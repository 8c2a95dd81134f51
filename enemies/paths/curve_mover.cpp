#include "enemies/paths/curve_mover.h"

#include "enemies/base/path_enemy.h"
#include "enemies/paths/mover_ticks.h"
#include "enemies/paths/path.h"

namespace {

constexpr f32 kDiveSpeed = 1.2f;  // pixels per tick through p1 and p2

}  // namespace

CurveMover::CurveMover(const Vec2* a, const Vec2* b, const Vec2* c) : p0(*a), p1(*b), p2(*c) {}

void CurveMover::Move(PathEnemy* enemy) {
  const i32 t = enemy->age;
  Path path;
  path.AppendSegment(0, p0, p0, Vec2(), Vec2());
  Vec2 vA = p2 - p1;
  vA.Normalize();
  path.AddPointWithVelocity(MoverLegTicks((p1 - p0).Length(), kDiveSpeed), p1, vA * kDiveSpeed);
  Vec2 vB = p2 - p0;
  vB.Normalize();
  path.AddPointWithVelocity(MoverLegTicks((p2 - p1).Length(), kDiveSpeed), p2, vB * kDiveSpeed);
  path.Prepare();

  if (t == 0) {
    enemy->SetPosition(p0);
    enemy->previousPosition = p0;
  } else {
    Vec2 at;
    if (!path.Advance(&at, t)) {
      // No curve to follow: both legs are shorter than a tick.
      enemy->dead = true;
      return;
    }
    enemy->SetPosition(at);
  }
  const i32 total = path.totalFrames;
  if (path.time >= total) {
    // Gone on reaching p2: no straight continuation for a dive.
    enemy->dead = true;
    return;
  }
  const i32 n = t - total / 4;
  if (n >= 0) enemy->Fire(n);
}
