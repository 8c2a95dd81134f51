#include "enemies/scene/bullet_carrier.h"

#include <cmath>

#include "enemies/base/old_enemy_sprite.h"
#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

// The culling reach of an object without a shape.
constexpr f32 kShapelessReach = 32.0f;
// Aimed shots of a firing carrier: every 50 ticks of age from 100 to 300.
constexpr i32 kShotEvery = 50;
constexpr i32 kFirstShotAfter = 50;
constexpr i32 kLastShotBefore = 301;
constexpr f32 kSpriteScale = 0.5f;

f32 Reach(const GameObject& o) { return o.shape != nullptr ? o.shape->boundRadius : kShapelessReach; }

// A bullet removed this tick (a blast, the ship's cancelling) is still
// referenced until its turn comes to be deleted: it counts as gone.
CarriedBullet* Live(const CarriedBulletRecord& r) {
  CarriedBullet* b = r.bullet.Get();
  return b != nullptr && !b->dead ? b : nullptr;
}

f32 Turned(f32 a, f32 by) { return NormalizeAngle(f32(double(a) + double(by))); }

// centre + (r cos a, r sin a), rounded once.
Vec2 OnCircle(const Vec2& centre, f32 r, f32 a) {
  return Vec2(f32(double(centre.x) + double(r) * std::cos(double(a))),
              f32(double(centre.y) + double(r) * std::sin(double(a))));
}

}  // namespace

BulletCarrier::BulletCarrier(const Vec2* pos) : Enemy(pos) {}

BulletCarrier::~BulletCarrier() {
  for (CarriedBulletRecord& r : records) {
    if (CarriedBullet* b = Live(r)) b->dead = true;
  }
  records.Destroy();
}

void BulletCarrier::AddCarriedBullet(float radius, float angleFromHeading) {
  f32 r = radius;
  f32 rel = angleFromHeading;
  if (r < 0.0f) {
    r = -r;
    rel = f32(double(rel) + double(kPi));
  }
  const f32 a = Turned(rel, angle.value);
  CarriedBullet* bullet = new CarriedBullet(BulletTypes[5], OnCircle(position, r, a), Turned(a, kPi / 2.0f));
  if (bullet == nullptr) return;
  CarriedBulletRecord record;
  record.bullet = bullet;
  record.radius = r;
  record.angle = rel;
  // A bullet no record holds would never be placed or culled.
  if (!records.Add(record)) bullet->dead = true;
}

void BulletCarrier::Think() {
  SetPosition(position + velocity);
  angle = Angle(Turned(angle.value, spin));
  f32 reach = Reach(*this);
  for (CarriedBulletRecord& r : records) {
    CarriedBullet* b = Live(r);
    if (b == nullptr) continue;
    const f32 extent = f32(double(r.radius) + double(Reach(*b)));
    if (extent > reach) reach = extent;
    b->previousPosition = b->position;
    const f32 a = Turned(r.angle, angle.value);
    b->SetPosition(OnCircle(position, r.radius, a));
    b->angle = Angle(Turned(a, kPi));
  }
  if ((mode == 2 || mode == -2) && age % kShotEvery == 0 && age > kFirstShotAfter && age < kLastShotBefore) {
    new Bullet(BulletTypes[2], position, AimFrom(position));
  }
  // Only once the whole load is past the edge.
  CullIfLeaving(velocity, i32(reach));
}

void BulletCarrier::Die(int kind) {
  for (CarriedBulletRecord& r : records) {
    CarriedBullet* carried = Live(r);
    if (carried == nullptr) continue;
    carried->dead = true;
    const double s = double(spin) * double(r.radius);
    if (std::fabs(s) < double(CarrierReleaseSpeed)) continue;
    // Off along the tangent at the speed it was carried.
    Bullet* freed = new Bullet(carried->type, carried->position, carried->angle.value);
    if (freed == nullptr) continue;
    const double h = carried->angle.value;
    freed->velocity = Vec2(f32(s * std::sin(h)), f32(-s * std::cos(h)));
    freed->SetPosition(freed->position - freed->velocity);
    freed->previousPosition = carried->previousPosition;
  }
  records.Clear();
  Enemy::Die(kind);
}

void BulletCarrier::Draw(float t) { DrawOldEnemyFrame(*this, t, 0, kSpriteScale); }
