#include "enemies/planes/plane_spreader.h"

#include "enemies/guns/gun.h"
#include "enemies/guns/spread_gun.h"
#include "engine/graphics/sprite_sets.h"

namespace {

constexpr int kFrame = 0;
constexpr int kFlashFrame = 3;

}  // namespace

PlaneSpreader::PlaneSpreader(const Vec2* start) : PlaneSwooper(start) {
  // A swooper with the fan gun in place of the aimed one.
  delete gun;
  gun = new SpreadGun();
}

const SpriteFrame* PlaneSpreader::Frame() const { return FrameAt(Plane1Sprites, hitFlash != 0 ? kFlashFrame : kFrame); }
