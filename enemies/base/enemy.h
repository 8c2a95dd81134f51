#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

// Base of every enemy, boss and boss part: an age, hit points, a gem value
// and a hit flash, and the shared rules of damage, kill score, gems and
// death. Draw order 4000, group 5, Circle12Shape, angle 0; concrete enemies
// then set hit points, gem value, shape and draw order.
class Enemy : public GameObject {
 public:
  explicit Enemy(const Vec2& pos);
  explicit Enemy(const Vec2* pos) : Enemy(*pos) {}

  // Saves the previous state, Think, counts the flash down, age + 1.
  void Update() override;
  // kind is a DamageKind. Every hit flashes (8 ticks for a blast, else 1);
  // the hit that takes the last hit points calls Die once and sets dead.
  void TakeDamage(int amount, int kind) override;
  // The gems of a kill at the enemy's position: kind 1 (homing on their
  // own) when autoCollect, else kind 0. Nothing for a gem value <= 0.
  virtual void DropGems(bool autoCollect);
  // Score, bullets to gems for a thrown-option kill, gems, sound and
  // explosion. Leaves the dead flag to the caller.
  virtual void Die(int kind);
  // The per-tick behaviour of a subclass; the base does nothing.
  virtual void Think();

  // The score of a kill: 20 x the gem value, a negative one counting as 1.
  static i32 KillScore(i32 gemValue);

  i32 age = 0;        // ticks since creation; subclasses may rewind or hold it
  i32 hitPoints = 5;
  i16 gemValue = -1;  // -1: no gems
  i32 state = 0;      // free for subclasses
  i32 hitFlash = 0;   // ticks the flash sprites are still shown
};

// Flash ticks of a hit: a smart bomb keeps the flash up longer.
constexpr i32 kHitFlashTicks = 1;
constexpr i32 kBlastFlashTicks = 8;
// Ring on which a kill lays out more than one gem.
constexpr f32 kGemRingRadius = 16.0f;
constexpr i32 kKillScorePerGem = 20;
