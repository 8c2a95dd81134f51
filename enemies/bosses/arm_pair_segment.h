#pragma once
#include "enemies/base/enemy.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"
#include "engine/graphics/sprite_frame.h"
#include "world/core/collision.h"

class ArmPairBoss;

// One piece of an ArmPairBoss's arms: a sprite with a hit box of its own
// that passes every hit on to the body. The body moves it and ends it;
// on its own it does nothing. Even indices are on the right, odd ones are
// their mirror images on the left.
class ArmPairSegment : public Enemy {
 public:
  static constexpr int kPairCount = 3;

  // At the body's position, with the pose, box and picture of its pair;
  // body must not be null.
  ArmPairSegment(ArmPairBoss* body, i32 index);
  ~ArmPairSegment() override;

  // Nothing: the body runs the enemy steps and places the segment.
  void Update() override;
  void Draw(float t) override;
  // The body takes the hit; the segment neither loses hit points nor flashes.
  void TakeDamage(int amount, int kind) override;

  // True for the left-side segments, which mirror the right ones.
  static bool IsLeft(i32 index) { return index % 2 != 0; }

  i32 index = 0;
  WeakRef<ArmPairBoss> boss;
  Vec2 poseA;  // offset from the body, folded
  Vec2 poseB;  // offset from the body, spread
  CollisionShape hitShape;
  SpriteFrame frame;  // its own copy, mirrored on the left
};
