/*
 * Runs one option pod: each UpdateOption call ages it, pulls it into the firing area, tilts it and
 * perhaps fires a shot. The clamp comes first, so tilt and muzzle both use the clamped position.
 * Age also sets OrbitRadius, while the burst and shot counters carry over between calls.
 */
#include "world/player/ship_option.h"

#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/effects/player_bullet.h"

namespace {

// Shots leave from inside this area, wherever the orbit takes the pod.
constexpr f32 kMinX = 8.0f;
constexpr f32 kMaxX = 312.0f;
constexpr f32 kMinY = 16.0f;
constexpr f32 kMaxY = 232.0f;
constexpr double kTiltPerPixel = 0.01;  // radians per pixel right of the ship
constexpr f32 kMuzzleOffsetY = 4.0f;
constexpr int kPodFrame = 1;

f32 Clamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

ShipOption::ShipOption(const Vec2& pos, i32 podSlot) : GameObject(pos, 0.0f) {
  order = DrawOrderShipOption;
  group = GroupOptions;
  SetShape(OptionShape);
  slot = podSlot;
  orbitAngle = NormalizeAngle(f32(double(kTwoPi) * double(podSlot) / 3.0));
}

// Integer division keeps the early growth slow: age 5 gives 25 / 32 = 0, age 16 gives 8, and from
// age 32 on it stays 32.
i32 ShipOption::OrbitRadius() const {
  const i32 a = age < FullRadius ? age : FullRadius;
  return a * a / FullRadius;
}

void ShipOption::UpdateOption(const Vec2& shipPos, bool fire) {
  GameObject::Update();
  ++age;
  SetPosition(Vec2(Clamp(position.x, kMinX, kMaxX), position.y));
  SetPosition(Vec2(position.x, Clamp(position.y, kMinY, kMaxY)));
  angle = Angle(f32((double(position.x) - double(shipPos.x)) * kTiltPerPixel));

  ++shotTimer;
  // With the default values, a one-tick tap opens six ticks of firing, this one included, which
  // yields exactly one shot whatever shotTimer held.
  if (fire) burstLeft = burstLength;
  if (shotTimer >= firePeriod && burstLeft != 0) {
    shotTimer = 0;
    const Vec2 muzzle(position.x, f32(double(position.y) - double(kMuzzleOffsetY)));
    PlayerBullet* shot = new PlayerBullet(muzzle, angle.value, true);
    // Under the pod, which is drawn at 7500.
    if (shot != nullptr) shot->order = DrawOrderOptionShot;
  }
  if (burstLeft != 0) --burstLeft;
}

const SpriteFrame* ShipOption::Frame() { return FrameAt(ShipSprites, kPodFrame); }

void ShipOption::Draw(float t) {
  const SpriteFrame* frame = Frame();
  if (frame != nullptr) frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}
