#include "enemies/guns/bullet_patterns.h"

#include <cmath>

#include "world/core/game.h"
#include "world/effects/bullet.h"

f32 AimFrom(const Vec2* from) {
  const Vec2 target = TheGame != nullptr ? TheGame->playerPos : Vec2();
  const Vec2 d = target - *from;
  return f32(std::atan2(double(d.x), -double(d.y)));
}

void FireRing(const BulletType* type, const Vec2* pos, float startAngle, int count) {
  if (count <= 0) return;
  const f32 step = kTwoPi / f32(count);
  f32 a = startAngle;
  for (int i = 0; i < count; ++i) {
    new Bullet(type, pos, NormalizeAngle(a));
    a = a + step;
  }
}

void FireRingScaled(const BulletType* type, const Vec2* pos, float startAngle, int count, float speedFactor) {
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    // Each heading from the start, not accumulated as FireRing does.
    const f32 heading = startAngle + f32(i) * kTwoPi / f32(count);
    Bullet* bullet = new Bullet(type, pos, heading);
    if (bullet != nullptr) bullet->velocity = bullet->velocity * speedFactor;
  }
}

void FireRingWithGaps(const BulletType* type, const Vec2* pos, float startAngle, int count, int gap, int period) {
  if (count <= 0) return;
  // Without a period there is nothing to step round (and nothing to divide by).
  const bool holes = period >= 1;
  const int hole = holes ? ((gap % period) + period) % period : 0;
  for (int i = 0; i < count; ++i) {
    // A left-out index still takes its place in the ring.
    if (holes && i % period == hole) continue;
    const f32 heading = NormalizeAngle(startAngle + f32(i) * kTwoPi / f32(count));
    new Bullet(type, pos, heading);
  }
}

void FireRingAimed(const BulletType* type, const Vec2* pos, int count) {
  FireRing(type, pos, AimFrom(pos), count);
}

namespace {

void Scale(Bullet* bullet, f32 speedScale) {
  if (bullet != nullptr && speedScale != 1.0f) bullet->velocity = bullet->velocity * speedScale;
}

}  // namespace

void FireSpread(const BulletType* type, const Vec2* pos, Angle angle, float width, int count, float speedScale) {
  if (count <= 0) return;
  if (count == 1) {
    Scale(new Bullet(type, pos, angle.value), speedScale);
    return;
  }
  // Both edges and their difference are wrapped, so a spread across the
  // +-pi seam is as wide as any other.
  const f32 half = width / 2.0f;
  const Angle lo(angle.value - half);
  const Angle hi(angle.value + half);
  const Angle step((hi - lo).value / f32(count - 1));
  Angle h = lo;
  for (int i = 0; i < count; ++i) {
    Scale(new Bullet(type, pos, h.value), speedScale);
    h = h + step;
  }
}
