#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"
#include "world/core/game_object.h"

class BossBase;

// The boss health bar at the top of the playfield; its position is the
// bar's top-left corner. It grows in when the boss arrives, and shrinks
// away and removes itself once the boss is gone.
class HealthBar : public Controller {
 public:
  // maxHitPoints is taken from the boss now; boss must not be null.
  HealthBar(BossBase* boss, const Vec2& pos, i32 fullWidth);
  HealthBar(BossBase* boss, const Vec2* pos, i32 fullWidth) : HealthBar(boss, *pos, fullWidth) {}

  void Update() override;
  void Draw(float t) override;

  // The share of hit points the bar heads for this tick: hp / max in
  // float, full (or empty at 0 hit points) for a boss that had none.
  f32 TargetFraction(i32 hitPoints) const;

  WeakRef<BossBase> boss;
  i32 maxHitPoints = 0;
  i32 previousWidth = 0;
  i32 width = 0;
  i32 fullWidth = 0;
  f32 fraction = 1.0f;
  f32 previousFraction = 1.0f;
};

// The standard bar: x 5 to 315, y 13 to 16.
constexpr f32 kHealthBarX = 5.0f;
constexpr f32 kHealthBarY = 13.0f;
constexpr i32 kHealthBarWidth = 310;
constexpr i32 kHealthBarHeight = 3;
constexpr i32 kHealthBarGrowth = 10;    // pixels a tick, in and out
constexpr f32 kHealthBarMaxFall = 0.1f;  // shown fraction lost per tick at most
