#pragma once
#include <cstddef>

#include "engine/core/types.h"

// The game's settings, held whole in data/options.dat (little-endian, this
// exact layout). The check value covers the first 4 bytes only, so a file
// that passes it is taken whole; every field is then clamped to its range.
struct OptionsRecord {
  u8 vsync;          // 1: swap interval 1
  u8 fullscreen;
  u8 padding[2];
  i32 windowScale;   // multiple of 320 x 240 when windowed
  i32 displayFps;    // 0 off
  i32 difficulty;    // 0 normal, 1 hard
  i32 music;         // 0 off, 1 on
  i32 soundEffects;  // 0 off, 1 on
  i32 checkedBytes;  // bytes covered by the check value, always 4
  u32 check;
};
static_assert(sizeof(OptionsRecord) == 32, "options.dat holds exactly 32 bytes");
static_assert(offsetof(OptionsRecord, vsync) == 0, "options.dat layout");
static_assert(offsetof(OptionsRecord, fullscreen) == 1, "options.dat layout");
static_assert(offsetof(OptionsRecord, windowScale) == 4, "options.dat layout");
static_assert(offsetof(OptionsRecord, displayFps) == 8, "options.dat layout");
static_assert(offsetof(OptionsRecord, difficulty) == 12, "options.dat layout");
static_assert(offsetof(OptionsRecord, music) == 16, "options.dat layout");
static_assert(offsetof(OptionsRecord, soundEffects) == 20, "options.dat layout");
static_assert(offsetof(OptionsRecord, checkedBytes) == 24, "options.dat layout");
static_assert(offsetof(OptionsRecord, check) == 28, "options.dat layout");

constexpr i32 kMaxWindowScale = 8;

// The live settings; defaults before main runs: vsync on, windowed at
// scale 2, FPS counter off, normal difficulty, music and sound effects on.
extern OptionsRecord Options;
extern const OptionsRecord DefaultOptions;

// The check value: a multiplicative hash over the bytes taken as signed
// values. 0 for a null pointer.
u32 OptionsHash(const void* bytes, int count);

// Brings every field into its range (scale 1..kMaxWindowScale, the flags
// and toggles 0..1).
void ClampOptions(OptionsRecord& options);

// Reads data/options.dat when the mode holds "r" or "R", else writes it
// (through a temporary file, so a failed write keeps the old one). Writing
// first takes the live display state into the record.
void ReadWriteOptions(const char* mode);
