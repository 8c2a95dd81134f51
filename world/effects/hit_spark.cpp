/*
 * Shows a brief spark animation and rate-limits the sound that goes with it. A spark adds its
 * random speed to progress on each update and derives its frame from that until it dies. The
 * throttle's state is global, so hits from different sparks count into one sound.
 */
#include "world/effects/hit_spark.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/view.h"

u32 HitSoundLastTime = 0;
i32 HitSoundSkipped = 0;
u32 (*HitSoundClock)() = WallClockMs;
void (*HitSoundPlayer)(int id, int volume) = PlaySound;

namespace {

constexpr i32 kLastProgress = 255;
constexpr i32 kProgressPerFrame = 64;
constexpr i32 kLoudestAfter = 3;  // hits counted into one sound at most

}  // namespace

void PlayHitSound() {
  const u32 now = HitSoundClock != nullptr ? HitSoundClock() : 0u;
  // Unsigned, so a clock that wraps round still throttles.
  if (now - HitSoundLastTime < HitSoundWindowMs) {
    // HitSoundLastTime stays put here, so a steady stream of hits still sounds once per window.
    ++HitSoundSkipped;
    return;
  }
  HitSoundLastTime = now;
  // A lone hit plays at a third of kSoundVolume, one swallowed hit makes it two thirds, two or
  // more make it full.
  const i32 hits = HitSoundSkipped + 1 < kLoudestAfter ? HitSoundSkipped + 1 : kLoudestAfter;
  if (HitSoundPlayer != nullptr) HitSoundPlayer(SoundHit, hits * kSoundVolume / kLoudestAfter);
  HitSoundSkipped = 0;
}

HitSpark::HitSpark(const Vec2* at, bool withSound) : GameObject(*at, 0.0f) {
  speed = i32(Random() & 16u) + 16;
  order = DrawOrderHitSpark - i32(Random() & 15u);
  if (withSound) PlayHitSound();
}

void HitSpark::Update() {
  GameObject::Update();
  progress += speed;
  if (progress > kLastProgress) dead = true;
}

const SpriteFrame* HitSpark::Frame() const {
  return FrameAt(PlayerBulletSprites, progress / kProgressPerFrame + 1);
}

void HitSpark::Draw(float t) {
  if (const SpriteFrame* frame = Frame()) frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}
