#include "enemies/bosses/shield_boss.h"

#include <cmath>

#include "enemies/base/old_enemy_sprite.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/angle.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"

namespace {

constexpr f32 kArmLength = 40.0f;
constexpr f32 kSubArmLength = 20.0f;
// Ticks of one turn of each arm (the sub-arm: twice this).
constexpr double kArmTurnTicks = 59.1;
constexpr double kSubArmHalfTurnTicks = 15.1;

// Covered patterns: the triple toward the sub-arm for the first half of
// every 500 ticks, the ring from the tip for the second.
constexpr i32 kCoverCycle = 500;
constexpr i32 kTripleTicks = 250;
constexpr i32 kTipRingEvery = 7;
constexpr int kTipRingCount = 8;
constexpr f32 kTripleSpeeds[] = {1.0f, 1.05f, 1.10f};

// Uncovered: silent up to this age (restarted by the break), then rings
// every other tick except the first 50 of every 450.
constexpr i32 kUncoveredFrom = 99;
constexpr i32 kUncoveredCycle = 450;
constexpr i32 kUncoveredPause = 49;
constexpr int kBodyRingCount = 6;

constexpr int kBodyFrame = 2;
constexpr int kPlateFrame = 1;
constexpr f32 kBodyScale = 1.5f;
constexpr f32 kSmallBreakScale = 1.0f;
constexpr f32 kBigBreakScale = 2.0f;

const BulletType* Type(int index) { return BulletTypes[index]; }

f32 HeadingFromTo(const Vec2& from, const Vec2& to) {
  return f32(std::atan2(double(to.x) - double(from.x), -(double(to.y) - double(from.y))));
}

}  // namespace

ShieldBoss::ShieldBoss(const Vec2& pos) : BossBase(pos) {
  hitPoints = kHitPoints;
  SetShape(Circle24Shape);
}

ShieldBoss::~ShieldBoss() = default;  // BossBase lets go of the bar

void ShieldBoss::Draw(float t) {
  DrawOldEnemyFrame(*this, t, kBodyFrame, kBodyScale);
  if (coverBroken != 0) return;
  // The plate is not interpolated: it is where this tick's arm put it.
  if (const SpriteFrame* plate = FrameAt(OldEnemiesSprites, kPlateFrame)) plate->DrawPlain(tip, 0.0f, 1.0f);
}

void ShieldBoss::TakeDamage(int amount, int kind) {
  const i32 before = hitPoints;
  BossBase::TakeDamage(amount, kind);
  if (before >= kCoverBreaksBelow && hitPoints < kCoverBreaksBelow) BreakCover();
}

void ShieldBoss::BreakCover() {
  // The age restarts so the uncovered pause is counted from the break.
  age = 1;
  ++coverBroken;
  PlaySound(SoundExplosion, kSoundVolume);
  new Explosion(kSmallBreakScale, tip);
  new Explosion(kBigBreakScale, tip);
}

void ShieldBoss::Think() {
  const double a = double(age);
  const Angle arm(f32(2.0 * double(kPi) * a / kArmTurnTicks));
  tip = position + arm.ToVector(kArmLength);
  const Angle subArm(f32(double(kPi) * a / kSubArmHalfTurnTicks));
  const Vec2 subTip = tip + subArm.ToVector(kSubArmLength);
  if (coverBroken == 0) {
    FireCovered(subTip);
  } else {
    FireUncovered(subTip);
  }
}

void ShieldBoss::FireCovered(const Vec2& subTip) {
  const bool even = age % 2 == 0;
  if (even) {
    // Both ways along the arm.
    new Bullet(Type(2), position, HeadingFromTo(position, tip));
    new Bullet(Type(2), position, HeadingFromTo(tip, position));
  }
  const i32 phase = age % kCoverCycle;
  if (phase < kTripleTicks && even) {
    const f32 h = HeadingFromTo(tip, subTip);
    for (const f32 speed : kTripleSpeeds) {
      Bullet* b = new Bullet(Type(7), tip, h);
      if (b != nullptr) b->velocity = b->velocity * speed;
    }
  }
  if (phase >= kTripleTicks && age % kTipRingEvery == 0) {
    const double h = HeadingFromTo(position, tip);
    for (int i = 0; i < kTipRingCount; ++i) {
      new Bullet(Type(5), tip, NormalizeAngle(f32(h + double(i) * double(kPi) / 4.0)));
    }
  }
}

void ShieldBoss::FireUncovered(const Vec2& subTip) {
  if (age <= kUncoveredFrom || age % kUncoveredCycle <= kUncoveredPause || age % 2 != 0) return;
  const double h = HeadingFromTo(position, subTip);
  for (int i = 0; i < kBodyRingCount; ++i) {
    new Bullet(Type(2), position, NormalizeAngle(f32(h + double(i) * double(kPi) / 3.0)));
  }
}
