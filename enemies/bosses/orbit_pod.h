#pragma once
#include "enemies/base/enemy.h"
#include "engine/core/angle.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"

class OrbitBoss;

// One of the orbit boss's eight pods. The boss places, turns and fires it;
// it is in no collision group, so nothing in play ever hits it. It dies
// only once its boss has left the world.
class OrbitPod : public Enemy {
 public:
  static constexpr i32 kHitPoints = 50;
  static constexpr f32 kSpriteScale = 0.5f;

  // At the boss's centre, not yet extended toward `offset`.
  OrbitPod(OrbitBoss* boss, const Vec2& offset);
  ~OrbitPod() override;

  // Dies with its own small explosion once the boss is gone; the boss
  // moves it otherwise, previous state included.
  void Update() override;
  void Draw(float t) override;
  // The enemy rules, then gone whatever the hit.
  void TakeDamage(int amount, int kind) override;

  WeakRef<OrbitBoss> parent;
  Vec2 offset;           // its place in the boss's unrotated frame
  f32 extension = 0.0f;  // 0..1, the part of offset already reached
  Angle aim;             // heading of its aimed spreads
};
