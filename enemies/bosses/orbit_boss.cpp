#include "enemies/bosses/orbit_boss.h"

#include <cmath>

#include "enemies/base/old_enemy_sprite.h"
#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

constexpr f32 kSpin = 0.0045f;  // radians per tick
// The entry: quick until just below the top edge, then a slow sink.
constexpr f32 kFastSinkUntilY = 24.0f;
constexpr f32 kFastSink = 1.0f;
constexpr f32 kSlowSink = 0.15f;
// A pod reaches its place in 50 ticks (inner) or 100 (outer).
constexpr f32 kInnerGrowth = 0.02f;
constexpr f32 kOuterGrowth = 0.01f;

// Entry rings, only while the boss is in the upper band of the screen.
constexpr f32 kEntryRingFromY = 24.0f;  // exclusive
constexpr f32 kEntryRingToY = 75.0f;
constexpr i32 kEntryRingInterval = 24;
constexpr i32 kEntryRingCount = 26;
constexpr i32 kInnerPodsAtAge = 250;

// The cycle: aimed pod spreads, tangential spray, body spray.
constexpr i32 kSprayFrom = 150;
constexpr i32 kBodyFrom = 300;
constexpr i32 kAimSwitchTicks = 38;  // pods 0 and 2, then 1 and 3, and so on
constexpr i32 kSpreadInterval = 8;
constexpr f32 kSpreadWidth = 0.6f;
constexpr i32 kSpreadCount = 3;
constexpr i32 kSprayInterval = 4;
constexpr i32 kBodyRingCount = 4;
constexpr i32 kAimedShotPeriod = 25;  // within each 100 ticks: 24, 49, 74, 99

const BulletType* Type(int index) { return BulletTypes[index]; }

// atan2 (dx, -dy): the heading from `from` toward `to`.
f32 HeadingTo(const Vec2& from, const Vec2& to) {
  return f32(std::atan2(double(to.x) - double(from.x), -(double(to.y) - double(from.y))));
}

}  // namespace

OrbitBoss::OrbitBoss(const Vec2& pos) : BossBase(pos) {
  pods.Resize(kPodSlots);  // no slots at all when there is no room
  hitPoints = kHitPoints;
  hitShape.SetCircle(kHitRadius);
  SetShape(&hitShape);
}

OrbitBoss::~OrbitBoss() { SetShape(nullptr); }

void OrbitBoss::Draw(float t) { DrawOldEnemyFrame(*this, t, 0, 1.0f); }

void OrbitBoss::FillRing(i32 firstSlot) {
  const f32 radius = firstSlot == kInnerRing ? kInnerRadius : kOuterRadius;
  for (i32 slot = firstSlot; slot < firstSlot + kRingSize && slot < pods.count; ++slot) {
    if (pods[slot].Get() != nullptr) continue;
    // +x, +y, -x, -y of the boss's turning frame.
    const Angle axis(f32(double(slot % kRingSize) * double(kPi) / 2.0));
    pods[slot] = new OrbitPod(this, axis.ToVector(radius));
  }
}

void OrbitBoss::CarryPods() {
  for (i32 slot = 0; slot < pods.count; ++slot) {
    OrbitPod* pod = pods[slot].Get();
    if (pod == nullptr) continue;
    const f32 growth = slot < kOuterRing ? kInnerGrowth : kOuterGrowth;
    pod->extension = pod->extension + growth;
    if (pod->extension > 1.0f) pod->extension = 1.0f;
    pod->previousPosition = pod->position;
    pod->previousAngle = pod->angle;
    pod->SetPosition(position + angle.Rotate(pod->offset * pod->extension));
    pod->angle = angle;
  }
}

void OrbitBoss::Sink() {
  if (position.y >= kArrivalY) return;
  SetPosition(Vec2(position.x, position.y + (position.y <= kFastSinkUntilY ? kFastSink : kSlowSink)));
  if (position.y >= kArrivalY) {
    // The cycle counts from the arrival.
    SetPosition(Vec2(position.x, kArrivalY));
    age = 0;
  }
}

void OrbitBoss::FireWhileEntering(const Vec2& pos) {
  if (pos.y > kEntryRingFromY && pos.y <= kEntryRingToY && age % kEntryRingInterval == 0) {
    FireRing(Type(6), pos, angle.value, kEntryRingCount);
  }
  if (age == kInnerPodsAtAge) FillRing(kInnerRing);
}

void OrbitBoss::FireCycle(const Vec2& pos) {
  const i32 c = age % kCycleTicks;
  if (c == kBodyFrom) FillRing(kInnerRing);
  if (c == 0) FillRing(kOuterRing);

  if (c < kSprayFrom) {
    const i32 pair = (c / kAimSwitchTicks) % 2;
    const bool takeAim = c % kAimSwitchTicks == 0;
    for (i32 k = 0; k < kRingSize && k < pods.count; ++k) {
      OrbitPod* pod = pods[k].Get();
      if (pod == nullptr || k % 2 != pair) continue;
      if (takeAim) pod->aim = Angle(AimFrom(pod->position));
      if (age % kSpreadInterval == 0) FireSpread(Type(4), pod->position, pod->aim, kSpreadWidth, kSpreadCount, 1.0f);
    }
  } else if (c < kBodyFrom) {
    if (age % kSprayInterval != 0) return;
    // Two shots each, along and against the pod's direction of travel.
    for (i32 slot = 0; slot < pods.count; ++slot) {
      OrbitPod* pod = pods[slot].Get();
      if (pod == nullptr) continue;
      const f32 along = NormalizeAngle(f32(double(HeadingTo(pos, pod->position)) + double(kPi) / 2.0));
      FireRing(Type(2), pod->position, along, 2);
    }
    FireRing(Type(2), pos, angle.value, kBodyRingCount);
  } else {
    if (age % 2 == 1) {
      FireRandomHeading(Type(8), pos);
    }
    if (age % 100 % kAimedShotPeriod == kAimedShotPeriod - 1) new Bullet(Type(5), pos, AimFrom(pos));
  }
}

void OrbitBoss::Think() {
  angle = angle + kSpin;
  // The pods follow where the boss stood at the start of the tick.
  CarryPods();
  Sink();
  const Vec2 pos = position;
  if (pos.y < kArrivalY) {
    FireWhileEntering(pos);
  } else {
    FireCycle(pos);
  }
}
