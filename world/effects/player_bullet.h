#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/effects/bullet.h"

struct SpriteFrame;

// The player's shot: a bullet of type 0 in group 1 that flies straight,
// never ages and hits the first enemy it touches, before and after each
// move. Draw order 8000 + fromOption; a pod's shots fly at 0.75 of the
// speed (their creator then moves them to 7499).
class PlayerBullet : public Bullet {
 public:
  // Built as a type-0 Bullet (owner = the object being updated).
  PlayerBullet(const Vec2& position, float heading, bool fromOption);
  ~PlayerBullet() override;

  void Update() override;
  void Draw(float t) override;
  // The frame Draw shows; null when the sprite set lacks it.
  static const SpriteFrame* Frame();
  // Damages the first enemy touching the shot (kind 0), leaves a spark
  // with sound and marks the shot dead. True on a hit.
  bool CheckHit();

  i32 fromOption = 0;  // 1: fired by an option pod
};
