#include "enemies/bosses/level1_boss.h"

#include <cmath>

#include "enemies/guns/bullet_patterns.h"
#include "engine/core/angle.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

// Sideways movement: it only accelerates while inside 120..200, and leaves
// a dead band around its target so that it settles instead of dithering.
constexpr f32 kAccel = 0.07f;
constexpr f32 kMaxSpeed = 1.0f;
constexpr double kDeadBand = 20.0;
constexpr double kSlideMinX = 120.0;
constexpr double kSlideMaxX = 200.0;
constexpr f32 kCentreX = 160.0f;

// Hit box: 240 wide, from 64 above to 12 below the position.
constexpr f32 kBoxLeft = -120.0f;
constexpr f32 kBoxTop = -64.0f;
constexpr f32 kBoxRight = 120.0f;
constexpr f32 kBoxBottom = 12.0f;

// Pauses before the next phase; the tick of the change counts as one.
constexpr i32 kPauseAfterEntry = -1;
constexpr i32 kPauseAfterAttack = -30;
constexpr i32 kPauseAfterCycle = -20;

// Muzzles along the wings, in pixels from the centre.
constexpr f32 kInnerMuzzle = 48.0f;
constexpr f32 kOuterMuzzle = 96.0f;

// The eight sprite tiles: two rows of four 64-pixel tiles.
constexpr int kTileCount = 8;
constexpr int kTilesPerRow = 4;
constexpr double kTileSize = 64.0;
constexpr double kTilesLeft = -128.0;
constexpr double kTilesTop = -72.0;


const BulletType* Type(int index) { return BulletTypes[index]; }

Vec2 Offset(const Vec2& pos, f32 dx, f32 dy = 0.0f) { return pos + Vec2(dx, dy); }

// One bullet straight down the screen.
void FireDown(int type, const Vec2& at) { FireSpread(Type(type), &at, Angle(kPi), 1.0f, 1, 1.0f); }

}  // namespace

Level1Boss::Level1Boss() : BossBase(Vec2(kStartX, kStartY)) {
  velocity = Vec2(0.0f, 0.0f);
  hitShape.SetBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  SetShape(&hitShape);
}

Level1Boss::~Level1Boss() {
  SetShape(nullptr);
  hitShape.circles.Destroy();
  hitShape.polygon.Destroy();
}

void Level1Boss::Draw(float t) {
  const Vec2 p = DrawPosition(t);
  for (int i = 0; i < kTileCount; ++i) {
    const SpriteFrame* frame = FrameAt(Level1BossSprites, i);
    if (frame == nullptr || frame->texture == nullptr) continue;
    const Vec2 at(f32(double(p.x) + kTilesLeft + kTileSize * (i % kTilesPerRow)),
                  f32(double(p.y) + kTilesTop + kTileSize * (i / kTilesPerRow)));
    // No hit flash: the boss's tiles have no flash variant.
    frame->DrawPlain(at, 0.0f, 1.0f);
  }
}

void Level1Boss::SlideTowardTarget() {
  // Centred for the closing rows, which need the whole screen width.
  const double target = phase == PhaseClosingRows ? double(kCentreX) : double(TheGame->playerPos.x);
  const double x = position.x;
  if (x - kDeadBand > target && x > kSlideMinX) {
    velocity.x = f32(double(velocity.x) - double(kAccel));
  } else if (x + kDeadBand < target && x < kSlideMaxX) {
    velocity.x = f32(double(velocity.x) + double(kAccel));
  } else if (std::fabs(velocity.x) > kAccel) {
    velocity.x = f32(velocity.x > 0.0f ? double(velocity.x) - double(kAccel) : double(velocity.x) + double(kAccel));
  } else {
    velocity.x = 0.0f;
  }
  if (velocity.x > kMaxSpeed) velocity.x = kMaxSpeed;
  if (velocity.x < -kMaxSpeed) velocity.x = -kMaxSpeed;
  SetPosition(position + velocity);
}

void Level1Boss::Think() {
  SlideTowardTarget();
  ++bobCounter;
  SetPosition(Vec2(position.x, f32(double(position.y) + 0.2 * std::sin(0.03 * double(bobCounter)))));
  // The muzzles are placed from where the boss stands before its phase
  // moves it.
  const Vec2 pos = position;
  if (phaseTimer >= 0) {
    switch (phase) {
      case PhaseEntry:
        StepEntry(pos);
        break;
      case PhaseAimedRings:
        StepAimedRings(pos);
        break;
      case PhaseRingRow:
        StepRingRow(pos);
        break;
      case PhaseClosingRows:
        StepClosingRows(pos);
        break;
      case PhaseRotatingRings:
        StepRotatingRings(pos);
        break;
      default:
        break;
    }
  }
  ++phaseTimer;
}

