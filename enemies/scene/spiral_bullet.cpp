/*
 * Carries a bullet round a widening circle by recomputing its position on every tick from centre,
 * radius and angle, each of which is advanced first.
 */
#include "enemies/scene/spiral_bullet.h"

#include <cmath>

#include "engine/core/angle.h"

SpiralBullet::SpiralBullet(const BulletType* bulletType, const Vec2* at, float heading)
    : Bullet(bulletType, at, heading), centre(*at) {}

void SpiralBullet::Update() {
  previousPosition = position;
  previousAngle = angle;
  ++age;
  double ramp = double(age) / double(SpiralGrowTicks);
  if (ramp > 1.0) ramp = 1.0;
  centre = Vec2(f32(double(centre.x) + ramp * double(centreVelocity.x)),
                f32(double(centre.y) + ramp * double(centreVelocity.y)));
  // Ages 1 to 20 each add a twentieth of radiusGrowth. A negative growth gives a negative radius,
  // which puts the bullet on the opposite side of the centre.
  if (age <= SpiralGrowTicks) radius = f32(double(radius) + double(radiusGrowth) / double(SpiralGrowTicks));
  angle = Angle(NormalizeAngle(f32(double(angle.value) + double(spin))));
  // Spin 0 sits on the same side as a positive spin.
  const double r = spin >= 0.0f ? -double(radius) : double(radius);
  const double h = angle.value;
  SetPosition(Vec2(f32(double(centre.x) + r * std::cos(h)), f32(double(centre.y) + r * std::sin(h))));
  CullIfOffscreen();
}
