#pragma once
#include <atomic>

#include "engine/core/types.h"

// The synthesiser voices of the sound effects. Each one is a few integers
// and a class: the audio thread renders it from fixed wave and envelope
// tables, so a voice allocates nothing and holds no resources.

// One voice in the list of playing voices; fits one 64-byte block of the
// voice pool. Built on the main thread with idle set, handed to the audio
// thread by clearing idle last; the audio thread alone sets it again once
// the envelope has ended.
struct Voice {
  Voice* next;      // older voice
  Voice* previous;  // newer voice, null for the head
  // Release on every store, acquire on every load: a reader that sees 0
  // also sees every field written before it was cleared.
  std::atomic<u8> idle;
  i32 pos;    // sample counter, or phase for the fading voices
  i32 delay;  // samples still to wait before the voice starts
  i32 param;
  i32 acc;

  Voice(i32 startParam, i32 startAcc)
      : next(nullptr), previous(nullptr), idle(1), pos(0), delay(0), param(startParam), acc(startAcc) {}
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Adds count samples to a mono 16-bit buffer, wrapping on overflow; sets
  // idle at the sample where the envelope reaches 0 and adds nothing more.
  virtual void Render(i16* samples, int count) = 0;

 protected:
  // Marks the voice finished; the sweep on the main thread frees it.
  void Finish() { idle.store(1, std::memory_order_release); }
};

// The classes differ only in Render and in the start values they are given.
struct TriangleBlipVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct LowTriangleBlipVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct SquareToneVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct OctaveToneVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct OctaveThudVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct NoiseBurstVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct FractalNoiseVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct WobbleNoiseVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct VibratoNoiseVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct FadingBuzzVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};
struct FadingNoiseVoice final : Voice {
  using Voice::Voice;
  void Render(i16* samples, int count) override;
};

constexpr int kWaveLength = 32;
constexpr int kNoiseLength = 1024;
// Every envelope ends in 0 well before its last entry; the zero tail keeps
// a lookup inside the table whatever the position.
constexpr int kEnvelopeLength = 32;

extern const i32 TriangleTable[kWaveLength];
extern const i32 SquareTable[kWaveLength];

// Step envelopes, one level per 128 to 2048 samples depending on the voice.
// b and c, e and f hold the same values; each noise voice has its own g.
struct EnvelopeSet {
  i32 a[kEnvelopeLength];
  i32 b[kEnvelopeLength];
  i32 c[kEnvelopeLength];
  i32 d[kEnvelopeLength];
  i32 e[kEnvelopeLength];
  i32 f[kEnvelopeLength];
  i32 gFractal[kEnvelopeLength];
  i32 gWobble[kEnvelopeLength];
  i32 gVibrato[kEnvelopeLength];
};
extern const EnvelopeSet EnvelopeTables;

// Values -128..127, drawn once at start-up right after SeedRandom(0).
extern i32 NoiseTable[kNoiseLength];
// Draws the 1024 entries from the global generator, in index order.
void FillNoiseTable();

// Noise that holds each table entry for the first quarter of its 4096-unit
// cell, eases into the next entry over the middle half and holds that for
// the last quarter. The steep form eases over the middle quarter only.
i32 SmoothNoise(u32 phase);
i32 SmoothNoiseSteep(u32 phase);
