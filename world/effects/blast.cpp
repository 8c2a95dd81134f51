#include "world/effects/blast.h"

#include <cmath>

#include "engine/graphics/sprite_sets.h"
#include "world/core/object_manager.h"

namespace {

constexpr i32 kStartRadius = 30;  // the radius grows as ticks squared + this
constexpr i32 kFirstHitTick = 5;
constexpr int kRingFrame = 3;
constexpr f32 kRingFrameRadius = 12.0f;  // the ring frame's own radius

// The screen corners a damage-free wave must cover before it ends.
constexpr Vec2 kScreenCorners[] = {Vec2(0, 0), Vec2(320, 0), Vec2(320, 240), Vec2(0, 240)};

// Enemies found by one query, kept apart from CollisionResults: their
// damage handling may run queries of its own.
GameObject* Struck[CollisionResultsReserved];

}  // namespace

Blast::Blast(const Vec2& at, i32 radius, i32 blastDamage) : GameObject(at, 0.0f) {
  damage = blastDamage;
  maxRadius = radius;
  order = DrawOrderBlast;
  group = GroupBlasts;
  SetShape(&shape);
}

Blast::~Blast() { SetShape(nullptr); }

f32 Blast::RadiusAt(i32 tickCount) const {
  // In 64 bits: a huge maximum must not wrap the square round.
  const i64 grown = i64(tickCount) * i64(tickCount) + kStartRadius;
  return f32(grown < i64(maxRadius) ? grown : i64(maxRadius));
}

bool Blast::IsHitTick(i32 tickCount) const {
  // A wave smaller than its start radius ends on its first tick and has
  // no last hit tick (the root of a negative number).
  const i32 last = maxRadius >= kStartRadius ? i32(std::sqrt(double(maxRadius - kStartRadius)) + 1.0) : -1;
  return tickCount == kFirstHitTick || tickCount == last || tickCount == (last + kFirstHitTick) / 2;
}

void Blast::Update() {
  GameObject::Update();
  ++ticks;
  const f32 r = RadiusAt(ticks);
  shape.SetCircle(r);
  ShapeChanged();
  if (TheObjectManager != nullptr) {
    // Bullets fired this very tick are swept away too.
    for (const CollisionPair& p :
         TheObjectManager->QueryShape(&shape, PositionPtr(position), &angle, GroupEnemyBullets, true, -1)) {
      p.other->dead = true;
    }
    if (damage != 0 && IsHitTick(ticks)) {
      const Array<CollisionPair>& hits =
          TheObjectManager->QueryShape(&shape, PositionPtr(position), &angle, GroupEnemies, true, -1);
      i32 count = 0;
      for (const CollisionPair& p : hits) {
        if (count < CollisionResultsReserved) Struck[count++] = p.other;
      }
      for (i32 i = 0; i < count; ++i) Struck[i]->TakeDamage(damage / 3, DamageBlast);
    }
  }
  if (r >= f32(maxRadius)) {
    dead = true;
  } else if (damage == 0) {
    // The respawn wave ends once the whole screen lies inside it.
    bool covered = true;
    for (const Vec2& corner : kScreenCorners) {
      const double dx = double(corner.x) - double(position.x);
      const double dy = double(corner.y) - double(position.y);
      if (!(std::sqrt(dx * dx + dy * dy) < double(r))) covered = false;
    }
    if (covered) dead = true;
  }
}

f32 Blast::DrawScale(float t) const {
  const double grown = (double(ticks) + double(t)) * (double(ticks) + double(t)) + kStartRadius;
  const double r = grown < double(maxRadius) ? grown : double(maxRadius);
  return f32(r / double(kRingFrameRadius));
}

const SpriteFrame* Blast::Frame() { return FrameAt(PlayerBulletSprites, kRingFrame); }

void Blast::Draw(float t) {
  // The wave does not move: drawn at its position, not interpolated.
  if (const SpriteFrame* frame = Frame()) frame->DrawPlain(position, 0.0f, DrawScale(t));
}
