#include "enemies/bosses/arm_pair_boss.h"

#include "enemies/bosses/arm_pair_segment.h"
#include "engine/graphics/sprite_sets.h"

namespace {

constexpr f32 kSinkStep = 0.5f;

// Hit box of the body: 100 by 80 round the position.
constexpr f32 kBoxLeft = -50.0f;
constexpr f32 kBoxTop = -40.0f;
constexpr f32 kBoxRight = 50.0f;
constexpr f32 kBoxBottom = 40.0f;

constexpr int kBodyFrame = 0;

}  // namespace

ArmPairBoss::ArmPairBoss() : BossBase(Vec2(kStartX, kStartY)) {
  hitShape.SetBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  SetShape(&hitShape);
  hitPoints = kHitPoints;
  // Without room for the slots there are no segments: none would be moved.
  if (segments.Resize(kSegmentCount)) {
    for (i32 i = 0; i < segments.count; ++i) segments[i] = new ArmPairSegment(this, i);
  }
  Think();
}

ArmPairBoss::~ArmPairBoss() {
  segments.Destroy();
  SetShape(nullptr);
  hitShape.circles.Destroy();
  hitShape.polygon.Destroy();
}

void ArmPairBoss::Draw(float t) {
  if (const SpriteFrame* frame = FrameAt(ArmBossSprites, kBodyFrame)) {
    frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
  }
}

void ArmPairBoss::TakeDamage(int amount, int kind) {
  if (kind == DamageBlast) {
    // One blast covers the body and its segments at once: count it once.
    if (bombLockout != 0) return;
    bombLockout = 1;
  }
  BossBase::TakeDamage(amount, kind);
}

void ArmPairBoss::Die(int kind) {
  for (WeakRef<ArmPairSegment>& slot : segments) {
    ArmPairSegment* segment = slot.Get();
    if (segment == nullptr) continue;
    segment->Die(DamageHit);
    segment->dead = true;
  }
  BossBase::Die(kind);
}

void ArmPairBoss::Think() {
  // The boss updates before the blasts, so this admits one bomb hit
  // between two of its ticks.
  if (bombLockout > 0) --bombLockout;
  if (position.y < kRestY) SetPosition(Vec2(position.x, position.y + kSinkStep));
  const bool folded = Folded();
  for (WeakRef<ArmPairSegment>& slot : segments) {
    ArmPairSegment* segment = slot.Get();
    if (segment == nullptr) continue;
    // The segment's own update does nothing; its enemy steps run here.
    segment->Enemy::Update();
    segment->SetPosition(position + (folded ? segment->poseA : segment->poseB));
  }
}
