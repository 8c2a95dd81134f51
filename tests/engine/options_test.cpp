#include "engine/core/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/window/video.h"
#include "tests/support/file_bytes.h"
#include "tests/support/saved_settings.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<u8>;

// Runs each test in a fresh folder with a data/ subfolder and puts the
// options and display state back afterwards.
class OptionsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options = DefaultOptions;
    ScreenWidth = 640;
    IsFullscreen = 0;
  }

  static Bytes ReadFile() { return ReadFileBytes("data/options.dat"); }
  static void WriteFile(const Bytes& bytes) { WriteFileBytes("data/options.dat", bytes); }

  // The bytes of a record with a correct check value.
  static Bytes Valid(OptionsRecord r) {
    r.checkedBytes = 4;
    r.check = OptionsHash(&r, 4);
    const u8* p = reinterpret_cast<const u8*>(&r);
    return Bytes(p, p + sizeof r);
  }
  static i32 WordAt(const Bytes& b, int offset) {
    i32 v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
  }
  static void PutWord(Bytes& b, int offset, i32 v) { std::memcpy(b.data() + offset, &v, 4); }

  ScratchWorkDir scratch{"options"};
  SavedSettings savedSettings;
};

TEST_F(OptionsFileTest, MissingFileKeepsDefaults) {
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.vsync, 1);
  EXPECT_EQ(Options.fullscreen, 0);
  EXPECT_EQ(Options.windowScale, 2);
  EXPECT_EQ(Options.displayFps, 0);
  EXPECT_EQ(Options.difficulty, 0);
  EXPECT_EQ(Options.music, 1);
  EXPECT_EQ(Options.soundEffects, 1);
}

TEST_F(OptionsFileTest, WriteThenReadRestoresTheSettings) {
  Options.difficulty = 1;
  Options.music = 0;
  Options.soundEffects = 0;
  Options.displayFps = 1;
  ScreenWidth = 960;  // windowed at 960 x 720
  ReadWriteOptions("wb");

  const Bytes file = ReadFile();
  ASSERT_EQ(file.size(), 32u);
  EXPECT_EQ(WordAt(file, 4), 3);
  EXPECT_EQ(WordAt(file, 24), 4);
  EXPECT_EQ(u32(WordAt(file, 28)), OptionsHash(file.data(), 4));
  EXPECT_FALSE(std::filesystem::exists("data/options.dat.tmp"));

  Options = DefaultOptions;
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.windowScale, 3);
  EXPECT_EQ(Options.difficulty, 1);
  EXPECT_EQ(Options.music, 0);
  EXPECT_EQ(Options.soundEffects, 0);
  EXPECT_EQ(Options.displayFps, 1);
}

TEST_F(OptionsFileTest, WritingTakesTheDisplayState) {
  struct Case {
    u8 fullscreen;
    f32 width;
    i32 recordScale;
    i32 storedScale;
  };
  const Case cases[] = {
      {0, 960, 2, 3},
      {0, 1000, 2, 3},  // truncated
      {0, 200, 2, 1},   // below one screen
      {0, 100000, 2, kMaxWindowScale},
      {1, 1920, 4, 4},  // fullscreen keeps the record's scale
      {1, 1920, 40, kMaxWindowScale},
  };
  for (const Case& c : cases) {
    Options = DefaultOptions;
    Options.windowScale = c.recordScale;
    IsFullscreen = c.fullscreen;
    ScreenWidth = c.width;
    ReadWriteOptions("wb");
    const Bytes file = ReadFile();
    ASSERT_EQ(file.size(), 32u);
    EXPECT_EQ(file[1], c.fullscreen) << c.width;
    EXPECT_EQ(WordAt(file, 4), c.storedScale) << c.width;
  }
  // Without swap control the vsync setting is kept as it is.
  if (GetSwapInterval() == -1) {
    Options = DefaultOptions;
    Options.vsync = 0;
    IsFullscreen = 0;
    ReadWriteOptions("wb");
    EXPECT_EQ(ReadFile()[0], 0);
  }
}

TEST_F(OptionsFileTest, FilesFailingTheCheckAreIgnored) {
  OptionsRecord r = DefaultOptions;
  r.windowScale = 5;
  r.difficulty = 1;
  struct Case {
    const char* name;
    int offset;
    i32 word;
  };
  const Case cases[] = {
      {"wrong check value", 28, 12345},
      {"byte count 3", 24, 3},
      {"byte count 32", 24, 32},
  };
  for (const Case& c : cases) {
    Bytes file = Valid(r);
    PutWord(file, c.offset, c.word);
    WriteFile(file);
    Options = DefaultOptions;
    ReadWriteOptions("rb");
    EXPECT_EQ(Options.windowScale, 2) << c.name;
    EXPECT_EQ(Options.difficulty, 0) << c.name;
  }
  // A flag changed after the check was made is caught.
  Bytes file = Valid(r);
  file[0] = 0;
  WriteFile(file);
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.vsync, 1);
  EXPECT_EQ(Options.windowScale, 2);
}

