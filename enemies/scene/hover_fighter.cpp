#include "enemies/scene/hover_fighter.h"

#include <cmath>

#include "enemies/base/old_enemy_sprite.h"
#include "engine/core/angle.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

// Per-tick speeds of a fan before it is turned: lanes across, one speed
// forward (up the screen at r = 0).
constexpr double kLaneStep = 0.6;
constexpr int kCentreLane = 3;
constexpr double kForward = -3.0 * kLaneStep;

}  // namespace

HoverFighter::HoverFighter(const Path* flight) : RingFighter(flight) {
  hitPoints = 20;
  gemValue = 5;
  SetShape(Circle24Shape);
}

void HoverFighter::Update() {
  if (!FollowPath()) return;
  if (PathOver()) CullIfOffscreen();
  // Always drawn and firing upright.
  angle = Angle();
}

void HoverFighter::Fire(int n) {
  if (n != HoverFirstBurst && n != HoverSecondBurst) return;
  const double base = n == HoverFirstBurst ? double(kPi) / 4.0 : 0.0;
  // The lanes run from -1.8 to +1.2: the fan leans to one side.
  for (int i = 0; i < HoverBurstLanes; ++i) {
    const double lateral = double(i - kCentreLane) * kLaneStep;
    for (int j = 0; j < HoverBurstFans; ++j) {
      const double r = double(j) * (double(kPi) / 2.0) + base;
      const Vec2 v(f32(lateral * std::cos(r) - kForward * std::sin(r)),
                   f32(lateral * std::sin(r) + kForward * std::cos(r)));
      const f32 heading = f32(std::atan2(double(v.x), -double(v.y)));
      Bullet* b = new Bullet(BulletTypes[6], position, heading);
      if (b != nullptr) b->velocity = v;
    }
  }
}

void HoverFighter::Draw(float t) { DrawOldEnemyFrame(*this, t, 0, 1.0f); }
