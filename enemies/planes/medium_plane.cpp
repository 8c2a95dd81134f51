/*
 * Sets up a plane that flies on the mover it is given and carries its own FanGun, and supplies its
 * picture and its shot. Drawing goes through static functions that need only an Enemy, so a plane
 * of another class can borrow the look without deriving from this one.
 */
#include "enemies/planes/medium_plane.h"

#include "enemies/guns/fan_gun.h"
#include "enemies/planes/plane_sprite.h"
#include "enemies/planes/small_plane.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"

namespace {

constexpr int kFrame = 1;

}  // namespace

MediumPlane::MediumPlane(Mover* planeMover) : PathEnemy(planeMover, new FanGun()) {
  hitPoints = 30;
  gemValue = 5;
  SetShape(Circle24Shape);
  order = DrawOrderEnemy;
}

const SpriteFrame* MediumPlane::FrameFor(const Enemy& plane) {
  return PlaneFrame(plane, Plane2Sprites, Plane2FlashSprites, kFrame);
}

const SpriteFrame* MediumPlane::Frame() const { return FrameFor(*this); }

void MediumPlane::DrawAs(const Enemy& plane, float t) { DrawPlaneFrame(plane, FrameFor(plane), t); }

void MediumPlane::Draw(float t) { DrawAs(*this, t); }

void MediumPlane::Fire(int t) { SmallPlane::FireFromNose(*this, t); }
