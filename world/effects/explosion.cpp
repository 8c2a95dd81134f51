/*
 * Plays a one-shot sprite animation whose look depends on scale alone. Update advances age and
 * drifts the position; Draw turns age into a frame of the chosen set. Sprites and DrawScale must
 * branch alike, or a set is drawn at the wrong size.
 */
#include "world/effects/explosion.h"

#include "engine/graphics/sprite_sets.h"

namespace {

constexpr f32 kBigScale = 2.0f;  // from here on the big set, drawn at half the scale
constexpr double kTicksPerFrame = 3.0;

}  // namespace

Explosion::Explosion(f32 explosionScale, const Vec2* at) : GameObject(*at, 0.0f) {
  scale = explosionScale;
  order = DrawOrderExplosion;
}

Explosion::Explosion(f32 explosionScale, GameObject* at) : Explosion(explosionScale, PositionPtr(at->position)) {}

void Explosion::Update() {
  GameObject::Update();
  ++age;
  SetPosition(position + velocity);
  if (age >= ExplosionLifeTicks) dead = true;
}

const SpriteSet& Explosion::Sprites() const {
  // Tested first: -1 is also below kBigScale and would otherwise pick the small set.
  if (scale == BombFlashScale) return BombExplosionSprites;
  return scale < kBigScale ? ExplosionSprites : BigExplosionSprites;
}

f32 Explosion::DrawScale() const {
  if (scale == BombFlashScale) return BombFlashScale;
  return scale < kBigScale ? scale : f32(double(scale) / 2.0);
}

const SpriteFrame* Explosion::Frame(float t) const {
  const SpriteSet& set = Sprites();
  // Three ticks a frame: age 7 with t 0.5 gives 2.5, so frame 2.
  const double f = (double(age) + double(t)) / kTicksPerFrame;
  // Once the frames run out nothing shows until the explosion dies.
  if (!(f >= 0.0 && f < double(set.count))) return nullptr;
  return FrameAt(set, i32(f));
}

void Explosion::Draw(float t) {
  if (const SpriteFrame* frame = Frame(t)) frame->DrawPlain(DrawPosition(t), 0.0f, DrawScale());
}
