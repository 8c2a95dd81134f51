#include "world/effects/player_bullet.h"

#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet_type.h"
#include "world/effects/hit_spark.h"

namespace {

constexpr int kShotType = 0;
constexpr f32 kPodShotSpeed = 0.75f;  // of the type's speed
constexpr f32 kSparkJitter = 6.0f;  // pixels either way, across the shot's heading
constexpr int kShotFrame = 0;

}  // namespace

PlayerBullet::PlayerBullet(const Vec2& at, float heading, bool fromPod)
    : Bullet(BulletTypes[kShotType], &at, heading) {
  fromOption = fromPod ? 1 : 0;
  group = GroupPlayerShots;
  order = DrawOrderPlayerBullet + fromOption;
  if (fromOption) velocity = velocity * kPodShotSpeed;
}

PlayerBullet::~PlayerBullet() { owner = nullptr; }

void PlayerBullet::Update() {
  GameObject::Update();
  // A shot made on top of an enemy hits it before it can fly through.
  if (CheckHit()) return;
  SetPosition(position + velocity);
  if (CheckHit()) return;
  CullPastEdge();
}

bool PlayerBullet::CheckHit() {
  if (TheObjectManager == nullptr) return false;
  const Array<CollisionPair>& hits = TheObjectManager->QueryObject(this, GroupEnemies, false, 1);
  if (hits.count == 0) return false;
  // Taken out before the damage, which may run queries of its own.
  GameObject* enemy = hits[0].other;
  enemy->TakeDamage(type != nullptr ? type->damage : 0, DamageHit);
  const f32 r = RandomRange(-kSparkJitter, kSparkJitter);
  const Vec2 at = position + velocity / 2.0f + angle.ToVector(r);
  new HitSpark(&at, true);  // a spark that cannot be made is simply not shown
  dead = true;
  return true;
}

const SpriteFrame* PlayerBullet::Frame() { return FrameAt(PlayerBulletSprites, kShotFrame); }

void PlayerBullet::Draw(float t) {
  if (const SpriteFrame* frame = Frame()) frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}
