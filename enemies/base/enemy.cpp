#include "enemies/base/enemy.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/angle.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"

// Gem values at or above this pay out 5-gems first.
constexpr i32 kBigGemValue = 5;
constexpr f32 kKillExplosionScale = 2.0f;

Enemy::Enemy(const Vec2& pos) : GameObject(pos, 0.0f) {
  order = DrawOrderEnemy;
  group = GroupEnemies;
  SetShape(Circle12Shape);
}

void Enemy::Update() {
  GameObject::Update();
  Think();
  if (hitFlash != 0) --hitFlash;
  ++age;
}

void Enemy::TakeDamage(int amount, int kind) {
  const i32 flash = kind == DamageBlast ? kBlastFlashTicks : kHitFlashTicks;
  if (hitFlash < flash) hitFlash = flash;
  // An enemy already at 0 only flashes: its death ran with the fatal hit.
  if (hitPoints <= 0) return;
  hitPoints -= hitPoints < amount ? hitPoints : amount;
  if (hitPoints <= 0) {
    Die(kind);
    dead = true;
  }
}

i32 Enemy::KillScore(i32 value) { return kKillScorePerGem * (value < 0 ? 1 : value); }

void Enemy::Die(int kind) {
  if (TheGame != nullptr) TheGame->AddScore(KillScore(gemValue));
  if (kind == DamageThrownOption) ConvertBulletsToGems(this);
  DropGems(kind == DamageThrownOption);
  PlaySound(SoundExplosion, kSoundVolume);
  new Explosion(kKillExplosionScale, position);  // none when the world is full
}

void Enemy::DropGems(bool autoCollect) {
  i32 n = gemValue;
  if (n <= 0) return;
  const i32 kind = autoCollect ? GemThrownOption : GemDropped;
  i32 pieces = n < kBigGemValue ? n : n / kBigGemValue + n % kBigGemValue;
  if (pieces == 1) {
    new Gem(position, kind, n);
    return;
  }
  // A ring from the right, clockwise on the y-down screen, 5-gems first.
  const Angle step(kTwoPi / f32(pieces));
  Angle a;
  while (pieces > 0 && n > 0) {
    const i32 worth = n >= kBigGemValue ? kBigGemValue : 1;
    new Gem(position + a.ToVector(kGemRingRadius), kind, worth);
    n -= worth;
    --pieces;
    a = a + step;
  }
}

void Enemy::Think() {}
