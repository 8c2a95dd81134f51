#pragma once
#include "enemies/base/boss_base.h"
#include "engine/core/angle.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/collision.h"

// The end of level 2: a fortress that sinks into view at the centre top
// and fires from its body and six turrets. Its first form (700 hit points)
// loops five attacks; destroyed, it bursts along its turrets and comes back
// as a second form (300) with two alternating attacks. The second form's
// death ends the level and leaves the wreck. Created by the level-2 stage
// and by the stage director; the creator keeps no pointer.
class Level2Boss : public BossBase {
 public:
  enum Form : i32 {
    FormFirst = 0,
    FormSecond = 1,
  };

  // Attack states, form x 10 + attack.
  enum AttackState : i32 {
    StateDescending = 0,
    StateBurstsAndRings = 1,
    StateSwayingShots = 2,
    StateTurretFansOdd = 3,   // turrets 1, 3, 5
    StateTurretFansEven = 4,  // turrets 0, 2, 4
    StateInterleavedRings = 5,
    StateFirstFormRestart = 6,  // 6 to 9 all restart the cycle
    StateTurretBursts = 10,
    StateSpiral = 11,
    StateCounterRings = 12,
  };

  static constexpr f32 kStartX = 160.0f;
  static constexpr f32 kStartY = -32.0f;     // above the visible area
  static constexpr f32 kFirstShotY = 16.0f;  // attacking starts here, still sinking
  static constexpr f32 kRestY = 48.0f;       // where the descent stops
  static constexpr i32 kFirstFormHitPoints = 700;
  static constexpr i32 kSecondFormHitPoints = 300;
  static constexpr int kTurretCount = 6;

  // At (160, -32); reseeds the generator like every boss.
  Level2Boss();
  ~Level2Boss() override;

  // Death check, health bar (with the maximum of the moment), then the
  // Enemy steps.
  void Update() override;
  void Draw(float t) override;
  // First form: turns into the second. Second form: the level ends and
  // the wreck stays. The kind is ignored.
  void Die(int kind) override;
  // Descent and the attack of the moment.
  void Think() override;

  i32 AttackStateNow() const { return form * 10 + attack; }

  i32 form = FormFirst;  // also the frame offset of the drawing
  i32 phaseTimer = 0;    // ticks since the attack began; negative: a pause
  i32 attack = 0;
  Angle spin;     // start angle of attack 1's growing rings
  Vec2 aimPoint;  // the player, taken as attacks 3 and 4 begin
  Vec2 turrets[kTurretCount];
  CollisionShape hitShape;  // the object's shape points here

 private:
  void StepBurstsAndRings(const Vec2& pos);
  void StepSwayingShots(const Vec2& pos);
  void StepTurretFans(const Vec2& pos);
  void StepInterleavedRings(const Vec2& pos);
  void StepTurretBursts(const Vec2& pos);
  void StepSpiral(const Vec2& pos);
  void StepCounterRings(const Vec2& pos);
  void LeaveWreck();
};
