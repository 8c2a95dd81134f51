#pragma once
#include "enemies/base/boss_base.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// A still body at the top centre with an arm circling it; the arm's tip
// carries a cover plate and a faster sub-arm. Covered, it fires along the
// arm, from the tip toward the sub-arm and in rings from the tip. Once its
// hit points fall below 300 the plate breaks and, after a pause, it sprays
// six-way rings from the body. Built by the boss table, which runs Think
// once right after construction.
class ShieldBoss : public BossBase {
 public:
  static constexpr i32 kHitPoints = 600;
  static constexpr i32 kCoverBreaksBelow = 300;

  // Reseeds the generator like every boss; the tip is placed by Think.
  explicit ShieldBoss(const Vec2& pos);
  ~ShieldBoss() override;

  void Draw(float t) override;
  // The boss rules of damage; the hit that crosses 300 also breaks the
  // plate, even when it empties the boss.
  void TakeDamage(int amount, int kind) override;
  // Places the arm for this age and fires the patterns of the moment.
  void Think() override;

  Vec2 tip;             // the arm's tip, where the plate is drawn
  i32 coverBroken = 0;  // non-zero once the plate broke

 private:
  void FireCovered(const Vec2& subArm);
  void FireUncovered(const Vec2& subArm);
  void BreakCover();
};
