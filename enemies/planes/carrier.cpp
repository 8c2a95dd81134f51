/*
 * Descends to a stop height, fires three phases of bullet rings and climbs away until culled.
 * Think branches on state, while age counts the ticks within a firing phase and must restart
 * whenever the state moves on to one. drawCounter runs on through all states and feeds the spin,
 * so a phase change does not make the pods jump.
 */
#include "enemies/planes/carrier.h"

#include <cmath>

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet_type.h"

namespace {

constexpr int kRingBullets = 8;
constexpr i32 kRingInterval = 10;  // ticks between the rings of a phase
constexpr double kSpinTicks = 64.0;
constexpr f32 kPodOffset = 16.0f;

// Turned clockwise on the y-down screen.
Vec2 Rotate(f32 ox, f32 oy, f32 s) {
  const double c = std::cos(double(s));
  // At a quarter turn (16, 0) becomes (0, 16), directly below the centre.
  const double n = std::sin(double(s));
  return Vec2(f32(double(ox) * c - double(oy) * n), f32(double(oy) * c + double(ox) * n));
}

}  // namespace

Carrier::Carrier(const Vec2* pos) : Enemy(pos) {
  hitPoints = 70;
  gemValue = 10;
  SetShape(Circle32Shape);
  order = DrawOrderEnemy;
}

void Carrier::Think() {
  ++drawCounter;
  switch (state) {
    case CarrierDescending:
      if (position.y < CarrierStopY) {
        SetPosition(Vec2(position.x, f32(double(position.y) + 1.0)));
      } else {
        state = CarrierFiringOne;
        age = -1;  // the update's count makes it 0 for the first firing tick
      }
      break;
    case CarrierFiringOne:
    case CarrierFiringTwo:
    case CarrierFiringThree: {
      // The ring count is the square of the state's numeric value, so renumbering the states
      // changes the attack.
      const i32 rings = state * state;
      // Aimed once per phase: later rings turn from this heading and do not follow the player.
      if (age == 0) aim = AimFrom(PositionPtr(position));
      if (age % kRingInterval == 0 && age / kRingInterval < rings) {
        // Each ring turns by an eighth turn / rings, so a phase's rings
        // fill one another's gaps.
        const double turn = double(age / kRingInterval) * (double(kPi) / 4.0) / double(rings);
        // With rings = 4, the rings at ages 0, 10, 20 and 30 turn by 0, 1, 2 and 3 sixteenths of
        // pi, splitting the pi / 4 between neighbouring bullets evenly.
        const f32 start = NormalizeAngle(f32(turn + double(aim)));
        const int type = HardMode() ? 7 : 8;
        FireRing(BulletTypes[type], PositionPtr(position), start, kRingBullets);
      }
      if (age == CarrierPhaseTicks - 1) {
        // Relies on the firing states and CarrierLeaving having consecutive values.
        ++state;
        age = -1;
      }
      break;
    }
    case CarrierLeaving:
      SetPosition(Vec2(position.x, f32(double(position.y) - 1.0)));
      CullIfOffscreen();
      break;
    default:
      break;
  }
}

const SpriteSet& Carrier::Sprites() const { return hitFlash != 0 ? Plane2FlashSprites : Plane2Sprites; }

f32 Carrier::Spin(float t) const {
  const double turns = (double(drawCounter) + double(t)) / kSpinTicks;
  // Four pods on a square take the same positions every quarter turn, so the angle can wrap there,
  // about every 100 ticks.
  return NormalizeAngle(f32(std::fmod(turns, double(kPi) / 2.0)));
}

void Carrier::Draw(float t) {
  const f32 s = Spin(t);
  const Vec2 c = DrawPosition(t);
  const SpriteSet& set = Sprites();
  const SpriteFrame* pod = FrameAt(set, CarrierPodFrame);
  const SpriteFrame* core = FrameAt(set, CarrierCoreFrame);
  // The core covers the upper pods and is covered by the lower ones.
  const f32 offsets[4][2] = {
      {-kPodOffset, -kPodOffset}, {kPodOffset, -kPodOffset}, {-kPodOffset, kPodOffset}, {kPodOffset, kPodOffset}};
  for (int i = 0; i < 4; ++i) {
    if (i == 2 && core != nullptr) core->DrawPlain(c, 0.0f, 1.0f);
    // Only the offset is rotated; the pod's own picture stays upright as it circles.
    if (pod != nullptr) pod->DrawPlain(c + Rotate(offsets[i][0], offsets[i][1], s), 0.0f, 1.0f);
  }
}
