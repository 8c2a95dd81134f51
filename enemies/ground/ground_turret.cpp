/*
 * Carries gun turrets down with the ground and fires them at set ages. Think scrolls first, then
 * runs the clock for the turret's type, and last drops a turret that has left the bottom. Age is
 * the shared state: EnterScreen holds it above the entry line, the shots wait for exact values of
 * it, and HatchFrame works out the hatch from it without any stored animation.
 */
#include "enemies/ground/ground_turret.h"

#include "enemies/ground/ground_rules.h"
#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

// GroundTurretSprites frames.
constexpr int kSmallBody = 0;
constexpr int kJitteredBody = 12;
constexpr int kBigBody = 13;
constexpr int kSmallFlash = 14;
constexpr int kBigFlash = 15;
constexpr int kWreckFrames = 8;  // + type
constexpr int kLastHatch = 6;

// The big turret's clock: rings from age 50 on, two every 100 ticks.
constexpr i32 kRingStart = 50;
constexpr i32 kRingPeriod = 100;
constexpr i32 kSecondRing = 20;
constexpr double kSpiralTurnTicks = 50.0;


const BulletType* Type(int index) { return BulletTypes[index]; }

// p + (dx, dy), summed in the written order.
Vec2 Offset(const Vec2& p, double dx, double dy) {
  return Vec2(f32(double(p.x) + dx), f32(double(p.y) + dy));
}

}  // namespace

GroundTurret::GroundTurret(const Vec2* at, i32 turretType) : Enemy(at) {
  // Set first, because EntryLine and EntryShape read it below.
  type = turretType;
  const bool big = type == GroundTurretBig;
  hitPoints = big ? 50 : 5;
  gemValue = big ? 20 : 3;
  // Not to be hit before it is on screen, from its first tick on.
  SetShape(position.y >= EntryLine() ? EntryShape() : nullptr);
}

f32 GroundTurret::EntryLine() const {
  return type == GroundTurretBig ? GroundTurretBigEntryLine : GroundTurretSmallEntryLine;
}

const CollisionShape* GroundTurret::EntryShape() const { return type == GroundTurretBig ? Box48Shape : Box24Shape; }

void GroundTurret::Think() {
  SetPosition(Vec2(position.x, position.y + GroundScrollSpeed));
  if (type == GroundTurretBig) {
    ThinkBig();
  } else {
    ThinkSmall();
  }
  // Sets the flag without calling Die, so no wreck is left here.
  if (position.y > GroundTurretBottom) dead = true;
}

void GroundTurret::ThinkBig() {
  // The result is not needed: a held age below 50 gives phase -1 and so no shot.
  EnterScreen(this, EntryLine(), EntryShape());
  // Rings fall due at ages 50, 70, 150, 170, 250 and so on, but the spiral returns first at 150,
  // so that ring is never fired.
  const i32 phase = age < kRingStart ? -1 : (age - kRingStart) % kRingPeriod;
  if (age >= GroundTurretSpiralFirst && age <= GroundTurretSpiralLast) {
    if (age % 2 != 0) return;
    // One full turn over the window; the two guns of a column turn opposite ways.
    const f32 theta = f32(double(age - GroundTurretSpiralFirst) * double(kTwoPi) / kSpiralTurnTicks);
    // Each even age turns the heading by 14.4 degrees: at age 110 the left guns fire at 72 degrees
    // and the right ones at -72.
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) {
        const Vec2 at = Offset(position, -3.0 + 6.0 * i, -3.0 + 6.0 * j);
        new Bullet(Type(7), &at, i == 0 ? theta : -theta);
      }
    }
    return;
  }
  // Low on the screen the ship is too close for rings to be dodged.
  if (!(position.y < GroundTurretRingFloor) || (phase != 0 && phase != kSecondRing)) return;
  const int count = HardMode() ? 12 : 10;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const Vec2 gun = Offset(position, -16.0 + 32.0 * i, -12.0 + 28.0 * j);
      FireRing(Type(6), &gun, AimFrom(&gun), count);
    }
  }
}

void GroundTurret::ThinkSmall() {
  EnterScreen(this, EntryLine(), EntryShape());
  // Age rises by one per tick on screen, so this matches once. A turret entering with age 0 has
  // then scrolled to about y 60.
  if (age != GroundTurretShotAge) return;
  const Angle aim(AimFrom(PositionPtr(position)));
  if (type == GroundTurretJittered) {
    // With a count of 1 the width is ignored and the shot goes straight along the aim.
    FireSpread(Type(7), PositionPtr(position), aim, 0.3f, 1, 1.0f);
    FireBurst(PositionPtr(position), Type(7), HardMode() ? 5 : 2, 0.4f, 0.15f);
  } else if (HardMode()) {
    // Three fast shots at -0.225, 0 and 0.225 radians, two slower at -0.15 and 0.15 and one
    // slowest in the middle form a wedge.
    FireSpread(Type(6), PositionPtr(position), aim, 0.45f, 3, 1.0f);
    FireSpread(Type(6), PositionPtr(position), aim, 0.3f, 2, 0.85f);
    FireSpread(Type(6), PositionPtr(position), aim, 0.1f, 1, 0.7f);
  } else {
    FireSpread(Type(6), PositionPtr(position), aim, 0.45f, 2, 1.0f);
    FireSpread(Type(6), PositionPtr(position), aim, 0.3f, 1, 0.85f);
  }
}

int GroundTurret::BodyFrame() const {
  if (type == GroundTurretBig) return hitFlash != 0 ? kBigFlash : kBigBody;
  if (hitFlash != 0) return kSmallFlash;
  return type == GroundTurretJittered ? kJitteredBody : kSmallBody;
}

// The hatch opens over the last ticks before the shot and closes after it.
int GroundTurret::HatchFrame() const {
  if (type == GroundTurretBig) return -1;
  i32 h;
  if (age <= GroundTurretShotAge) {
    // The 46 is tied to the shot age of 150: ages 141, 144 and 147 open frames 1, 2 and 3, and the
    // limit below keeps 3 at age 150. Closing runs through frames 4 to 6 until age 167.
    h = age / 3 - 46;
    if (h < 0) h = 0;
    if (h > 3) h = 3;
  } else {
    h = (age - GroundTurretShotAge) / 6 + 4;
  }
  return h >= 1 && h <= kLastHatch ? h : -1;
}

void GroundTurret::Draw(float t) {
  const Vec2 at = DrawPosition(t);
  const f32 a = DrawAngle(t);
  if (const SpriteFrame* body = FrameAt(GroundTurretSprites, BodyFrame())) body->DrawPlain(at, a, 1.0f);
  const int hatch = HatchFrame();
  if (hatch < 0) return;
  if (const SpriteFrame* lid = FrameAt(GroundTurretSprites, hatch)) lid->DrawPlain(at, a, 1.0f);
}

void GroundTurret::Die(int kind) {
  LeaveWreck(PositionPtr(position), kWreckFrames + type);
  Enemy::Die(kind);
}
