#pragma once
#include "enemies/base/boss_base.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/collision.h"

// The end of level 1: a wide craft of eight tiles that comes down from
// above the screen, hovers near the top sliding after the player and loops
// a five-phase attack (entry, aimed rings, ring row and bursts, closing
// rows, rotating rings) until it is destroyed. Hard mode makes every phase
// denser. Created by the level-1 stage and by the stage director; the
// creator keeps no pointer.
class Level1Boss : public BossBase {
 public:
  // The phases of the attack cycle, values of `phase`.
  enum Phase : i32 {
    PhaseEntry = 0,
    PhaseAimedRings = 1,
    PhaseRingRow = 2,
    PhaseClosingRows = 3,
    PhaseRotatingRings = 4,
  };

  static constexpr f32 kStartX = 160.0f;
  static constexpr f32 kStartY = -32.0f;  // above the visible area
  static constexpr f32 kHoverY = 66.0f;   // where the entry ends

  // At (160, -32); reseeds the generator like every boss.
  Level1Boss();
  ~Level1Boss() override;

  void Draw(float t) override;
  // One tick of movement and attack.
  void Think() override;

  i32 phaseTimer = 0;  // ticks since the phase began; negative: the pause before it
  i32 bobCounter = 0;  // ticks since creation, drives the bob
  i32 cycleCount = 0;  // completed attack cycles
  i32 phase = PhaseEntry;
  Vec2 velocity;            // x: sideways speed; y stays 0
  CollisionShape hitShape;  // the object's shape points here

 private:
  void SlideTowardTarget();
  void StepEntry(const Vec2& pos);
  void StepAimedRings(const Vec2& pos);
  void StepRingRow(const Vec2& pos);
  void StepClosingRows(const Vec2& pos);
  void StepRotatingRings(const Vec2& pos);
};
