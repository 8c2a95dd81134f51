/*
 * Builds a diver from three points, handing PathEnemy a new CurveMover over them and a
 * FastAimedGun, and draws it through the shared one-sprite helpers. Die replaces Enemy::Die
 * without calling it, so a step added there must be repeated here to reach this plane.
 */
#include "enemies/planes/plane_diver.h"

#include "enemies/guns/fast_aimed_gun.h"
#include "enemies/paths/curve_mover.h"
#include "enemies/planes/plane_sprite.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/debris.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"

namespace {

constexpr int kFrame = 5;
constexpr f32 kExplosionScale = 1.0f;  // a small plane's blast, not the usual 2.0
constexpr int kDebrisRingSize = 1;

}  // namespace

PlaneDiver::PlaneDiver(const Vec2* p0, const Vec2* p1, const Vec2* p2)
    : PathEnemy(new CurveMover(p0, p1, p2), new FastAimedGun()) {
  hitPoints = 4;
  gemValue = 2;
  SetShape(Level2BoxShape);
  order = DrawOrderPlaneDiver;
}

const SpriteFrame* PlaneDiver::Frame() const { return PlaneFrame(*this, Plane2Sprites, Plane2FlashSprites, kFrame); }

void PlaneDiver::Draw(float t) { DrawPlaneFrame(*this, Frame(), t); }

// Enemy::Die step for step, with the smaller explosion, then the debris.
void PlaneDiver::Die(int kind) {
  // With no game present the kill scores nothing, but the gems, sound and blast still follow.
  if (TheGame != nullptr) TheGame->AddScore(KillScore(gemValue));
  // Only this kind converts bullets, and DropGems is told of it through its flag.
  if (kind == DamageThrownOption) ConvertBulletsToGems(this);
  DropGems(kind == DamageThrownOption);
  PlaySound(SoundExplosion, kSoundVolume);
  new Explosion(kExplosionScale, PositionPtr(position));  // none when the world is full
  SpawnDebrisRing(PositionPtr(position), kDebrisRingSize);
}
