// The module writer's files read back the way a ProTracker player reads a
// 31-sample "M.K." module.
#include "tools/music/mod_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tools/music/instruments.h"
#include "tools/music/tune.h"

namespace {

using music::Module;

// Where a 31-sample module keeps its header fields.
constexpr size_t kSampleHeaders = 20;
constexpr size_t kSampleHeaderBytes = 30;
constexpr size_t kSongLength = 950;
constexpr size_t kRestart = 951;
constexpr size_t kOrder = 952;
constexpr size_t kSignature = 1080;
constexpr size_t kPatternData = 1084;
constexpr size_t kPatternBytes = 1024;

struct Header {
  int songLength = 0;
  int restart = 0;
  std::vector<u8> order;  // the song's positions only
  std::string signature;
  // A player takes the highest number in all 128 order slots for the last
  // pattern stored and expects the samples right behind it.
  size_t expectedSize = 0;
};

Header ReadHeader(const std::vector<u8>& file) {
  Header h;
  if (file.size() < kPatternData) return h;
  h.songLength = file[kSongLength];
  h.restart = file[kRestart];
  h.order.assign(file.begin() + kOrder, file.begin() + kOrder + h.songLength);
  h.signature.assign(file.begin() + kSignature, file.begin() + kPatternData);
  int highest = 0;
  for (size_t i = 0; i < 128; ++i) highest = std::max(highest, int(file[kOrder + i]));
  h.expectedSize = kPatternData + size_t(highest + 1) * kPatternBytes;
  for (size_t slot = 0; slot < size_t(music::kSampleSlots); ++slot) {
    const size_t at = kSampleHeaders + slot * kSampleHeaderBytes + 22;
    h.expectedSize += 2 * ((size_t(file[at]) << 8) | file[at + 1]);
  }
  return h;
}

// ProTracker's own marks (the signature, 0x7F after the song length), the
// song's positions with the unused slots zero, and the samples where a player
// looks for them.
void ExpectProTrackerHeader(const std::vector<u8>& file, const std::vector<u8>& order) {
  ASSERT_GE(file.size(), kPatternData);
  const Header h = ReadHeader(file);
  EXPECT_EQ(h.signature, "M.K.");
  EXPECT_EQ(h.restart, 0x7F);
  EXPECT_EQ(h.songLength, int(order.size()));
  EXPECT_EQ(h.order, order);
  for (size_t i = order.size(); i < 128; ++i) EXPECT_EQ(file[kOrder + i], 0) << "order slot " << i;
  EXPECT_EQ(file.size(), h.expectedSize);
}

// Two patterns, played 1 0 1, and one looped four-byte sample.
Module SmallModule() {
  Module m;
  m.title = "small";
  m.samples.push_back({"square", {64, 64, -64, -64}, 48, 0, 4});
  m.patterns.resize(2);
  m.order = {1, 0, 1};
  return m;
}

TEST(ModModule, WritesTheHeaderProTrackerWrites) {
  Module m = SmallModule();
  // Sample 31 splits over two nibbles; the period's top nibble shares a byte.
  m.patterns[1][5] = {31, 0x1AC, 0xC, 0x20};
  std::string error;
  const std::vector<u8> file = EncodeModule(m, &error);
  ASSERT_FALSE(file.empty()) << error;
  ExpectProTrackerHeader(file, {1, 0, 1});

  const size_t cell = kPatternData + kPatternBytes + 5 * 4;
  EXPECT_EQ(std::vector<u8>(file.begin() + cell, file.begin() + cell + 4), (std::vector<u8>{0x11, 0xAC, 0xFC, 0x20}));
  EXPECT_EQ(std::vector<u8>(file.end() - 4, file.end()), (std::vector<u8>{64, 64, 192, 192}));
  // Length, finetune, volume, loop start and loop length, in words.
  const size_t sample = kSampleHeaders + 22;
  EXPECT_EQ(std::vector<u8>(file.begin() + sample, file.begin() + sample + 8),
            (std::vector<u8>{0, 2, 0, 48, 0, 0, 0, 2}));
}

// The title tune as the data step writes it: fourteen positions, intro to
// end, with the middle of the song played twice.
TEST(ModModule, TitleTuneKeepsItsSongOrder) {
  Module m;
  m.samples = music::MakeInstruments();
  std::string error;
  ASSERT_TRUE(music::CompileTune(music::TitleTune(), &m, &error)) << error;
  const std::vector<u8> file = EncodeModule(m, &error);
  ASSERT_FALSE(file.empty()) << error;
  ExpectProTrackerHeader(file, {0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 8});
}

TEST(ModModule, RejectsWhatTheFormatCannotHold) {
  struct Case {
    const char* what;
    std::function<void(Module&)> spoil;
  };
  const Case cases[] = {
      {"32 samples", [](Module& m) { m.samples.resize(32, m.samples[0]); }},
      {"no positions", [](Module& m) { m.order.clear(); }},
      {"129 positions", [](Module& m) { m.order.assign(129, 0); }},
      {"a missing pattern", [](Module& m) { m.order.push_back(2); }},
      {"65 patterns", [](Module& m) { m.patterns.resize(65); }},
      {"an odd sample length", [](Module& m) { m.samples[0].data.push_back(0); }},
      {"a loud sample", [](Module& m) { m.samples[0].volume = 65; }},
      {"a loop past the end", [](Module& m) { m.samples[0].loopStart = 2; }},
      {"sample 32 in a cell", [](Module& m) { m.patterns[0][0].sample = 32; }},
      {"a period past 12 bits", [](Module& m) { m.patterns[0][0].period = 0x1000; }},
  };
  for (const Case& c : cases) {
    Module m = SmallModule();
    c.spoil(m);
    std::string error;
    EXPECT_TRUE(EncodeModule(m, &error).empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
