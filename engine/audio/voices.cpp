#include "engine/audio/voices.h"

#include "engine/core/random.h"

const i32 TriangleTable[kWaveLength] = {
    0, 1,  2,  3,  4,  5,  6,  7,  8,  7,  6,  5,  4,  3,  2,  1,
    0, -1, -2, -3, -4, -5, -6, -7, -8, -7, -6, -5, -4, -3, -2, -1,
};

// A square with rounded edges, so the tones do not click.
const i32 SquareTable[kWaveLength] = {
    0, 4,  7,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  7,  4,
    0, -4, -7, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -7, -4,
};

#define OMBRIN_ENVELOPE_B 15, 15, 15, 14, 13, 11, 8, 6, 4, 2, 1, 0
#define OMBRIN_ENVELOPE_E 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0
#define OMBRIN_ENVELOPE_G 8, 15, 15, 15, 15, 15, 10, 12, 10, 8, 6, 3, 2, 1, 0
const EnvelopeSet EnvelopeTables = {
    {7, 15, 13, 11, 9, 7, 5, 3, 1, 0},
    {OMBRIN_ENVELOPE_B},
    {OMBRIN_ENVELOPE_B},
    {7, 10, 12, 12, 13, 11, 8, 6, 4, 2, 1, 0},
    {OMBRIN_ENVELOPE_E},
    {OMBRIN_ENVELOPE_E},
    {OMBRIN_ENVELOPE_G},
    {OMBRIN_ENVELOPE_G},
    {OMBRIN_ENVELOPE_G},
};
#undef OMBRIN_ENVELOPE_B
#undef OMBRIN_ENVELOPE_E
#undef OMBRIN_ENVELOPE_G

i32 NoiseTable[kNoiseLength];

void FillNoiseTable() {
  for (i32& entry : NoiseTable) entry = i32(Random() & 255) - 128;
}

i32 SmoothNoise(u32 phase) {
  const u32 cell = phase >> 12;
  const i32 a = NoiseTable[cell & 1023];
  const i32 b = NoiseTable[(cell + 1) & 1023];
  const i32 f = i32(phase & 4095);
  const i32 w = f < 1024 ? 0 : f < 3073 ? 2 * f - 2048 : 4096;
  return a + (((b - a) * w) >> 12);
}

i32 SmoothNoiseSteep(u32 phase) {
  const u32 cell = phase >> 12;
  const i32 a = NoiseTable[cell & 1023];
  const i32 b = NoiseTable[(cell + 1) & 1023];
  const i32 f = i32(phase & 4095);
  const i32 w = f < 1536 ? 0 : f < 2561 ? 4 * f - 6144 : 4096;
  return a + (((b - a) * w) >> 12);
}

namespace {

// Past the table the level is 0: whatever its position, a voice ends
// instead of reading outside the table.
i32 Level(const i32* envelope, i32 step) {
  return step >= 0 && step < kEnvelopeLength ? envelope[step] : 0;
}

i32 Triangle(i32 index) { return TriangleTable[index & 31]; }
i32 Square(i32 index) { return SquareTable[index & 31]; }

// Plain 16-bit addition: loud mixes wrap rather than clip, and the
// normalisation after the mix only sees what the wrap left.
void Add(i16* sample, i32 value) { *sample = i16(u16(u32(u16(*sample)) + u32(value))); }

// The fading voices step pos by more than 1 and fade out over 2^23 units.
i32 FadeLevel(i32 pos) { return 256 - (pos >> 15); }

}  // namespace

void TriangleBlipVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = 2 * Level(EnvelopeTables.b, pos >> 8);
    if (e == 0) return Finish();
    Add(&samples[i], Triangle((pos >> 2) & 15) * e);  // positive half only
    ++pos;
  }
}

void LowTriangleBlipVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = 2 * Level(EnvelopeTables.c, pos >> 8);
    if (e == 0) return Finish();
    Add(&samples[i], Triangle((pos / 6) & 15) * e);
    ++pos;
  }
}

void SquareToneVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = param * Level(EnvelopeTables.d, pos >> 8);
    if (e == 0) return Finish();
    Add(&samples[i], (Square(pos >> 2) * e) >> 8);
    ++pos;
  }
}

// The envelope table ends at pos 4096, so neither octave voice renders past it.
void OctaveToneVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = Level(EnvelopeTables.f, pos >> 7);
    if (e == 0) return Finish();
    Add(&samples[i], (Triangle(pos >> 4) + Triangle(pos >> 5)) * e);
    ++pos;
  }
}

void OctaveThudVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = (Level(EnvelopeTables.e, pos >> 7) * param) >> 6;
    if (e == 0) return Finish();
    Add(&samples[i], (Triangle(pos >> 4) + Triangle(pos >> 5)) * e);
    ++pos;
  }
}

void NoiseBurstVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = Level(EnvelopeTables.a, pos >> 10);
    if (e == 0) return Finish();
    Add(&samples[i], (SmoothNoise(u32(pos) << 8) * e) >> 6);  // a new value every 16 samples
    ++pos;
  }
}

// Four octaves of the same noise.
void FractalNoiseVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = Level(EnvelopeTables.gFractal, pos >> 10);
    if (e == 0) return Finish();
    const u32 p = u32(pos + param);
    Add(&samples[i], ((SmoothNoise(p << 6) * e) >> 5) + ((SmoothNoise(p << 7) * e) >> 4) +
                         ((SmoothNoise(p << 8) * e) >> 4) + ((SmoothNoise(p << 9) * e) >> 6));
    ++pos;
  }
}

// As the fractal noise, but its rate follows the envelope: loud is fast.
void WobbleNoiseVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = Level(EnvelopeTables.gWobble, pos >> 10);
    if (e == 0) return Finish();
    acc += e + 20;
    const u32 p = u32(acc) >> 5;
    Add(&samples[i], ((SmoothNoiseSteep(p << 6) * e) >> 5) + ((SmoothNoise(p << 7) * e) >> 4) +
                         ((SmoothNoiseSteep(p << 8) * e) >> 4) + ((SmoothNoise(p << 9) * e) >> 6));
    ++pos;
  }
}

// Noise and a triangle whose common rate is swept by a slow triangle.
void VibratoNoiseVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 e = Level(EnvelopeTables.gVibrato, pos >> 11);
    if (e == 0) return Finish();
    acc += Triangle((pos + param) >> 8) + 16;
    Add(&samples[i], ((SmoothNoise(u32(acc) << 4) * e) >> 4) + ((Triangle(acc >> 4) * e) >> 3));
    ++pos;
  }
}

// Rises in pitch by one phase unit per sample every 15000 samples.
void FadingBuzzVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 level = FadeLevel(pos);
    if (level < 1) return Finish();
    Add(&samples[i], ((Triangle(pos >> 5) * level) >> 5) + ((Square(pos >> 4) * level) >> 6));
    pos += param;
    if (++acc >= 15000) {
      acc = 0;
      ++param;
    }
  }
}

void FadingNoiseVoice::Render(i16* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const i32 level = FadeLevel(pos);
    if (level < 1) return Finish();
    Add(&samples[i], (SmoothNoise(u32(pos) * 32u) * level) >> 8);
    pos += param;
  }
}
