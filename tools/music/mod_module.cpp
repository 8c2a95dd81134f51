/*
 * Converts note names to periods and rates, and serialises a Module into ProTracker's byte layout.
 * EncodeModule writes strictly in file order: title, sample headers, song length and order,
 * signature, pattern cells, then sample bytes. The layout stores no offsets, so a section of the
 * wrong size would shift everything after it. Limits are checked along the way, and a failed check
 * discards the bytes built so far.
 */
#include "tools/music/mod_module.h"

namespace music {

namespace {

// ProTracker's period table for finetune 0, C-1 to B-3.
constexpr u16 kPeriods[36] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

constexpr double kPalClock = 3546894.6;

// ProTracker writes 0x7F after the song length. Some players (xmp) take a
// file with anything else there for Noisetracker's, which reads every Fxx as
// a speed: our tempo command F8C then stretches the tune to forty minutes.
constexpr u8 kProTrackerRestartByte = 0x7F;

// Cuts longer text at width and pads shorter text with zeros, so text that fills the field has no
// terminator.
void PutText(std::vector<u8>& out, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? u8(text[i]) : 0);
}

// High byte first, as the format wants; bits above the low 16 are dropped.
void PutWord(std::vector<u8>& out, u32 value) {
  out.push_back(u8(value >> 8));
  out.push_back(u8(value));
}

}  // namespace

u16 NotePeriod(const std::string& text) {
  static const char kNames[] = "C-C#D-D#E-F-F#G-G#A-A#B-";
  if (text.size() != 3 || text[2] < '1' || text[2] > '3') return 0;
  for (int semitone = 0; semitone < 12; ++semitone) {
    if (text[0] == kNames[semitone * 2] && text[1] == kNames[semitone * 2 + 1]) {
      // For "F#2" the semitone is 6, so the index is 1 * 12 + 6 = 18 and the period 302.
      return kPeriods[(text[2] - '1') * 12 + semitone];
    }
  }
  return 0;
}

// Period 428 gives about 8287 Hz. The period must not be 0, which is what NotePeriod returns for a
// bad name.
double PeriodRate(u16 period) { return kPalClock / double(period); }

std::vector<u8> EncodeModule(const Module& module, std::string* error) {
  std::vector<u8> out;
  if (module.samples.size() > size_t(kSampleSlots)) {
    *error = "more than 31 samples";
    return {};
  }
  if (module.order.empty() || module.order.size() > 128) {
    *error = "song length must be 1..128 positions";
    return {};
  }
  for (u8 p : module.order) {
    if (p >= module.patterns.size()) {
      *error = "song position names a missing pattern";
      return {};
    }
  }
  if (module.patterns.size() > 64) {
    *error = "more than 64 patterns";
    return {};
  }
  PutText(out, module.title, 20);
  // All 31 headers are written, since the format has no sample count.
  for (int slot = 0; slot < kSampleSlots; ++slot) {
    if (size_t(slot) >= module.samples.size()) {
      PutText(out, "", 22);
      PutWord(out, 0);
      out.push_back(0);
      out.push_back(0);
      PutWord(out, 0);
      PutWord(out, 1);
      continue;
    }
    const Sample& s = module.samples[size_t(slot)];
    const size_t length = s.data.size();
    // Headers count 16-bit words, so odd byte values could not be stored. A loop may end exactly
    // at the sample's end.
    if (length % 2 || length > size_t(kMaxSampleBytes) || s.volume > 64 || s.loopStart % 2 ||
        s.loopLength % 2 || s.loopStart + s.loopLength > length) {
      *error = "sample \"" + s.name + "\" does not fit the format";
      return {};
    }
    PutText(out, s.name, 22);
    PutWord(out, u32(length / 2));
    out.push_back(0);  // finetune
    out.push_back(s.volume);
    // A one-shot sample keeps the conventional one-word idle loop at its start.
    PutWord(out, s.loopLength ? s.loopStart / 2 : 0);
    PutWord(out, s.loopLength ? s.loopLength / 2 : 1);
  }
  out.push_back(u8(module.order.size()));
  out.push_back(kProTrackerRestartByte);
  for (size_t i = 0; i < 128; ++i) out.push_back(i < module.order.size() ? module.order[i] : 0);
  PutText(out, "M.K.", 4);
  for (const Pattern& pattern : module.patterns) {
    for (const Cell& c : pattern) {
      if (c.sample > kSampleSlots || c.period > 0xFFF || c.effect > 0xF) {
        *error = "pattern cell out of range";
        return {};
      }
      // The sample number is split around the 12-bit period: sample 17, period 428 and effect F8C
      // become 11 AC 1F 8C.
      out.push_back(u8((c.sample & 0xF0) | (c.period >> 8)));
      out.push_back(u8(c.period));
      out.push_back(u8(((c.sample & 0x0F) << 4) | c.effect));
      out.push_back(c.param);
    }
  }
  // Same order as the headers, whose lengths alone mark where each sample ends.
  for (const Sample& s : module.samples) {
    for (i8 v : s.data) out.push_back(u8(v));
  }
  return out;
}

}  // namespace music
