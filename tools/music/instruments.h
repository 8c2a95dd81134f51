#pragma once
// The tune's samples, synthesised from fixed formulas and a fixed noise seed.
#include <vector>

#include "tools/music/mod_module.h"

namespace music {

// Sample slots in the module.
enum SampleSlot : u8 {
  kBass = 1,
  kLead,
  kPadMajor,
  kPadMinor,
  kChip,
  kPluck,
  kKick,
  kSnare,
  kHatClosed,
  kHatOpen,
  kKickCrash,
  kTom,
  kLastSlot = kTom,
};

// Tonal samples: one cycle of the root is this many bytes, so every tonal
// sample agrees on pitch (at "C-2" a 32-byte cycle sounds about 259 Hz).
constexpr int kBassCycle = 128;
constexpr int kLeadCycle = 32;
constexpr int kPadCycle = 64;

// The notes at which the drum samples play back at the rate they were made for.
constexpr const char* kDrumNote = "C-3";
constexpr const char* kCymbalNote = "A-3";

// Samples for slots 1..kLastSlot, in slot order.
std::vector<Sample> MakeInstruments();

}  // namespace music
