#include "enemies/flyers/spline_enemy.h"

#include "enemies/guns/bullet_patterns.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

constexpr int kFrame = 2;
constexpr i32 kShotPhase = 20;

// Where the path begins: its first segment at u = 0.
Vec2 StartOf(const Path* p) {
  return p != nullptr && p->segments.count > 0 ? p->segments[0].Evaluate(0.0f) : Vec2(0.0f, 0.0f);
}

}  // namespace

SplineEnemy::SplineEnemy(const Path* flight) : Enemy(StartOf(flight)) {
  hitPoints = 5;
  gemValue = 2;
  SetShape(Circle16Shape);
  if (flight != nullptr) path = *flight;
  // No segment to fly (or no storage for the copy): refused before it
  // ever runs, so no progress is ever taken over zero frames.
  if (path.IsEmpty()) dead = true;
}

f32 SplineEnemy::Progress() const {
  return path.totalFrames > 0 ? f32(path.time) / f32(path.totalFrames) : 0.0f;
}

void SplineEnemy::Think() {
  Vec2 at;
  if (!path.Advance(&at, 1)) {
    dead = true;
    return;
  }
  SetPosition(at);
  const f32 done = Progress();
  if (age % SplineEnemyShotTicks == kShotPhase && done < SplineEnemyLastShot) {
    new Bullet(BulletTypes[2], PositionPtr(position), AimFrom(PositionPtr(position)));
  }
  // Past its end the path runs on straight; off screen, the enemy is done.
  if (done >= 1.0f) CullIfOffscreen();
}

void SplineEnemy::Draw(float t) {
  if (const SpriteFrame* frame = FrameAt(OldEnemiesSprites, kFrame)) frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}
