#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/collision.h"
#include "world/core/game_object.h"

struct SpriteFrame;

// The expanding shock wave of a smart bomb or a respawn: clears every enemy
// bullet it touches (pending ones too) and, with damage, hits the enemies
// in it on three distinct ticks. Group 8, draw order 40000; the hit shape
// is its own circle, grown every update.
class Blast : public GameObject {
 public:
  Blast(const Vec2& pos, i32 maxRadius, i32 damage);
  ~Blast() override;

  void Update() override;
  void Draw(float t) override;
  static const SpriteFrame* Frame();
  // The radius after `ticks` updates, as a float.
  f32 RadiusAt(i32 tickCount) const;
  // Whether tick `tickCount` is one of the three damage ticks.
  bool IsHitTick(i32 tickCount) const;
  // The drawing scale at the frame fraction t.
  f32 DrawScale(float t) const;

  i32 ticks = 0;
  i32 damage;     // 0: clears bullets only (the respawn wave)
  i32 maxRadius;  // pixels
  // Circle-only, one circle at the centre. Hides GameObject::shape, which
  // points at it.
  CollisionShape shape;
};
