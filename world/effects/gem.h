#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

struct SpriteFrame;

// Gem::kind: who made the gem, which decides how it waits and looks.
enum GemKind : i16 {
  GemDropped = 0,       // dropped by an enemy: lies, then falls
  GemThrownOption = 1,  // collected by, or made from the kill of, the thrown option
  GemBossBullet = 2,    // an enemy bullet turned into a gem when a boss ran out of hit points
};

// The pick-up: lies still for a moment and falls off the bottom, or, once
// homing, flies at the ship until the ship collects it. Group 7, GemShape,
// draw order 5000 + value, angle 0.
class Gem : public GameObject {
 public:
  // Kind-1 gems home from the start.
  Gem(const Vec2& position, int kind, int value);

  void Update() override;
  void Draw(float t) override;
  // The frame Draw shows now; null when the sprite set lacks it.
  const SpriteFrame* Frame() const;
  // The ship's pick-up: no query finds the gem again, and it dies at its
  // next update. Amount and kind are ignored.
  void TakeDamage(int amount, int kind) override;

  i16 age = 0;     // ticks lived
  i16 homing = 0;  // 0 or 1; never cleared once set
  i16 kind = GemDropped;
  i16 value = 1;  // 1 or 5
  Vec2 velocity;  // pixels per tick while homing
};

// Turns enemy bullets into gems in place (ObjectManager::ConvertGroupToGems
// of group 2): with an owner only that owner's bullets, as kind-1 gems;
// with null every enemy bullet, as homing kind-2 gems. Bullets still
// pending (fired this tick) vanish instead. The gems update in this very
// step, at the bullets' old turn.
void ConvertBulletsToGems(GameObject* owner);
