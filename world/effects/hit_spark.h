#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

struct SpriteFrame;

// The flash a hit leaves: four frames, 16 or 8 ticks, never moves.
// Draw order 9000 - (Random () & 15), no collision.
class HitSpark : public GameObject {
 public:
  // Two draws, in order: the speed, then the draw order. With sound, the
  // hit-sound throttle decides whether the hit is heard.
  HitSpark(const Vec2* pos, bool withSound);
  HitSpark(const Vec2& pos, bool withSound) : HitSpark(&pos, withSound) {}

  void Update() override;
  void Draw(float t) override;
  // The frame Draw shows now (frames 1 to 4); null when the set lacks it.
  const SpriteFrame* Frame() const;

  i32 progress = 0;  // 0 to 255 over the spark's life
  i32 speed = 16;    // 16 or 32 per tick
};

// The hit-sound throttle: at most one hit sound per 61 ms of wall-clock
// time, louder when hits were swallowed meanwhile.
constexpr u32 HitSoundWindowMs = 61;
extern u32 HitSoundLastTime;  // clock of the last hit sound
extern i32 HitSoundSkipped;   // hits swallowed since
// Seams for tests: the millisecond clock (WallClockMs) and the player
// (PlaySound).
extern u32 (*HitSoundClock)();
extern void (*HitSoundPlayer)(int id, int volume);
// The throttle itself, as a spark with sound runs it.
void PlayHitSound();
