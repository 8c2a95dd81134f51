#include "enemies/bosses/level2_boss.h"

#include <cmath>

#include "enemies/bosses/wreck_cover.h"
#include "enemies/ground/wreck_piece.h"
#include "enemies/guns/bullet_patterns.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"

namespace {

constexpr f32 kSinkStep = 0.5f;

// Hit box: 96 by 64 round the position.
constexpr f32 kBoxLeft = -48.0f;
constexpr f32 kBoxTop = -32.0f;
constexpr f32 kBoxRight = 48.0f;
constexpr f32 kBoxBottom = 32.0f;

// Turret offsets; the last three mirror the first three in x.
constexpr Vec2 kTurretOffsets[Level2Boss::kTurretCount] = {
    Vec2(17.0f, -19.0f),  Vec2(27.0f, 0.0f),  Vec2(17.0f, 17.0f),
    Vec2(-17.0f, -19.0f), Vec2(-27.0f, 0.0f), Vec2(-17.0f, 17.0f),
};

// Pauses before the next attack; the tick of the change counts as one.
constexpr i32 kNextTick = -1;
constexpr i32 kPauseAfterAttack = -20;
constexpr i32 kPauseAfterBursts = -10;
constexpr i32 kPauseAfterCounterRings = -50;

// DoorBossSprites: the forms, their flashes two further on, the wreck.
constexpr int kFlashFrames = 2;
constexpr int kWreckFrame = 4;
constexpr int kWreckCoverFrame = 5;

constexpr f32 kDeathExplosionScale = 4.0f;
constexpr f32 kTurretExplosionScale = 1.0f;

// Half the spacing of a 12-bullet ring, so the second ring fills the gaps.
constexpr double kHalfRingGap = 0.2617994;


const BulletType* Type(int index) { return BulletTypes[index]; }

f32 HeadingFromTo(const Vec2& from, const Vec2& to) {
  const Vec2 d = to - from;
  return f32(std::atan2(double(d.x), -double(d.y)));
}

}  // namespace

Level2Boss::Level2Boss() : BossBase(Vec2(kStartX, kStartY)) {
  spin = Angle(0.0f);
  aimPoint = Vec2(0.0f, 0.0f);
  for (int i = 0; i < kTurretCount; ++i) turrets[i] = kTurretOffsets[i];
  hitShape.SetBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  SetShape(&hitShape);
  hitPoints = kFirstFormHitPoints;
}

Level2Boss::~Level2Boss() {
  SetShape(nullptr);
  hitShape.circles.Destroy();
  hitShape.polygon.Destroy();
}

void Level2Boss::Update() {
  // The first form's death does not end the boss: it goes on into the
  // second form in this same update.
  if (hitPoints < 1) {
    Die(DamageHit);
    if (dead) return;
  }
  // Between the forms this waits until the old bar has shrunk away, so the
  // new bar's maximum is the hit points of that moment.
  ShowHealthBar();
  Enemy::Update();
}

void Level2Boss::Draw(float t) {
  const int frame = form + (hitFlash > 0 ? kFlashFrames : 0);
  const SpriteFrame* picture = FrameAt(DoorBossSprites, frame);
  if (picture == nullptr) return;
  picture->DrawPlain(DrawPosition(t), 0.0f, 1.0f);
}

void Level2Boss::Die(int kind) {
  if (form == FormFirst) {
    PlaySound(SoundExplosion, kSoundVolume);
    new Explosion(kDeathExplosionScale, position);
    form = FormSecond;
    attack = 0;
    phaseTimer = 0;
    // Let go of the bar: it shrinks away as for a boss that is gone.
    if (HealthBar* bar = healthBar.Get()) bar->boss = nullptr;
    hitPoints = kSecondFormHitPoints;
    return;
  }
  // The level complete, the score, the sound and the big explosion.
  BossBase::Die(kind);
  LeaveWreck();
  dead = true;
}

void Level2Boss::LeaveWreck() {
  // Both stay where the boss died: the ground under it no longer scrolls.
  new WreckCover(position, FrameAt(DoorBossSprites, kWreckCoverFrame), 0.0f);
  new WreckPiece(position, FrameAt(DoorBossSprites, kWreckFrame), 0.0f);
}

void Level2Boss::Think() {
  if (position.y < kRestY) {
    SetPosition(Vec2(position.x, position.y + kSinkStep));
    // It opens fire on the way down.
    if (position.y == kFirstShotY) {
      attack = 1;
      phaseTimer = kNextTick;
    }
  }
  const Vec2 pos = position;
  if (phaseTimer >= 0) {
    switch (AttackStateNow()) {
      case StateBurstsAndRings:
        StepBurstsAndRings(pos);
        break;
      case StateSwayingShots:
        StepSwayingShots(pos);
        break;
      case StateTurretFansOdd:
      case StateTurretFansEven:
        StepTurretFans(pos);
        break;
      case StateInterleavedRings:
        StepInterleavedRings(pos);
        break;
      case StateFirstFormRestart:
      case StateFirstFormRestart + 1:
      case StateFirstFormRestart + 2:
      case StateFirstFormRestart + 3:
        attack = 1;
        phaseTimer = kNextTick;
        break;
      case StateTurretBursts:
        StepTurretBursts(pos);
        break;
      case StateSpiral:
        StepSpiral(pos);
        break;
      case StateCounterRings:
        StepCounterRings(pos);
        break;
      default:  // still sinking
        break;
    }
  }
  ++phaseTimer;
}

