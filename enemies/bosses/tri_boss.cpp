#include "enemies/bosses/tri_boss.h"

#include "enemies/guns/bullet_patterns.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"

namespace {

constexpr f32 kEntryStep = 2.0f;

// Hit box: 200 wide, from 80 above to 16 below the position.
constexpr f32 kBoxLeft = -100.0f;
constexpr f32 kBoxTop = -80.0f;
constexpr f32 kBoxRight = 100.0f;
constexpr f32 kBoxBottom = 16.0f;

// Pauses before the next phase; the tick of the change counts as one.
constexpr i32 kNextTick = -1;
constexpr i32 kPauseAfterPhase = -30;
// Set before the tick's think, so all 60 of these ticks are silent.
constexpr i32 kPauseBeforeSecondLife = -60;

constexpr f32 kSecondLifeExplosionScale = 3.0f;

// The holes of the gapped rings move one place every 10 ticks.
constexpr i32 kGapStepTicks = 10;

const BulletType* Type(int index) { return BulletTypes[index]; }

// A gapped ring from each wing, turning against each other, their holes
// stepping round together with the phase timer.
void FireWingRings(const Vec2& pos, Angle spin, i32 t, int count, int period) {
  const i32 g = t / kGapStepTicks;
  FireRingWithGaps(Type(4), pos + Vec2(TriBoss::kWingOffset, 0.0f), spin.value, count, g, period);
  FireRingWithGaps(Type(4), pos + Vec2(-TriBoss::kWingOffset, 0.0f), (-spin).value, count, g, period);
}

}  // namespace

TriBoss::TriBoss() : BossBase(Vec2(kStartX, kStartY)) {
  hitShape.SetBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  SetShape(&hitShape);
  hitPoints = kFirstLifeHitPoints;
}

TriBoss::~TriBoss() {
  SetShape(nullptr);
  hitShape.circles.Destroy();
  hitShape.polygon.Destroy();
}

void TriBoss::Update() {
  if (hitPoints < 1 && phase < PhaseSecondLife) BeginSecondLife();
  if (DieIfEmptied()) return;
  ShowHealthBar();
  Enemy::Update();
}

void TriBoss::BeginSecondLife() {
  // Wherever it is, also halfway through the entry: it stays there.
  hitPoints = kSecondLifeHitPoints;
  phase = PhaseSecondLife;
  phaseTimer = kPauseBeforeSecondLife;
  if (Explosion* e = new Explosion(kSecondLifeExplosionScale, position)) e->order = order + 1;
  PlaySound(SoundExplosion, kSoundVolume);
  if (HealthBar* old = healthBar.Get()) old->dead = true;
  // A fresh bar over the new hit points, growing in from nothing.
  if (HealthBar* bar = new HealthBar(this, Vec2(kHealthBarX, kHealthBarY), kHealthBarWidth)) healthBar = bar;
}

void TriBoss::Draw(float t) {
  // No hit flash: the set has a single picture.
  if (const SpriteFrame* frame = FrameAt(TriBossSprites, 0)) frame->DrawPlain(DrawPosition(t), 0.0f, 1.0f);
}

void TriBoss::Think() {
  const Vec2 pos = position;
  if (phaseTimer >= 0) {
    switch (phase) {
      case PhaseEntry:
        StepEntry();
        break;
      case PhaseGappedSpiral:
        StepGappedSpiral(pos);
        break;
      case PhaseSideSpreads:
        StepSideSpreads(pos);
        break;
      case PhaseTwinGappedRings:
        StepTwinGappedRings(pos);
        break;
      case PhaseSecondLife:
        StepSecondLife(pos);
        break;
      default:  // 4 to 9
        phase = PhaseGappedSpiral;
        phaseTimer = kNextTick;
        break;
    }
  }
  ++phaseTimer;
}

void TriBoss::StepEntry() {
  SetPosition(Vec2(position.x, position.y + kEntryStep));
  if (position.y >= kRestY) {
    phase = PhaseGappedSpiral;
    phaseTimer = kNextTick;
  }
}

void TriBoss::StepGappedSpiral(const Vec2& pos) {
  const i32 t = phaseTimer;
  spin = spin + 0.007f;
  if (t % 5 == 0) FireRingWithGaps(Type(4), pos, spin.value, 12, t / kGapStepTicks, 6);
  if (t % 18 == 0) FireRing(Type(8), pos, (-spin).value, 12);
  if (t == 300) {
    phase = PhaseSideSpreads;
    phaseTimer = kPauseAfterPhase;
  }
}

void TriBoss::StepSideSpreads(const Vec2& pos) {
  const i32 t = phaseTimer;
  if (t % 5 == 0) {
    const Vec2 at = pos + Vec2(t % 50 < 25 ? -kWingOffset : kWingOffset, 0.0f);
    // A new aim, a little off, each time the side changes.
    if (t % 25 == 0) spin = Angle(AimFrom(at) + 0.25f * RandomRange(-1.0f, 1.0f));
    FireSpread(Type(5), at, spin, 1.5f, 5, 1.0f);
  }
  if (t == 300) {
    phase = PhaseTwinGappedRings;
    phaseTimer = kPauseAfterPhase;
  }
}

void TriBoss::StepTwinGappedRings(const Vec2& pos) {
  const i32 t = phaseTimer;
  spin = spin + 0.003f;
  if (t % 5 == 0) FireWingRings(pos, spin, t, 12, 8);
  if (t == 400) {
    phase = PhaseFirstLifeRestart;
    phaseTimer = kPauseAfterPhase;
  }
}

void TriBoss::StepSecondLife(const Vec2& pos) {
  const i32 t = phaseTimer;
  spin = spin + 0.002f;
  if (t % 24 == 0) FireRing(Type(7), pos, NormalizeAngle(f32(0.1 * double(t))), 12);
  if (t % 5 == 0) FireWingRings(pos, spin, t, 8, 4);
}
