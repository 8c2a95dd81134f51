/*
 * Assembles the tutorial's target from a straight path and a DemoGun. Drawing and firing are
 * handed to static helpers of the medium and small planes, so changes to those show up here too.
 */
#include "frontend/tutorial/demo_plane.h"

#include "enemies/paths/line_mover.h"
#include "enemies/planes/medium_plane.h"
#include "enemies/planes/small_plane.h"
#include "frontend/tutorial/demo_gun.h"
#include "world/core/collision.h"

namespace {

constexpr i32 kHitPoints = 12;
constexpr i16 kGemValue = 5;

}  // namespace

DemoPlane::DemoPlane(Mover* ownMover, Gun* ownGun) : PathEnemy(ownMover, ownGun) {
  hitPoints = kHitPoints;
  gemValue = kGemValue;
  SetShape(Circle24Shape);
}

DemoPlane* DemoPlane::Create(f32 x) {
  const Vec2 from(x, StartY);
  const Vec2 to(x, EndY);
  Mover* mover = new LineMover(FireDelay, from, to, Speed);
  Gun* gun = new DemoGun();
  DemoPlane* plane = new DemoPlane(mover, gun);
  // When the allocation gives null the constructor has not run, so nothing owns the mover and gun
  // yet and they are deleted here.
  if (plane == nullptr) {
    delete mover;
    delete gun;
  }
  return plane;
}

void DemoPlane::Draw(float t) { MediumPlane::DrawAs(*this, t); }

void DemoPlane::Fire(int t) { SmallPlane::FireFromNose(*this, t); }
