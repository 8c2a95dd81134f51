#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"
#include "world/core/game_object.h"

// The animated explosion sprite of every death in the game. Scale -1 is
// the bomb flash, below 2 the small set, 2 and above the big set drawn at
// half the scale. Shown until its frames run out, gone at age 100. Draw
// order 11000, no collision.
class Explosion : public GameObject {
 public:
  Explosion(f32 scale, const Vec2* pos);
  Explosion(f32 scale, const Vec2& pos) : Explosion(scale, &pos) {}
  // At `at`'s position; `at` must not be null.
  Explosion(f32 scale, GameObject* at);

  void Update() override;
  void Draw(float t) override;
  // The sprite set and drawing scale that `scale` chooses.
  const SpriteSet& Sprites() const;
  f32 DrawScale() const;
  // The frame shown at the frame fraction t; null once the animation is
  // over (or the set lacks it).
  const SpriteFrame* Frame(float t) const;

  f32 scale;
  i32 age = 0;
  Vec2 velocity;  // every creator leaves it (0, 0)
};

constexpr f32 BombFlashScale = -1.0f;
constexpr i32 ExplosionLifeTicks = 100;
