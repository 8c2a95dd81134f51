#include "enemies/scene/path_bullet.h"

#include <cmath>

#include "engine/core/angle.h"

namespace {

f32 HeadingOf(const Vec2& v) { return f32(std::atan2(double(v.x), -double(v.y))); }

}  // namespace

PathBullet::PathBullet(const BulletType* bulletType, const Vec2* at, float heading)
    : Bullet(bulletType, at, heading) {}

void PathBullet::FlyStraight() {
  previousPosition = position;
  previousAngle = angle;
  SetPosition(position + velocity);
  ++age;
  CullIfLeaving(velocity);
}

void PathBullet::ReleasePath() {
  path.segments.Destroy();
  path.totalFrames = 0;
  path.time = 0;
  path.segmentIndex = 0;
}

void PathBullet::Update() {
  // A path of less than one tick (never given or used up) means straight
  // flight; the follow branch below therefore divides by at least 1.
  const i32 total = path.TotalFrames();
  if (total < 1) {
    FlyStraight();
    return;
  }
  previousPosition = position;
  previousAngle = angle;
  Vec2 at;
  Vec2 v;
  path.Advance(&at, 1);
  SetPosition(at);
  path.VelocityAt(&v);
  angle = Angle(HeadingOf(v));
  ++age;
  if (path.time >= total) {
    angle = Angle(HeadingOf(velocity));
    ReleasePath();
  }
}
