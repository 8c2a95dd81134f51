#include "enemies/base/boss_base.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/random.h"
#include "world/core/game.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"
#include "world/level/level_complete.h"

constexpr f32 kBossExplosionScale = 4.0f;

BossBase::BossBase(const Vec2& pos) : Enemy(pos) {
  hitPoints = kBossHitPoints;
  ReseedRandom();
}

BossBase::~BossBase() = default;  // the WeakRef lets go of the bar

void BossBase::ReseedRandom() {
  // Every boss fight starts from the same generator state, whatever the
  // level drew before it.
  if (TheGame == nullptr) return;
  SeedRandom(TheGame->syncSeed);
  TheGame->syncSeed = Random();
}

bool BossBase::DieIfEmptied() {
  if (hitPoints > 0) return false;
  Die(DamageHit);
  dead = true;
  return true;
}

void BossBase::ShowHealthBar() {
  if (healthBar.Get() != nullptr) return;
  healthBar = new HealthBar(this, Vec2(kHealthBarX, kHealthBarY), kHealthBarWidth);
}

void BossBase::Update() {
  if (DieIfEmptied()) return;
  ShowHealthBar();
  Enemy::Update();
}

void BossBase::TakeDamage(int amount, int kind) {
  const i32 flash = kind == DamageBlast ? kBlastFlashTicks : kHitFlashTicks;
  if (hitFlash < flash) hitFlash = flash;
  if (hitPoints <= 0) return;
  if (kind == DamageThrownOption) amount = kThrownOptionBossDamage;
  hitPoints -= hitPoints < amount ? hitPoints : amount;
  // The death waits for the next update; the bullets go now.
  if (hitPoints <= 0) ConvertBulletsToGems(nullptr);
}

void BossBase::Die(int) {
  CreateLevelComplete();
  if (TheGame != nullptr) TheGame->AddScore(kBossKillScore);
  PlaySound(SoundExplosion, kSoundVolume);
  new Explosion(kBossExplosionScale, position);
}
