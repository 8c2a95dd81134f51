/*
 * Sets up a light plane on the mover it is given, with a SingleShotGun of its own, and draws it
 * with the shared sprite helpers. Its firing code is static and works on any PathEnemy through
 * that plane's own gun.
 */
#include "enemies/planes/small_plane.h"

#include "enemies/guns/gun.h"
#include "enemies/guns/single_shot_gun.h"
#include "enemies/planes/plane_sprite.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"

namespace {

constexpr Vec2 kNoseMuzzle(0.0f, 12.0f);
constexpr int kFrame = 0;

}  // namespace

SmallPlane::SmallPlane(Mover* planeMover) : PathEnemy(planeMover, new SingleShotGun()) {
  hitPoints = 5;
  gemValue = 2;
  SetShape(Circle24Shape);
  order = DrawOrderEnemy;
}

const SpriteFrame* SmallPlane::Frame() const { return PlaneFrame(*this, Plane2Sprites, Plane2FlashSprites, kFrame); }

void SmallPlane::Draw(float t) { DrawPlaneFrame(*this, Frame(), t); }

void SmallPlane::Fire(int t) { FireFromNose(*this, t); }

void SmallPlane::FireFromNose(PathEnemy& plane, int t) {
  if (plane.gun == nullptr) return;
  // The offset is not turned by the plane's angle: at (100, 50) the shot starts from (100, 62)
  // whichever way the plane faces.
  const Vec2 muzzle = plane.position + kNoseMuzzle;
  plane.gun->Fire(&muzzle, t);
}
