#include "enemies/ground/tank.h"

#include "enemies/ground/ground_rules.h"
#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

constexpr int kFrame = 0;
constexpr int kWreckFrame = 11;  // of GroundTurretSprites

// The tank's day by age: drive in, fire (burst, then sweeps), ride with
// the ground, drive off.
constexpr i32 kDriveInEnd = 50;
constexpr i32 kBurstEnd = 149;
constexpr i32 kSweepsEnd = 349;
constexpr i32 kRideStart = 301;
constexpr i32 kRideEnd = 400;
constexpr i32 kSweepPeriod = 100;
constexpr i32 kSweepShotTicks = 5;
constexpr i32 kSweepLastShot = 20;
constexpr double kDriveSpeed = 1.0;
constexpr double kSweepStep = 0.03;  // radians per step of the sweep

}  // namespace

Tank::Tank(const Vec2* at) : Enemy(at) {
  hitPoints = 20;
  gemValue = 5;
  // Nothing to hit until it drives on screen.
  SetShape(nullptr);
  aim = 0;
}

void Tank::Think() {
  EnterScreen(this, TankEntryLine, TankShape);
  if (age <= kDriveInEnd) {
    SetPosition(Vec2(position.x, f32(double(position.y) + kDriveSpeed)));
  } else if (age <= kBurstEnd) {
    if (age == TankBurstAge) FireAimedBurst(PositionPtr(position));
  } else if (age <= kSweepsEnd) {
    const i32 p = (age - TankFirstSweepAge) % kSweepPeriod;
    if (p == 0) aim = AimFrom(PositionPtr(position));
    if (p % kSweepShotTicks == 0 && p <= kSweepLastShot) {
      // Out to one side and back: steps 0, 5, 10, 5, 0 from aim - 0.15.
      const i32 q = p > 10 ? 20 - p : p;
      const f32 heading = NormalizeAngle(f32(double(aim) + double(q - 5) * kSweepStep));
      FireSpread(BulletTypes[2], PositionPtr(position), Angle::Raw(heading), 0.3f, 1, 1.0f);
    }
  }
  if (age >= kRideStart && age <= kRideEnd) {
    SetPosition(Vec2(position.x, position.y + GroundScrollSpeed));
  } else if (age > kRideEnd) {
    SetPosition(Vec2(position.x, f32(double(position.y) + kDriveSpeed)));
    CullIfOffscreen();
  }
}

void Tank::Draw(float t) {
  // No flash picture: a hit tank looks the same.
  if (const SpriteFrame* frame = FrameAt(TankSprites, kFrame)) frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}

void Tank::Die(int kind) {
  LeaveWreck(PositionPtr(position), kWreckFrame);
  Enemy::Die(kind);
}