TEST_F(OptionsFileTest, OnlyTheFirstFourBytesAreChecked) {
  OptionsRecord r = DefaultOptions;
  Bytes file = Valid(r);
  PutWord(file, 4, 4);  // a different scale keeps the file valid
  WriteFile(file);
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.windowScale, 4);
}

TEST_F(OptionsFileTest, ShortFileMixesWithTheCurrentValues) {
  // Current values: a valid check over {1, 0, 0, 0}, scale 2, music on.
  Options = DefaultOptions;
  Options.checkedBytes = 4;
  Options.check = OptionsHash(&Options, 4);
  Options.music = 1;

  Bytes file = {1, 0, 0, 0, 6, 0, 0, 0};  // vsync on, scale 6
  WriteFile(file);
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.windowScale, 6);
  EXPECT_EQ(Options.music, 1);

  // The same short file with other flag bytes no longer matches the check
  // it borrows from the current values.
  Options.windowScale = 2;
  file = {0, 1, 0, 0, 6, 0, 0, 0};
  WriteFile(file);
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.windowScale, 2);
  EXPECT_EQ(Options.vsync, 1);
}

TEST_F(OptionsFileTest, ValuesAreClampedOnReadAndWrite) {
  struct Case {
    int offset;
    i32 stored;
    i32 OptionsRecord::*field;
    i32 expected;
  };
  const Case cases[] = {
      {4, 0, &OptionsRecord::windowScale, 1},
      {4, -3, &OptionsRecord::windowScale, 1},
      {4, 1000, &OptionsRecord::windowScale, kMaxWindowScale},
      {8, 7, &OptionsRecord::displayFps, 1},
      {12, 2, &OptionsRecord::difficulty, 1},
      {12, -5, &OptionsRecord::difficulty, 0},
      {16, -1, &OptionsRecord::music, 0},
      {20, 99, &OptionsRecord::soundEffects, 1},
  };
  for (const Case& c : cases) {
    Bytes file = Valid(DefaultOptions);
    PutWord(file, c.offset, c.stored);
    WriteFile(file);
    Options = DefaultOptions;
    ReadWriteOptions("rb");
    EXPECT_EQ(Options.*c.field, c.expected) << c.offset << " " << c.stored;
  }
  // Flag bytes beyond 1, with a check that matches them.
  OptionsRecord r = DefaultOptions;
  r.vsync = 5;
  r.fullscreen = 200;
  WriteFile(Valid(r));
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.vsync, 1);
  EXPECT_EQ(Options.fullscreen, 1);

  // Out-of-range values in memory are not written out.
  Options = DefaultOptions;
  Options.difficulty = 9;
  Options.music = -4;
  ReadWriteOptions("wb");
  const Bytes written = ReadFile();
  ASSERT_EQ(written.size(), 32u);
  EXPECT_EQ(WordAt(written, 12), 1);
  EXPECT_EQ(WordAt(written, 16), 0);
}

TEST_F(OptionsFileTest, FailedWriteKeepsTheOldFile) {
  OptionsRecord r = DefaultOptions;
  r.windowScale = 5;
  const Bytes old = Valid(r);
  WriteFile(old);
  // Every failed save says which file and why, once.
  const auto write = [] {
    testing::internal::CaptureStdout();
    ReadWriteOptions("wb");
    return testing::internal::GetCapturedStdout();
  };
  const std::string logged = "Reading/Writing options (wb)...\nCould not save data/options.dat: ";
  // The temporary file cannot be created where a folder stands.
  ASSERT_EQ(mkdir("data/options.dat.tmp", 0700), 0);
  Options.difficulty = 1;
  EXPECT_EQ(write(), logged + "Is a directory\n");
  EXPECT_EQ(ReadFile(), old);
  ASSERT_EQ(rmdir("data/options.dat.tmp"), 0);

  // A folder where the file goes: the written file cannot take its place.
  std::filesystem::remove("data/options.dat");
  ASSERT_EQ(mkdir("data/options.dat", 0700), 0);
  EXPECT_EQ(write(), logged + "Is a directory\n");
  EXPECT_TRUE(std::filesystem::is_directory("data/options.dat"));
  EXPECT_FALSE(std::filesystem::exists("data/options.dat.tmp"));

  // No data folder at all: nothing is written, nothing breaks.
  std::filesystem::remove_all("data");
  EXPECT_EQ(write(), logged + "No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists("data/options.dat"));
}

TEST(OptionsHash, SignedBytesAndNull) {
  EXPECT_EQ(OptionsHash(nullptr, 4), 0u);
  const u8 low[1] = {0x01};
  const u8 high[1] = {0x80};
  EXPECT_EQ(OptionsHash(low, 1), 5381u * 33u + 1u);
  EXPECT_EQ(OptionsHash(high, 1), 5381u * 33u - 128u);  // taken as -128
  EXPECT_EQ(OptionsHash(low, 0), 5381u);
}

}  // namespace