void Level1Boss::StepEntry(const Vec2& pos) {
  double step = (double(kHoverY) - double(position.y)) / 20.0;
  if (step < 0.3) step = 0.3;
  if (step > 1.5) step = 1.5;
  SetPosition(Vec2(position.x, f32(double(position.y) + step)));
  if (position.y >= kHoverY) {
    SetPosition(Vec2(position.x, kHoverY));
    phase = PhaseAimedRings;
    phaseTimer = kPauseAfterEntry;
    return;
  }
  // Normal mode holds fire until the boss is well into view.
  if (!HardMode() && !(position.y > 50.0f)) return;
  if (!(position.y > 10.0f)) return;
  const i32 t = phaseTimer;
  if (t % 20 == 0) {
    FireDown(2, Offset(pos, 0.0f, -18.0f));
    FireDown(2, Offset(pos, 10.0f, -11.0f));
    FireDown(2, Offset(pos, -10.0f, -11.0f));
  }
  // The inner muzzles at t mod 30 = 8, the outer ones at 16.
  const f32 wing[] = {-kOuterMuzzle, -kInnerMuzzle, kInnerMuzzle, kOuterMuzzle};
  for (f32 dx : wing) {
    const i32 due = 8 * (i32(std::fabs(dx)) / i32(kInnerMuzzle));
    if (t % 30 == due) FireDown(5, Offset(pos, dx));
  }
}

void Level1Boss::StepAimedRings(const Vec2& pos) {
  const i32 t = phaseTimer;
  if (t % 30 == 0) {
    const Vec2 at = Offset(pos, (t / 30) % 2 == 0 ? -kOuterMuzzle : kOuterMuzzle);
    FireRingAimed(Type(5), &at, HardMode() ? 16 : 13);
  }
  if (t == (cycleCount > 0 ? 60 : 120)) {
    phase = PhaseRingRow;
    phaseTimer = kPauseAfterAttack;
  }
}

void Level1Boss::StepRingRow(const Vec2& pos) {
  const i32 t = phaseTimer;
  const i32 period = cycleCount > 0 ? 10 : 15;
  if (t % period != 0) return;
  // Five aimed rings from left to right, then five bursts the same way.
  const i32 k = t / period;
  const Vec2 at = Offset(pos, f32((k % 5) * 48 - 96));
  if (k < 5) {
    FireRingAimed(Type(5), &at, HardMode() ? 16 : 12);
  } else {
    FireAimedBurst(&at);
  }
  if (k >= 9) {
    phase = PhaseClosingRows;
    phaseTimer = kPauseAfterAttack;
  }
}

void Level1Boss::StepClosingRows(const Vec2& pos) {
  const i32 t = phaseTimer;
  if (t % 4 == 0) {
    // A fan that closes linearly until t = 100, then streams down swaying.
    const Angle base(f32(double(kPi) + 0.2 * std::sin(0.03 * double(t))));
    const double f = double(t < 100 ? 100 - t : 0) * 0.01;
    for (int i = 0; i < 5; ++i) {
      const Vec2 at(f32(double(pos.x) + 48.0 * (i - 2)), pos.y);
      const f32 heading = NormalizeAngle(f32(double(base.value) + double(2 - i) * f));
      new Bullet(Type(4), &at, heading);
    }
  }
  if (HardMode() && t == 140) {
    // From the side away from the player's half of the screen.
    const Vec2 at = Offset(pos, TheGame->playerPos.x < kCentreX ? kOuterMuzzle : -kOuterMuzzle);
    FireRingAimed(Type(3), &at, 8);
  }
  if (t == 200) {
    phase = PhaseRotatingRings;
    phaseTimer = kPauseAfterAttack;
  }
}

void Level1Boss::StepRotatingRings(const Vec2& pos) {
  const i32 t = phaseTimer;
  if (t % 25 == 0) {
    const f32 start = NormalizeAngle(f32(double(t) * 0.01));
    // Normal mode alternates the centre with the two wing tips.
    const bool all = HardMode();
    const bool centre = all || (t / 25) % 2 == 0;
    const bool wings = all || (t / 25) % 2 != 0;
    if (wings) {
      const Vec2 at = Offset(pos, kOuterMuzzle);
      FireRing(Type(6), &at, start, 12);
    }
    if (centre) FireRing(Type(6), &pos, start, 12);
    if (wings) {
      const Vec2 at = Offset(pos, -kOuterMuzzle);
      FireRing(Type(6), &at, start, 12);
    }
  }
  if (t == 100) {
    phase = PhaseAimedRings;
    ++cycleCount;
    phaseTimer = kPauseAfterCycle;
  }
}
