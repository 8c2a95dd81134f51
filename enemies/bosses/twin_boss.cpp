/*
 * Runs one of two linked bosses whose pattern depends on whether its partner is still in the
 * fight. Update handles death and the bar before the common enemy steps, and Think picks the
 * paired or the lone pattern by the partner link alone. Damage, not removal, cuts that link: the
 * hit that empties a twin clears the other's link, and a twin emptied with no partner ends the
 * level. Both patterns are timed by age, which the paired one restarts once.
 */
#include "enemies/bosses/twin_boss.h"

#include <cmath>

#include "enemies/base/health_bar.h"
#include "enemies/base/old_enemy_sprite.h"
#include "enemies/guns/bullet_patterns.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"
#include "world/level/level_complete.h"

namespace {

// Each twin's bar covers its own half of the screen.
constexpr f32 kLeftBarX = 5.0f;
constexpr f32 kRightBarX = 165.0f;
constexpr i32 kBarWidth = 150;
constexpr f32 kScreenMiddleX = 160.0f;

constexpr i32 kSprayAfter = 75;  // ticks of the restarted age before the spray
constexpr i32 kPairVolleyEvery = 30;
// Crowds both edges of a 40-degree sector, at 0, 4 and 8 degrees and at 32, 36 and 40, leaving 24
// degrees open between.
constexpr i32 kPairPlaces[] = {0, 3, 6, 24, 27, 30};
constexpr f32 kPairVolleySpeed = 0.9f;

constexpr i32 kSurvivorVolleyEvery = 15;
// Two blocks of nine per sector, with less than 11 degrees open between them.
constexpr i32 kSurvivorPlaces[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 20, 21, 22, 23, 24, 25, 26, 27};
constexpr i32 kTripleEvery = 14;
constexpr i32 kSwayPeriod = 22;
constexpr double kSwayWidth = 0.2;
constexpr double kTripleGap = 0.25;

constexpr int kSectors = 9;
constexpr int kSectorsFilled = 3;  // every third sector per volley
constexpr f32 kSectorPlaces = 30.0f;
constexpr double kBaseTurn = 0.1;  // radians per volley

constexpr int kFrame = 2;
constexpr f32 kScale = 1.5f;
constexpr f32 kDeathExplosionScale = 4.0f;

const BulletType* Type(int index) { return BulletTypes[index]; }

}  // namespace

TwinBoss::TwinBoss(const Vec2& pos, TwinBoss* other) : BossBase(pos) {
  partner = other;
  hitPoints = kHitPoints;
  SetShape(Circle24Shape);
}

TwinBoss::~TwinBoss() { partner = nullptr; }

void TwinBoss::Update() {
  if (DieIfEmptied()) return;
  // Only on the first tick: the bar stays where it was put, whatever the
  // twin does later.
  if (age == 0) {
    const f32 x = position.x <= kScreenMiddleX ? kLeftBarX : kRightBarX;
    healthBar = new HealthBar(this, Vec2(x, kHealthBarY), kBarWidth);
  }
  Enemy::Update();
}

void TwinBoss::Draw(float t) { DrawOldEnemyFrame(*this, t, kFrame, kScale); }

bool TwinBoss::ApplyDamage(int amount, int kind, bool bossRule) {
  const i32 flash = kind == DamageBlast ? kBlastFlashTicks : kHitFlashTicks;
  if (hitFlash < flash) hitFlash = flash;
  // An emptied twin still flashes but reports false, so the ending in TakeDamage runs once per
  // twin.
  if (hitPoints < 1) return false;
  if (bossRule && kind == DamageThrownOption) amount = kThrownOptionBossDamage;
  // Takes no more than is left, so the hit points stop at exactly 0.
  hitPoints -= hitPoints < amount ? hitPoints : amount;
  return hitPoints <= 0;
}

void TwinBoss::TakeDamage(int amount, int kind) {
  if (!ApplyDamage(amount, kind, true)) return;
  ConvertBulletsToGems(nullptr);
  if (TwinBoss* other = partner.Get()) {
    other->partner = nullptr;
    return;
  }
  // The second twin to be emptied, even in the same tick as the first.
  CreateLevelComplete();
}

void TwinBoss::Die(int) {
  if (TheGame != nullptr) TheGame->AddScore(kKillScore);
  PlaySound(SoundExplosion, kSoundVolume);
  new Explosion(kDeathExplosionScale, position);
}

void TwinBoss::Think() {
  if (const TwinBoss* other = partner.Get()) {
    FireWithPartner(*other);
  } else {
    FireAlone();
  }
}

void TwinBoss::FireWithPartner(const TwinBoss& other) {
  if (hitPoints + other.hitPoints < kSprayBelow) {
    if (sprayStarted == 0) {
      // Back to 1, not 0, because Update builds a health bar whenever it sees age 0. Two full
      // twins hold 1000 points, so 251 points of damage to the pair lead here.
      age = 1;
      sprayStarted = 1;
    }
    if (age > kSprayAfter) {
      FireRandomHeading(Type(6), position);
    }
    return;
  }
  if (age % kPairVolleyEvery != 0) return;
  FireSectors(Type(5), age / kPairVolleyEvery, kPairPlaces, int(sizeof kPairPlaces / sizeof kPairPlaces[0]),
              kPairVolleySpeed);
}

void TwinBoss::FireAlone() {
  const Vec2 toCentre = Vec2(kSurvivorX, kSurvivorY) - position;
  // Flies one pixel per tick, holding fire until within a pixel of the spot. The test also keeps
  // Normalize from a zero vector.
  if (toCentre.Length() > 1.0f) {
    Vec2 step = toCentre;
    step.Normalize();
    SetPosition(position + step);
    return;
  }
  if (age % kSurvivorVolleyEvery == 0) {
    FireSectors(Type(7), age / kSurvivorVolleyEvery, kSurvivorPlaces,
                int(sizeof kSurvivorPlaces / sizeof kSurvivorPlaces[0]), 1.0f);
  }
  if (age % kTripleEvery == 0) {
    const double aim = AimFrom(position);
    // Only the middle shot sways to one side; the outer two stay symmetric about the aim and at
    // least 0.25 radians from it. At age 14, w is about -0.15 and wide about 0.55.
    const double w = kSwayWidth * std::sin(double(kPi) * double(age % kSwayPeriod) / 11.0);
    const double wide = 2.0 * std::fabs(w) + kTripleGap;
    new Bullet(Type(2), position, NormalizeAngle(f32(aim + w)));
    new Bullet(Type(2), position, NormalizeAngle(f32(aim + wide)));
    new Bullet(Type(2), position, NormalizeAngle(f32(aim - wide)));
  }
}

void TwinBoss::FireSectors(const BulletType* type, i32 k, const i32* places, int count, f32 speed) {
  const double base = NormalizeAngle(f32(kBaseTurn * double(k)));
  // For k = 4 this fills sectors 1, 4 and 7, turned by 0.4 radians; the next volley takes 2, 5 and
  // 8, so three volleys use all nine.
  const i32 first = k % kSectorsFilled;
  for (int j = 0; j < kSectorsFilled; ++j) {
    for (int n = 0; n < count; ++n) {
      const f32 place = f32(places[n]) / kSectorPlaces;
      const double sector = double(place) + double(first) + double(kSectorsFilled * j);
      const f32 heading = f32(2.0 * double(kPi) * sector / double(kSectors) + base);
      Bullet* b = new Bullet(type, position, heading);
      if (b != nullptr && speed != 1.0f) b->velocity = b->velocity * speed;
    }
  }
}
