#pragma once
// An in-memory 4-channel ProTracker module ("M.K.") and its encoder.
#include <array>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace music {

constexpr int kChannels = 4;
constexpr int kRows = 64;
constexpr int kSampleSlots = 31;
constexpr int kMaxSampleBytes = 65535 * 2;  // lengths are stored in 16-bit words

struct Cell {
  u8 sample = 0;  // 1..31, 0 = keep the channel's sample
  u16 period = 0;  // 0 = no new note
  u8 effect = 0;
  u8 param = 0;
};

// Row-major: cell (row, channel) is at row * kChannels + channel.
using Pattern = std::array<Cell, kRows * kChannels>;

struct Sample {
  std::string name;
  std::vector<i8> data;  // signed 8-bit, even length
  u8 volume = 64;        // 0..64
  u32 loopStart = 0;     // bytes, even
  u32 loopLength = 0;    // bytes, even; 0 plays the sample once
};

struct Module {
  std::string title;
  std::vector<Sample> samples;  // slot = index + 1
  std::vector<u8> order;        // pattern numbers in play order
  std::vector<Pattern> patterns;
};

// Amiga period (finetune 0) of a note written "C-1" .. "B-3" or "F#2"; 0 when the
// text is not such a note.
u16 NotePeriod(const std::string& text);

// Rate (Hz) at which a PAL Amiga plays sample bytes at a period.
double PeriodRate(u16 period);

// The module file's bytes; empty with *error set when the module does not fit the format.
std::vector<u8> EncodeModule(const Module& module, std::string* error);

}  // namespace music
