/*
 * Builds a gunship on a SwoopMover and a SwoopGun, draws it and adds debris to the ordinary death.
 * Draw asks the virtual Frame for the picture, so a derived plane changes its look by overriding
 * that alone.
 */
#include "enemies/planes/plane_swooper.h"

#include "enemies/guns/swoop_gun.h"
#include "enemies/paths/swoop_mover.h"
#include "enemies/planes/plane_sprite.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/effects/debris.h"

namespace {

constexpr int kFrame = 1;
constexpr int kFlashFrame = 2;
constexpr int kDebrisRingSize = 2;

}  // namespace

PlaneSwooper::PlaneSwooper(const Vec2* start)
    : PathEnemy(new SwoopMover(start, PlaneSwooperSpeed, PlaneSwooperStopY), new SwoopGun()) {
  hitPoints = 60;
  gemValue = 5;
  SetShape(PlaneBoxShape);
  order = DrawOrderPlaneSwooper;
}

// Both pictures lie in one set, so the flash changes the index, not the set as PlaneFrame does.
const SpriteFrame* PlaneSwooper::Frame() const { return FrameAt(Plane1Sprites, hitFlash != 0 ? kFlashFrame : kFrame); }

void PlaneSwooper::Draw(float t) { DrawPlaneFrame(*this, Frame(), t); }

void PlaneSwooper::Die(int kind) {
  SpawnDebrisRing(PositionPtr(position), kDebrisRingSize);
  Enemy::Die(kind);
}
