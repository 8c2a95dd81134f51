/*
 * Spawns the enemies and bullets of six scripted scenes, one frame function per scene, looked up
 * by id through PatternSceneFor. Each call works out from the frame number what is due, and aimed
 * shots also read the player's position at that moment. No counter is kept between calls, so a
 * skipped frame loses its spawns and a repeated one doubles them. Only the last scene uses its
 * stage argument, to finish it.
 */
#include "enemies/stages/pattern_scenes.h"

#include <cmath>

#include "enemies/flyers/rotor_enemy.h"
#include "enemies/flyers/spline_enemy.h"
#include "enemies/guns/bullet_patterns.h"
#include "enemies/paths/path.h"
#include "enemies/scene/bullet_carrier.h"
#include "enemies/scene/hover_fighter.h"
#include "enemies/scene/path_bullet.h"
#include "enemies/scene/ring_formation.h"
#include "enemies/scene/spiral_bullet.h"
#include "engine/core/angle.h"
#include "engine/core/vec2.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/level/stage.h"

namespace {

constexpr double kPiD = double(kPi);

Vec2 PlayerPos() { return TheGame != nullptr ? TheGame->playerPos : Vec2(); }

// Heading from `from` towards `to`.
f32 HeadingTo(const Vec2& from, const Vec2& to) {
  const Vec2 d = to - from;
  // As y grows downward, heading 0 is straight up, pi / 2 right and pi straight down: d = (0, 1)
  // gives atan2(0, -1) = pi.
  return f32(std::atan2(double(d.x), -double(d.y)));
}

// The angle is not a heading: 0 lies to the right of the centre and pi / 2 below it.
Vec2 OnCircle(const Vec2& centre, double r, f32 a) {
  return Vec2(f32(double(centre.x) + r * std::cos(double(a))), f32(double(centre.y) + r * std::sin(double(a))));
}

// ---- Scene 3: aimed rings bursting out of three emitters ----

constexpr f32 kRingEmitterY = 40.0f;
constexpr double kRingRadius = 40.0;
constexpr i32 kRingBullets = 31;  // the last one repeats the first direction
constexpr double kRingSteps = 30.0;
constexpr i32 kRingBurstTicks = 20;
constexpr int kRingLiftedOrder = 5;  // the aimed shot above its ring

// Point k of the ring round an emitter.
Vec2 RingPoint(const Vec2& emitter, i32 k) {
  const f32 theta = NormalizeAngle(f32(2.0 * kPiD * double(k) / kRingSteps));
  return OnCircle(emitter, kRingRadius, theta);
}

void AimedRings(i32 f) {
  const f32 emitters[] = {40.0f, 160.0f, 280.0f};
  if (f % 50 == 0) {
    // The target beside the player turns a quarter with every volley.
    const f32 r = NormalizeAngle(f32(double(f / 50) * kPiD / 2.0));
    for (f32 x : emitters) {
      const Vec2 emitter(x, kRingEmitterY);
      // The offsets are -60, 0 and 60, so the middle ring aims at the player and the outer two at
      // opposite sides of it. At f = 50, r is pi / 2: the left ring aims 60 above the player, the
      // right one 60 below.
      const double ox = (double(x) - 160.0) / 2.0;
      const Vec2 turned(f32(ox * std::cos(double(r))), f32(ox * std::sin(double(r))));
      const Vec2 target = PlayerPos() + turned;
      for (i32 k = 0; k < kRingBullets; ++k) {
        const Vec2 q = RingPoint(emitter, k);
        PathBullet* b = new PathBullet(BulletTypes[3], emitter, HeadingTo(q, target));
        if (b == nullptr) continue;
        Vec2 out = q - emitter;
        out.Normalize();
        // Starts outward at the type's speed and ends at q with the bullet's own velocity. That
        // heading was taken from q, not from the emitter, so the ring closes in on one target.
        b->path.AppendSegment(kRingBurstTicks, emitter, q, out * BulletTypes[3]->speed, b->velocity);
      }
      Bullet* aimed = new Bullet(BulletTypes[3], emitter, AimFrom(emitter));
      if (aimed != nullptr) aimed->order += kRingLiftedOrder;
    }
  } else if (f % 50 == 25) {
    for (f32 x : {emitters[0], emitters[2]}) {
      const Vec2 emitter(x, kRingEmitterY);
      for (i32 k = 0; k < kRingBullets; ++k) {
        const Vec2 q = RingPoint(emitter, k);
        new Bullet(BulletTypes[7], q, AimFrom(q));
      }
    }
  }
}

// ---- Scene 4: sweeping streams and spiral volleys ----

constexpr f32 kStreamHalfWidth = 60.0f;
constexpr f32 kStreamY = 40.0f;
constexpr i32 kSweepTicks = 100;
constexpr i32 kVolleyFrom = 75;
constexpr f32 kSpiralSpin = 0.03f;
constexpr f32 kSpiralGrowth = 30.0f;
constexpr i32 kVolleyABullets = 25;
constexpr i32 kVolleyBBullets = 10;

SpiralBullet* NewSpiral(const BulletType* type, const Vec2& centre, f32 heading, f32 growth, f32 spin) {
  SpiralBullet* b = new SpiralBullet(type, centre, heading);
  if (b == nullptr) return nullptr;
  b->centreVelocity = Vec2(0.0f, 1.0f);
  b->radiusGrowth = growth;
  b->spin = spin;
  return b;
}

void SpiralVolley(i32 f, f32 x, f32 spin) {
  const Vec2 centre(x, kStreamY);
  // Volleys come every 75 frames, so three rings alternate with three bars: bars at 225, 300 and
  // 375, rings at 450, 525 and 600. The first run has only two rings, 75 and 150, since frame 0
  // fires none.
  if (f % 450 < 225) {
    // Two gaps in the ring, in one of two places.
    const i32 shift = f % 100 == 0 ? 0 : 6;
    for (i32 i = 0; i < kVolleyABullets; ++i) {
      // Shift 6 leaves out 6 to 10 and 18 to 22, so 15 bullets fly; shift 0 leaves out 0 to 4, 12
      // to 16 and 24, so 14 do.
      if ((i + shift) % 12 < 5) continue;
      NewSpiral(BulletTypes[2], centre, f32(2.0 * kPiD * double(i) / double(kVolleyABullets)), kSpiralGrowth, spin);
    }
  } else {
    // A bar of ten through the centre, turning with the volleys.
    const f32 heading = f32(double(f / 50) * kPiD / 3.0);
    for (i32 i = 0; i < kVolleyBBullets; ++i) {
      // Runs from -30 at i = 0 to 30 at i = 9. All ten share one heading, and the negative growths
      // form the other half of the bar.
      const f32 growth = f32(2.0 * double(kSpiralGrowth) * (double(i) - 4.5) / 9.0);
      NewSpiral(BulletTypes[5], centre, heading, growth, spin);
    }
  }
}

void StreamsAndSpirals(i32 f) {
  // The side streams stand at x 94 and 226, 6 pixels outside the 100 to 220 that the weaving
  // stream covers.
  const Vec2 left(160.0f - kStreamHalfWidth - 6.0f, kStreamY);
  const Vec2 right(160.0f + kStreamHalfWidth + 6.0f, kStreamY);
  if (f < kSweepTicks) {
    if (f % 2 == 0) {
      // From straight up to straight down, fast at first.
      const f32 sweep = std::sqrt(f32(f) / f32(kSweepTicks));
      // Negative headings swing over the left side and positive ones over the right. At f = 64 the
      // root is 0.8, so four fifths of the turn is already done.
      new Bullet(BulletTypes[2], left, f32(-double(kPi) * double(sweep)));
      new Bullet(BulletTypes[2], right, f32(double(kPi) * double(sweep)));
    }
  } else if (f % 4 == 0) {
    new Bullet(BulletTypes[2], left, kPi);
    new Bullet(BulletTypes[2], right, kPi);
  }
  if (f < kVolleyFrom) return;
  if (f % 16 == 0) {
    const Vec2 at(f32(160.0 + double(kStreamHalfWidth) * std::sin(double(f) / 10.0)), kStreamY);
    new Bullet(BulletTypes[2], at, kPi);
  }
  if (f % 75 == 0) {
    SpiralVolley(f, 130.0f, kSpiralSpin);
    SpiralVolley(f, 190.0f, -kSpiralSpin);
  }
}

// ---- Scene 5: rows of bullet carriers ----

constexpr f32 kCarrierStartY = -40.0f;
constexpr f32 kCarrierRowStep = 86.0f;
constexpr f32 kCarrierSpin = 0.05f;
constexpr i32 kCarrierHitPoints = 30;
constexpr i16 kCarrierGemValue = 4;
constexpr i32 kHalfRingBullets = 14;
constexpr f32 kHalfRingRadius = 40.0f;
constexpr i32 kBarEnd = 44;
constexpr i32 kBarStep = 8;

// n % 4 with 0 and 3 turned into the other spin direction.
i32 CarrierMode(i32 n) {
  // The sign chooses the spin direction and the size the layout: 1 is the half ring, 2 the bar.
  const i32 m = n % 4;
  if (m == 0) return -1;
  if (m == 3) return -2;
  return m;
}

void NewCarrier(f32 x, i32 mode) {
  BulletCarrier* c = new BulletCarrier(Vec2(x, kCarrierStartY));
  if (c == nullptr) return;
  c->velocity = Vec2(0.0f, 0.5f);
  c->mode = mode;
  c->SetShape(Circle12Shape);
  c->hitPoints = kCarrierHitPoints;
  c->gemValue = kCarrierGemValue;
  c->spin = mode < 0 ? -kCarrierSpin : kCarrierSpin;
  if (mode == 1 || mode == -1) {
    for (i32 i = 0; i < kHalfRingBullets; ++i) {
      c->AddCarriedBullet(kHalfRingRadius, f32(3.0 * kPiD * double(i) / 40.0));
    }
  } else {
    // Twelve bullets from -44 to 44; none sits at the centre, the nearest being at -4 and 4.
    for (i32 j = -kBarEnd; j <= kBarEnd; j += kBarStep) c->AddCarriedBullet(f32(j), 0.0f);
  }
}

void CarrierRows(i32 f) {
  if (f % 150 != 0) return;
  i32 n = f / 150;
  // Even rows sit half a step in: three carriers instead of four.
  f32 x = n % 2 == 0 ? 73.0f : 30.0f;
  // n goes on counting along the row, so neighbours differ in mode and each row starts one mode
  // later. Row 0 has modes -1, 1, 2 at x 73, 159, 245; row 1 has 1, 2, -2, -1 from x 30.
  for (; x < 320.0f; x += kCarrierRowStep, ++n) NewCarrier(x, CarrierMode(n));
}

// ---- Scene 6: hovering fighters and fighter rings ----

constexpr i32 kFighterSceneEnd = 500;

void NewHoverFighter(f32 x, f32 y) {
  const Vec2 still(0.0f, 0.0f);
  Path path;
  path.AddPoint(0, Vec2(x, f32(double(y) - 100.0)));
  // Two equal points with zero velocity make the hover, from tick 60 to 90. For y = 80 the flight
  // starts at -20, stops at 80 and ends at 260.
  path.AddPointWithVelocity(60, Vec2(x, y), still);
  path.AddPointWithVelocity(90, Vec2(x, y), still);
  path.AddPointWithVelocity(200, Vec2(x, f32(double(y) + 180.0)), Vec2(0.0f, 1.0f));
  new HoverFighter(&path);
}

void Fighters(i32 f) {
  if (f < kFighterSceneEnd) {
    const i32 phase = f % 250;
    if (phase == 0) {
      NewHoverFighter(40.0f, 80.0f);
      NewHoverFighter(280.0f, 80.0f);
    } else if (phase == 50) {
      NewHoverFighter(160.0f, 40.0f);
    } else if (phase == 65) {
      SpawnRingFormation(Vec2(40.0f, 40.0f), Vec2(160.0f, 60.0f), 24.0f, 24.0f, 4, -kPi / 4.0f);
    } else if (phase == 190) {
      SpawnRingFormation(Vec2(280.0f, 40.0f), Vec2(160.0f, 60.0f), 24.0f, 24.0f, 4, kPi / 4.0f);
    }
  } else if (f == kFighterSceneEnd) {
    SpawnRingFormation(Vec2(64.0f, 40.0f), Vec2(80.0f, 100.0f), 32.0f, 32.0f, 6, -kPi / 8.0f);
    SpawnRingFormation(Vec2(256.0f, 40.0f), Vec2(240.0f, 100.0f), 32.0f, 32.0f, 6, -kPi / 8.0f);
  }
}

// ---- Scene 7: the corner sprinkler ----

constexpr i32 kCornerTicks = 50;
constexpr i32 kSprinkleTicks = 40;  // then quiet until the next corner

void CornerSprinkler(i32 f) {
  // Clockwise from the top left.
  static const Vec2 kCorners[4] = {Vec2(20.0f, 20.0f), Vec2(300.0f, 20.0f), Vec2(300.0f, 220.0f),
                                   Vec2(20.0f, 220.0f)};
  const i32 phase = f % kCornerTicks;
  if (f % 2 != 0 || phase >= kSprinkleTicks) return;
  const Vec2& corner = kCorners[(f / kCornerTicks) % 4];
  const f32 base = NormalizeAngle(f32(f / kCornerTicks));
  // Each corner visit starts one radian further on, and the sine swings the four arms up to a
  // radian either way. At f = 60, visit 1 and phase 10 give 1 + sin(0.4 pi), about 1.95.
  const f32 b = NormalizeAngle(f32(double(base) + std::sin(2.0 * kPiD * double(phase) / double(kCornerTicks))));
  for (int arm = 0; arm < 4; ++arm) {
    new Bullet(BulletTypes[5], corner, f32(double(b) + double(arm) * kPiD / 2.0));
  }
}

// ---- Scene 8: spline fighters and a rotor, then the end ----

constexpr i32 kSplineWaveTicks = 20;
constexpr i32 kSplineWavesUntil = 160;
constexpr i32 kRotorFrame = 160;

void NewSplineEnemy(i32 frames, const Vec2& p0, const Vec2& p1, const Vec2& vStart, const Vec2& vEnd) {
  Path path;
  path.AppendSegment(frames, p0, p1, vStart, vEnd);
  new SplineEnemy(&path);
}

void SplinesAndRotor(i32 f, Stage* director) {
  if (f % kSplineWaveTicks == 0 && f < kSplineWavesUntil) {
    // Later pairs fly shorter paths that end higher up the sides.
    const i32 frames = i32((200.0 - double(f / 2)) * 3.2);
    // From f = 0 to 140, endY falls from 240 to 30 and frames from 640 to 416. The starting points
    // close in, meet at x 160 at f = 120 and have swapped sides by 140.
    const f32 endY = f32(240.0 - 1.5 * double(f));
    const Vec2 down(0.0f, 1.5f);
    NewSplineEnemy(frames, Vec2(f32(f + 40), -16.0f), Vec2(32.0f, endY), down, Vec2(-1.5f, 0.0f));
    NewSplineEnemy(frames, Vec2(f32(280 - f), -16.0f), Vec2(288.0f, endY), down, Vec2(1.5f, 0.0f));
  }
  if (f == kRotorFrame) new RotorEnemy(Vec2(160.0f, 40.0f));
  // The equality asks for the end on one frame only; without a stage the scene just stops
  // spawning.
  if (f == FinalSceneEndFrame && director != nullptr) director->Finish();
}

void Scene3(i32 f, Stage*) { AimedRings(f); }
void Scene4(i32 f, Stage*) { StreamsAndSpirals(f); }
void Scene5(i32 f, Stage*) { CarrierRows(f); }
void Scene6(i32 f, Stage*) { Fighters(f); }
void Scene7(i32 f, Stage*) { CornerSprinkler(f); }
void Scene8(i32 f, Stage* director) { SplinesAndRotor(f, director); }

// By id, from FirstPatternSceneId.
constexpr PatternScene kScenes[] = {Scene3, Scene4, Scene5, Scene6, Scene7, Scene8};
static_assert(sizeof kScenes / sizeof kScenes[0] == LastPatternSceneId - FirstPatternSceneId + 1,
              "one scene per id");

}  // namespace

PatternScene PatternSceneFor(i32 id) {
  // Callers must expect null for an id without a scene.
  if (id < FirstPatternSceneId || id > LastPatternSceneId) return nullptr;
  return kScenes[id - FirstPatternSceneId];
}
