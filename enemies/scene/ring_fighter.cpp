#include "enemies/scene/ring_fighter.h"

#include <cmath>

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

// Rest ticks of the firing sequence: burst and shot, pair, last shot.
constexpr int kBurstTick = 9;
constexpr int kPairTick = 19;
constexpr int kLastShotTick = 29;
constexpr f32 kPairOffset = 8.0f;  // pixels either side of the line of fire

// The path's first point: the constant term of its first segment.
Vec2 StartOf(const Path* p) { return p != nullptr && p->segments.count > 0 ? p->segments[0].d : Vec2(0.0f, 0.0f); }

}  // namespace

RingFighter::RingFighter(const Path* flight) : Enemy(StartOf(flight)) {
  if (flight != nullptr) path = *flight;
  hitPoints = 5;
  gemValue = 3;
  SetShape(Circle16Shape);
  angle = Angle(AimFrom(position));
  previousAngle = angle;
  // No segment to fly (or no storage for the copy): refused before it
  // ever runs.
  if (path.IsEmpty()) dead = true;
}

bool RingFighter::PathOver() {
  const i32 total = path.TotalFrames();
  return total <= 0 || path.time >= total;
}

bool RingFighter::FollowPath() {
  Enemy::Update();
  Vec2 at;
  Vec2 v;
  if (!path.Advance(&at, 1) || !path.VelocityAt(&v)) {
    dead = true;
    return false;
  }
  SetPosition(at);
  const double speedSquared = double(v.x) * double(v.x) + double(v.y) * double(v.y);
  if (speedSquared >= FighterRestSpeedSquared) {
    const f32 target = AimFrom(position);
    const f32 d = NormalizeAngle(f32(double(target) - double(angle.value)));
    if (std::fabs(double(d)) >= FighterTurnRate) {
      const double step = d > 0.0f ? FighterTurnRate : -FighterTurnRate;
      angle = Angle(NormalizeAngle(f32(double(angle.value) + step)));
    } else {
      angle = Angle(target);
    }
    stopFrame = -1;
  } else {
    if (stopFrame == -1) stopFrame = age;
    Fire(age - stopFrame);
  }
  return true;
}

void RingFighter::Update() {
  if (!FollowPath()) return;
  if (PathOver()) CullIfOffscreen();
}

void RingFighter::Fire(int n) {
  switch (n) {
    case kBurstTick:
      aimAngle = AimFrom(position);
      FireAimedBurst(position);
      new Bullet(BulletTypes[2], position, aimAngle);
      break;
    case kPairTick: {
      const Angle aim(aimAngle);
      new Bullet(BulletTypes[2], position + aim.Rotate(Vec2(kPairOffset, 0.0f)), aimAngle);
      new Bullet(BulletTypes[2], position + aim.Rotate(Vec2(-kPairOffset, 0.0f)), aimAngle);
      break;
    }
    case kLastShotTick:
      new Bullet(BulletTypes[2], position, aimAngle);
      break;
    default:
      break;
  }
}
