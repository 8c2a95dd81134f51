#pragma once
#include "enemies/base/boss_base.h"
#include "engine/core/angle.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/collision.h"

// A triangular craft that drops in to the top centre and stays there,
// firing rotating rings with moving gaps from its body and from two points
// 80 pixels to either side. Its first life (1200 hit points) loops three
// patterns; when it is destroyed a second life of 600 begins under a new
// bar with a pattern of its own, kept until the end. Hard mode changes
// nothing. Created by the stage director; the creator keeps no pointer.
class TriBoss : public BossBase {
 public:
  enum Phase : i32 {
    PhaseEntry = 0,
    PhaseGappedSpiral = 1,
    PhaseSideSpreads = 2,
    PhaseTwinGappedRings = 3,
    PhaseFirstLifeRestart = 4,  // 4 to 9 all restart the cycle
    PhaseSecondLife = 10,
  };

  static constexpr f32 kStartX = 160.0f;
  static constexpr f32 kStartY = -60.0f;  // above the visible area
  static constexpr f32 kRestY = 60.0f;    // where the entry ends
  static constexpr i32 kFirstLifeHitPoints = 1200;
  static constexpr i32 kSecondLifeHitPoints = 600;
  static constexpr f32 kWingOffset = 80.0f;  // the side muzzles, either way in x

  // At (160, -60); reseeds the generator like every boss.
  TriBoss();
  ~TriBoss() override;

  // The end of the first life starts the second; the end of the second
  // ends the level. Otherwise the BossBase update.
  void Update() override;
  void Draw(float t) override;
  // The entry and the pattern of the phase.
  void Think() override;

  i32 phaseTimer = 0;  // ticks since the phase began; negative: the pause before it
  i32 phase = PhaseEntry;
  Angle spin;               // start angle of the rings
  CollisionShape hitShape;  // the object's shape points here

 private:
  void BeginSecondLife();
  void StepEntry();
  void StepGappedSpiral(const Vec2& pos);
  void StepSideSpreads(const Vec2& pos);
  void StepTwinGappedRings(const Vec2& pos);
  void StepSecondLife(const Vec2& pos);
};
