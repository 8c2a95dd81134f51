/*
 * Update keeps last tick's width and fraction before changing them, and Draw blends the two states
 * by t. While the boss reference holds, the width grows and the fraction follows the hit points.
 * Once it is empty, the width shrinks to 0 and the bar marks itself dead.
 */
#include "enemies/base/health_bar.h"

#include "enemies/base/boss_base.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/view.h"

HealthBar::HealthBar(BossBase* shown, const Vec2& pos, i32 barWidth) : boss(shown) {
  SetPosition(pos);
  previousPosition = pos;
  maxHitPoints = shown->hitPoints;
  fullWidth = barWidth;
}

f32 HealthBar::TargetFraction(i32 hitPoints) const {
  // A boss that had no hit points when the bar came gives no scale: show
  // it full while it has any.
  if (maxHitPoints <= 0) return hitPoints > 0 ? 1.0f : 0.0f;
  return f32(hitPoints) / f32(maxHitPoints);
}

void HealthBar::Update() {
  previousFraction = fraction;
  previousWidth = width;
  BossBase* shown = boss.Get();
  if (shown == nullptr) {
    fraction = 0.0f;
    width -= kHealthBarGrowth;
    if (width <= 0) dead = true;
    return;
  }
  width = width + kHealthBarGrowth < fullWidth ? width + kHealthBarGrowth : fullWidth;
  const f32 target = TargetFraction(shown->hitPoints);
  // Only a fall is slowed: from 1.0 with a target of 0.25 the bar shows 0.9, then 0.8, while a
  // rise shows at once.
  const f32 slowest = fraction - kHealthBarMaxFall;
  fraction = target > slowest ? target : slowest;
}

void HealthBar::Draw(float t) {
  const i32 w = i32(f32(previousWidth) + f32(width - previousWidth) * t);
  const i32 x0 = i32(position.x);
  const i32 y0 = i32(position.y);
  const i32 y1 = y0 + kHealthBarHeight;
  const f32 f = previousFraction + (fraction - previousFraction) * t;
  // Both rectangles share this edge, so they meet without a gap: x0 5, w 310 and f 0.5 give 160.
  const i32 xs = i32(f32(x0) + f * f32(w));
  SetRenderState(Blend | BlendAlpha);
  SetColour(1.0f, 0.25f, 0.0f, 0.75f);  // hit points left
  DrawFilledRect(f32(x0), f32(y0), f32(xs), f32(y1));
  SetColour(0.4f, 0.0f, 0.0f, 0.75f);  // hit points lost
  DrawFilledRect(f32(xs), f32(y0), f32(x0 + w), f32(y1));
}
