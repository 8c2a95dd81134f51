/*
 * Flies as its mover directs and fires one gun from two muzzles, each shot aimed from its own
 * wing.
 */
#include "enemies/planes/big_plane.h"

#include "enemies/guns/gun.h"
#include "enemies/guns/slow_aimed_gun.h"
#include "enemies/planes/plane_sprite.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"

namespace {

constexpr int kFrame = 2;

}  // namespace

BigPlane::BigPlane(Mover* planeMover) : PathEnemy(planeMover, new SlowAimedGun()) {
  hitPoints = 15;
  gemValue = 4;
  SetShape(PlaneBoxShape);
  order = DrawOrderEnemy;
}

const SpriteFrame* BigPlane::Frame() const { return PlaneFrame(*this, Plane2Sprites, Plane2FlashSprites, kFrame); }

void BigPlane::Draw(float t) { DrawPlaneFrame(*this, Frame(), t); }

void BigPlane::Fire(int t) {
  if (gun == nullptr) return;
  const Vec2 right = position + BigPlaneRightMuzzle;
  gun->Fire(&right, t);
  // The left wing repeats the right one's pattern a little later.
  if (t >= BigPlaneLeftGunLag) {
    // The gun's shots at 0 and 20 leave this wing at t = 10 and 30, between the right wing's.
    // Sharing one gun works because SlowAimedGun keeps no state.
    const Vec2 left = position + BigPlaneLeftMuzzle;
    gun->Fire(&left, t - BigPlaneLeftGunLag);
  }
}
