#include "enemies/bosses/boss_arm.h"

#include <cmath>

#include "enemies/base/old_enemy_sprite.h"
#include "enemies/bosses/arm_boss.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

constexpr f32 kOrbitStep = 0.01f;  // radians per tick, as the boss's age runs
constexpr f32 kGrowth = 0.01f;     // fully out after 100 ticks
// Half the ellipse's width and height.
constexpr double kReachX = 100.0;
constexpr double kReachY = 32.0;
constexpr i32 kFireInterval = 5;
constexpr double kFireTurns = 5.0;  // the pair turns five times as fast as the arm

}  // namespace

BossArm::BossArm(ArmBoss* armBoss, i32 bossAge, i32 index)
    : Enemy(armBoss->position),
      boss(armBoss),
      orbit(f32(double(bossAge) * double(kOrbitStep) + double(index) * double(kTwoPi) / 3.0)) {
  age = bossAge;
  hitPoints = kHitPoints;
  gemValue = 0;
}

BossArm::~BossArm() { boss = nullptr; }

void BossArm::Draw(float t) { DrawOldEnemyFrame(*this, t, 2, kSpriteScale); }

void BossArm::TakeDamage(int amount, int kind) {
  if (guardTicks != 0) return;
  const bool alive = hitPoints > 0;
  Enemy::TakeDamage(amount, kind);
  // Only the destroying hit is passed on: later hits in the same tick land
  // on an arm that is already at 0. A plain hit, so a thrown option costs
  // the boss the same 100.
  if (!alive || hitPoints > 0) return;
  ArmBoss* body = boss.Get();
  if (body != nullptr && body->hitPoints > 0) body->TakeDamage(kBossDamage, DamageHit);
}

void BossArm::Think() {
  ArmBoss* body = boss.Get();
  if (body == nullptr) {
    Die(DamageHit);
    dead = true;
    return;
  }
  if (guardTicks > 0) --guardTicks;
  extension = extension + kGrowth;
  if (extension > 1.0f) extension = 1.0f;
  orbit = orbit + kOrbitStep;

  const double a = orbit.value;
  SetPosition(Vec2(f32(double(body->position.x) + kReachX * double(extension) * std::sin(a)),
                   f32(double(body->position.y) + kReachY * double(extension) * std::cos(a))));
  // The arms built with the boss appear on the ellipse without a streak.
  if (age == 0) previousPosition = position;

  if (age % kFireInterval == 1 && extension == 1.0f) {
    const Angle heading(f32(kFireTurns * double(orbit.value)));
    new Bullet(BulletTypes[7], position, heading.value);
    new Bullet(BulletTypes[5], position, (heading + kPi).value);
  }
}