void Level2Boss::StepBurstsAndRings(const Vec2& pos) {
  const i32 t = phaseTimer;
  spin = spin + 0.01f;
  if (t % 20 == 0) {
    const Vec2 at = pos + turrets[(t / 20) % kTurretCount];
    FireAimedBurst(at);
  }
  // Each burst of rings speeds up ring by ring.
  const i32 k = t % 100;
  if (k < (HardMode() ? 23 : 17) && t % 3 == 0) {
    FireRingScaled(Type(5), pos, spin.value, 8, f32(0.8 + 0.04 * double(k)));
  }
  if (t == 239) {
    attack = 2;
    phaseTimer = kPauseAfterAttack;
  }
}

void Level2Boss::StepSwayingShots(const Vec2& pos) {
  const i32 t = phaseTimer;
  const double sway = 0.3 * std::sin(0.05 * double(t));
  const int count = HardMode() ? 3 : 1;
  if (t % 20 == 0) {
    FireSpread(Type(3), pos, Angle(f32(double(AimFrom(pos)) + sway)), 1.0f, count, 1.0f);
  } else if (t % 20 == 10) {
    FireSpread(Type(3), pos, Angle(f32(double(AimFrom(pos)) - sway)), 1.0f, count, 1.0f);
  }
  if (t == 100) {
    attack = 3;
    phaseTimer = kPauseAfterAttack;
  }
}

void Level2Boss::StepTurretFans(const Vec2& pos) {
  const i32 t = phaseTimer;
  // The fans go where the player was as the attack began; the rings below
  // go where the player is.
  if (t == 0) aimPoint = TheGame != nullptr ? TheGame->playerPos : Vec2();
  if (t < 40 && t % 5 == 0) {
    const int first = AttackStateNow() == StateTurretFansOdd ? 1 : 0;
    for (int i = first; i < kTurretCount; i += 2) {
      const Vec2 at = pos + turrets[i];
      FireSpread(Type(4), at, Angle(HeadingFromTo(at, aimPoint)), 1.5f, 5, 1.0f);
    }
  }
  if (t == 60 || (HardMode() && (t == 30 || t == 45))) FireRing(Type(5), pos, AimFrom(pos), 12);
  if (t == 80) {
    ++attack;
    phaseTimer = kNextTick;
  }
}

void Level2Boss::StepInterleavedRings(const Vec2& pos) {
  const i32 t = phaseTimer;
  if (HardMode() && age % 80 == 0) FireAimedBurst(pos);
  if (t % 20 == 0) {
    FireRing(Type(5), pos, AimFrom(pos), 12);
  } else if (t % 20 == 10) {
    FireRing(Type(5), pos, f32(double(AimFrom(pos)) + kHalfRingGap), 12);
  }
  if (t == 80) {
    attack = 6;
    phaseTimer = kPauseAfterAttack;
  }
}

void Level2Boss::StepTurretBursts(const Vec2& pos) {
  const i32 t = phaseTimer;
  if (t % 3 == 0 && t / 3 < kTurretCount) new Explosion(kTurretExplosionScale, pos + turrets[t / 3]);
  if (t == 15) {
    attack = 1;
    phaseTimer = kPauseAfterBursts;
  }
}

void Level2Boss::StepSpiral(const Vec2& pos) {
  const i32 t = phaseTimer;
  // The end comes first, so the last tick fires nothing.
  if (t == 150) {
    attack = 2;
    phaseTimer = kNextTick;
    return;
  }
  if (t % 2 != 0) return;
  const f32 start = NormalizeAngle(f32(std::sin(0.1 * double(t)) + double(t) * double(kPi) / 15.1));
  FireRing(Type(2), pos, start, HardMode() ? 6 : 4);
}

void Level2Boss::StepCounterRings(const Vec2& pos) {
  const i32 t = phaseTimer;
  if (t == 250) {
    attack = 1;
    phaseTimer = kPauseAfterCounterRings;
    return;
  }
  // Four rings on, three off.
  if (t % 4 != 0 || (t / 4) % 7 < 3) return;
  const f32 a = NormalizeAngle(f32((HardMode() ? 0.01 : 0.007) * double(t)));
  FireRing(Type(8), pos, a, 11);
  FireRing(Type(7), pos, NormalizeAngle(f32(-0.97 * double(a))), 15);
}
