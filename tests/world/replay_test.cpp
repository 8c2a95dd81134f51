/*
 * Checks how input is recorded, played back, stored as demo files and mixed into the sync seed.
 * The replay tests share global state: ReplayBuffer holds the states, and ReplayCursor is the next
 * one to play, or -1 while recording. Helpers turn states into demo bytes and back through
 * temporary files, so a test can compare, damage or forge a stream before ReadDemo fills the
 * buffer from it. Because those globals outlive a test, the fixture resets them both before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/pools.h"
#include "engine/input/input_manager.h"
#include "tests/support/scratch_dir.h"
#include "world/core/replay.h"

namespace {

using Bytes = std::vector<u8>;

// Fields not set here start at zero, which matters because the tests compare whole states with
// memcmp. Stick values must fit a signed byte; the tests stay within -127 to 127.
ControlState State(int x, int y, int buttons) {
  ControlState s{};
  s.stickX = i8(x);
  s.stickY = i8(y);
  s.buttons = u8(buttons);
  return s;
}

// Rewinds first, so the caller may leave the stream at its end after writing. The file stays open.
Bytes ReadAll(std::FILE* f) {
  Bytes out;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(u8(c));
  return out;
}

Bytes DemoBytes(i32 level, const std::vector<ControlState>& states) {
  std::FILE* f = std::tmpfile();
  FileArchive a(f, true);
  EXPECT_TRUE(WriteDemo(a, level, states.data(), i32(states.size())));
  std::fflush(f);
  return ReadAll(f);
}

// A stream in the demo layout with any header and payload; the payload
// goes through the run-length coder, so it can hold what WriteDemo refuses.
Bytes RawDemo(u32 magic, u32 version, i32 n, const Bytes& payload) {
  // Built without WriteDemo, so the count in the header need not agree with the payload, and magic
  // and version can be wrong on purpose.
  std::FILE* f = std::tmpfile();
  {
    FileArchive a(f, true);
    a.Value(magic);
    a.Value(version);
    a.Serialize4(n);
    {
      // The inner scope ends the coders, runs first and then bits, while the archive below them
      // can still take their output. Release comes after that and leaves f open for the read and
      // the fclose.
      BitArchive bits(&a);
      RunLengthArchive runs(&bits);
      // Transfer works in both directions and takes a pointer it may write through, so it gets a
      // copy of the const payload.
      Bytes copy = payload;
      runs.Transfer(copy.data(), int(copy.size()));
    }
    a.Release();
  }
  std::fflush(f);
  Bytes out = ReadAll(f);
  std::fclose(f);
  return out;
}

bool ReadDemoBytes(const Bytes& bytes, i32& level) {
  std::FILE* f = std::tmpfile();
  // An empty vector may have a null data pointer, so fwrite is skipped and the reader meets a file
  // of length zero.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  FileArchive a(f, false);
  return ReadDemo(a, level);
}

// Every test starts recording into an empty buffer with the pools off.
class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    ReplayBuffer.Destroy();
    ReplayCursor = -1;
    DemoFileIndex = 0;
    PoolsEnabled = 0;
    std::memset(BindingTable, 0, sizeof BindingTable);
  }
  // Action a is bound to code 100 + a.
  void Hold(std::initializer_list<int> actions) {
    // Releases every action before pressing the listed ones, so each call replaces the held set
    // instead of adding to it. The bindings are written here too, since Clean zeroes the table.
    for (int a = 0; a < kNumActions; ++a) {
      BindingTable[a][0] = InputCode(100 + a);
      input.Release(InputCode(100 + a));
    }
    for (int a : actions) input.Press(InputCode(100 + a), 0, 0);
  }

  InputManager input;
};

TEST_F(ReplayTest, WorkedExampleCodesToNineteenBytes) {
  // The header takes 12 bytes: magic, version and count. The payload is 4 bytes of level, three
  // columns of 3 zeros and 4 of marker, 17 in all, which the run-length coder packs into the last
  // 7.
  const Bytes expected = {0x52, 0x50, 0x4C, 0x30, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00,
                          0x00, 0x00, 0x01, 0x00, 0x5E, 0x21, 0x60, 0x00, 0x0C};
  const std::vector<ControlState> zeros(3, State(0, 0, 0));
  EXPECT_EQ(DemoBytes(1, zeros), expected);

  i32 level = 0;
  ASSERT_TRUE(ReadDemoBytes(expected, level));
  EXPECT_EQ(level, 1);
  ASSERT_EQ(ReplayBuffer.count, 3);
  for (const ControlState& s : ReplayBuffer) EXPECT_EQ(std::memcmp(&s, &zeros[0], sizeof s), 0);
}

TEST_F(ReplayTest, RecordingsRoundTrip) {
  struct Case {
    const char* name;
    i32 level;
    i32 count;
    int runLength;  // states that share one value; 0: every state random
  };
  // The rows range from runs too short to gain anything to one run through the largest demo
  // allowed. A run length equal to the count draws a value only at i = 0.
  const Case cases[] = {
      {"one state", 3, 1, 1},      {"noise", 7, 5000, 0},          {"short runs", -1, 7500, 3},
      {"long holds", 12, 20000, 400}, {"one value throughout", 2, kMaxDemoStates, kMaxDemoStates},
  };
  std::mt19937 rng(1234);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ControlState> states;
    ControlState current = State(0, 0, 0);
    for (i32 i = 0; i < c.count; ++i) {
      // The zero test comes first, so the remainder is never taken with a run length of 0.
      if (c.runLength == 0 || i % c.runLength == 0) {
        // Each axis falls in -127 to 127 and the buttons in 0 to 7. The compiler may evaluate the
        // three draws in any order, which is harmless because the result is compared with the
        // stored states.
        current = State(int(rng() % 255) - 127, int(rng() % 255) - 127, int(rng() % 8));
      }
      states.push_back(current);
    }
    const Bytes bytes = DemoBytes(c.level, states);
    i32 level = 0;
    ASSERT_TRUE(ReadDemoBytes(bytes, level));
    EXPECT_EQ(level, c.level);
    ASSERT_EQ(ReplayBuffer.count, c.count);
    for (i32 i = 0; i < c.count; ++i) {
      ASSERT_EQ(std::memcmp(&ReplayBuffer[i], &states[size_t(i)], sizeof(ControlState)), 0) << "state " << i;
    }
  }
}

TEST_F(ReplayTest, DamagedDemoFilesAreRejected) {
  const std::vector<ControlState> states = {State(1, 2, 1), State(1, 2, 1), State(-127, 89, 4), State(0, 0, 0)};
  const Bytes good = DemoBytes(5, states);
  // Level 1, the four states' columns, then the marker.
  Bytes payload = {1, 0, 0, 0, 1, 1, 4, 0, 1, 1, 0x81, 0, 2, 2, 89, 0, 0x21, 0x30, 0, 0};
  // Replaces the last four bytes in a copy, so the payload stays sound for the other rows.
  auto withMarker = [&](u32 marker) {
    Bytes p = payload;
    std::memcpy(&p[p.size() - 4], &marker, 4);
    return p;
  };
  auto truncated = [&](size_t n) { return Bytes(good.begin(), good.begin() + long(n)); };
  // Sound in every other way, one state more than a demo may hold.
  Bytes tooLong(4 + 3 * size_t(kMaxDemoStates + 1), 0);
  // The marker follows the zero states, so only the count is wrong with this payload.
  tooLong.insert(tooLong.end(), {0x21, 0x30, 0, 0});
  Bytes ones = RawDemo(kDemoMagic, 1, 4, {});
  ones.insert(ones.end(), 64, 0xFF);  // a varint that never ends

  struct Case {
    const char* name;
    Bytes file;
  };
  // The marker catches a wrong count. With 3, nine column bytes are read and the marker is taken
  // from 2, 89, 0, 0x21. With 5, the columns swallow three marker bytes and only one is left.
  const Case cases[] = {
      {"empty file", {}},
      {"magic", RawDemo(0x314C5052u, 1, 4, payload)},
      {"version 0", RawDemo(kDemoMagic, 0, 4, payload)},
      {"version 2", RawDemo(kDemoMagic, 2, 4, payload)},
      {"no states", RawDemo(kDemoMagic, 1, 0, withMarker(kDemoEndMarker))},
      {"negative count", RawDemo(kDemoMagic, 1, -4, payload)},
      {"count past the bound", RawDemo(kDemoMagic, 1, kMaxDemoStates + 1, tooLong)},
      {"huge count", RawDemo(kDemoMagic, 1, 0x7FFFFFFF, payload)},
      {"count above the states", RawDemo(kDemoMagic, 1, 5, payload)},
      {"count below the states", RawDemo(kDemoMagic, 1, 3, payload)},
      {"marker", RawDemo(kDemoMagic, 1, 4, withMarker(0x3022))},
      {"header only", truncated(12)},
      {"inside the header", truncated(10)},
      {"last byte missing", truncated(good.size() - 1)},
      {"half the stream", truncated(12 + (good.size() - 12) / 2)},
      {"varint overflow", ones},
  };
  {
    // Shows that the undamaged inputs load, so a rejection below comes from the damage and not
    // from a mistake in the hand-made payload.
    i32 level = 0;
    ASSERT_TRUE(ReadDemoBytes(RawDemo(kDemoMagic, 1, 4, payload), level)) << "the payload itself is sound";
    ASSERT_TRUE(ReadDemoBytes(good, level));
    // A state is one byte in each of three columns. As all of them are zero, removing any three
    // leaves a valid demo of exactly kMaxDemoStates. The table already holds its own coded copy of
    // the longer one.
    tooLong.erase(tooLong.begin() + 4, tooLong.begin() + 7);
    ASSERT_TRUE(ReadDemoBytes(RawDemo(kDemoMagic, 1, kMaxDemoStates, tooLong), level)) << "the bound itself loads";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a filled buffer, so a count of 0 proves that the failed read emptied it.
    ReplayBuffer.Resize(9);
    i32 level = 0;
    EXPECT_FALSE(ReadDemoBytes(c.file, level));
    EXPECT_EQ(ReplayBuffer.count, 0);
  }
}

TEST_F(ReplayTest, RunLengthVarintStopsAtItsCap) {
  // Run byte 0, then marker bits with all-ones groups: 15 groups decode,
  // the 16th is damage.
  for (u32 groups : {RunLengthArchive::kMaxRunGroups, RunLengthArchive::kMaxRunGroups + 1}) {
    SCOPED_TRACE(groups);
    std::FILE* f = std::tmpfile();
    {
      FileArchive a(f, true);
      {
        BitArchive bits(&a);
        bits.WriteBits(8, 0);
        // Each group is a one bit, meaning that a group follows, and two bits of value. Fifteen
        // groups carry 30 bits of run length.
        for (u32 g = 0; g < groups; ++g) {
          bits.WriteBits(1, 1);
          bits.WriteBits(2, 3);
        }
        // A zero bit ends the groups. Another byte with its own zero bit follows, so the stream
        // goes on after the long run.
        bits.WriteBits(1, 0);
        bits.WriteBits(8, 0x55);
        bits.WriteBits(1, 0);
      }
      a.Release();
    }
    std::rewind(f);
    FileArchive a(f, false);
    BitArchive bits(&a);
    RunLengthArchive runs(&bits);
    // Starts at a value other than the expected 0, so the check proves that Transfer wrote it. The
    // byte is 0 in both cases and only IsGood tells them apart.
    u8 first = 0xEE;
    runs.Transfer(&first, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(runs.IsGood(), groups <= RunLengthArchive::kMaxRunGroups);
  }
}

// Runs in a fresh folder with a data/ subfolder.
class DemoFolderTest : public ReplayTest {
 protected:
  ScratchWorkDir scratch{"demo"};
};

TEST_F(DemoFolderTest, DemoFilesAlternate) {
  struct Case {
    const char* name;
    bool demo0;
    bool demo1;
    i32 indexBefore;
    bool loads;
    i32 level;  // demo_0 starts on 10, demo_1 on 11
    i32 indexAfter;
  };
  // The index names the file to try first and ends one past the file that loaded. Anything but 0
  // or 1 starts at demo_0, and a file that fails passes the turn on: index 1 without demo_1 wraps
  // to demo_0 and ends at 1.
  const Case cases[] = {
      {"first file", true, true, 0, true, 10, 1},
      {"second file", true, true, 1, true, 11, 2},
      {"index past the files", true, true, 2, true, 10, 1},
      {"index out of range", true, true, -3, true, 10, 1},
      {"first missing", false, true, 0, true, 11, 2},
      {"second missing", true, false, 1, true, 10, 1},
      {"first damaged", true, true, 0, true, 11, 2},
      {"both missing", false, false, 0, false, -99, 2},
  };
  const std::vector<ControlState> states(60, State(0, 127, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so files of the case before must go first.
    std::remove("data/demo_0.dat");
    std::remove("data/demo_1.dat");
    if (c.demo0) {
      ASSERT_TRUE(SaveDemoFile("data/demo_0.dat", 10, states.data(), i32(states.size())));
    }
    if (c.demo1) {
      ASSERT_TRUE(SaveDemoFile("data/demo_1.dat", 11, states.data(), i32(states.size())));
    }
    if (std::strcmp(c.name, "first damaged") == 0) {
      std::FILE* f = std::fopen("data/demo_0.dat", "r+b");
      ASSERT_NE(f, nullptr);
      // Overwrites the first byte of the magic in place; the length and the rest stay as saved.
      std::fputc('X', f);
      std::fclose(f);
    }
    DemoFileIndex = c.indexBefore;
    // Leftover playback state, to show that a load restarts the cursor at 0 and that a failure
    // empties the buffer and returns to recording.
    ReplayCursor = 3;
    ReplayBuffer.Resize(5);
    i32 level = -99;
    EXPECT_EQ(LoadNextDemo(level), c.loads);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(DemoFileIndex, c.indexAfter);
    EXPECT_EQ(ReplayCursor, c.loads ? 0 : -1);
    EXPECT_EQ(ReplayBuffer.count, c.loads ? 60 : 0);
  }
}

TEST_F(ReplayTest, StickFromHeldDirections) {
  struct Case {
    std::initializer_list<int> held;
    int x;
    int y;
  };
  // A diagonal is 127 / sqrt(2) = 89.8, cut to 89 on each axis. Opposite directions cancel before
  // that: Left, Right and Down give a full 127 down.
  const Case cases[] = {
      {{}, 0, 0},
      {{Right}, 127, 0},
      {{Left}, -127, 0},
      {{Up}, 0, -127},
      {{Down}, 0, 127},
      {{Right, Down}, 89, 89},
      {{Left, Up}, -89, -89},
      {{Right, Up}, 89, -89},
      {{Left, Right}, 0, 0},
      {{Left, Right, Down}, 0, 127},
      {{Left, Right, Up, Down}, 0, 0},
  };
  for (const Case& c : cases) {
    Hold(c.held);
    const ControlState s = LiveControlState(&input, false);
    EXPECT_EQ(s.stickX, c.x);
    EXPECT_EQ(s.stickY, c.y);
    EXPECT_EQ(s.buttons, 0);
  }
}

TEST_F(ReplayTest, ButtonsAndPauseWord) {
  struct Case {
    std::initializer_list<int> held;
    bool autoFireNow;
    int buttons;
    u32 pause;
  };
  // AutoFire counts as fire only on states where the caller's flag is set. Pause goes into its own
  // word and leaves the buttons alone.
  const Case cases[] = {
      {{Fire}, false, ButtonFire, 0},       {{Special}, false, ButtonSpecial, 0},
      {{Button3}, false, ButtonThird, 0},   {{Fire, Special, Button3}, false, 7, 0},
      {{AutoFire}, false, 0, 0},            {{AutoFire}, true, ButtonFire, 0},
      {{Pause}, false, 0, 1},
  };
  for (const Case& c : cases) {
    Hold(c.held);
    const ControlState s = LiveControlState(&input, c.autoFireNow);
    EXPECT_EQ(s.buttons, c.buttons);
    EXPECT_EQ(s.pause, c.pause);
    EXPECT_EQ(s.spare, 0);
  }
  EXPECT_EQ(LiveControlState(nullptr, true).buttons, 0);
}

TEST_F(ReplayTest, AutoFireRecordsEveryOtherState) {
  Hold({AutoFire});
  std::vector<int> recorded;
  // The buttons are read at once, because the returned pointer leads into ReplayBuffer, whose
  // block may move as it grows.
  for (int i = 0; i < 6; ++i) recorded.push_back(GetControlState(&input)->buttons);
  EXPECT_EQ(recorded, (std::vector<int>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(ReplayBuffer.count, 6);
  EXPECT_GE(ReplayBuffer.capacity, kReplayReserve);
}

TEST_F(ReplayTest, PlaybackAndTakeOver) {
  const std::vector<ControlState> demo = {State(5, 0, 0), State(6, 0, 1), State(7, 0, 2), State(8, 0, 4)};
  // Rebuilds the demo each time, since a take-over cuts the buffer and sets the cursor to -1.
  auto load = [&] {
    ReplayBuffer.Destroy();
    for (const ControlState& s : demo) ReplayBuffer.Add(s);
    ReplayCursor = 0;
  };

  load();
  Hold({});
  for (const ControlState& s : demo) EXPECT_EQ(GetControlState(&input)->stickX, s.stickX);
  EXPECT_EQ(ReplayCursor, 4);
  EXPECT_EQ(GetControlState(&input)->stickX, 0) << "the recording ran out: back to recording";
  EXPECT_EQ(ReplayCursor, -1);
  EXPECT_EQ(ReplayBuffer.count, 5);

  load();
  Hold({Pause});
  EXPECT_EQ(GetControlState(&input)->stickX, 5) << "pause alone does not take over";
  EXPECT_EQ(ReplayCursor, 1);

  struct Case {
    std::initializer_list<int> held;
    int stickX;
    int buttons;
  };
  // Any live stick or button takes over, even Down, which leaves stickX and the buttons at 0.
  const Case takeOvers[] = {{{Right}, 127, 0}, {{Down}, 0, 0}, {{Special}, 0, ButtonSpecial}, {{Fire}, 0, ButtonFire}};
  for (const Case& c : takeOvers) {
    load();
    Hold({});
    // Plays state 0 and moves the cursor to 1. The take-over then drops states 1 to 3 and records
    // the live state at index 1, which makes the count 2.
    GetControlState(&input);
    Hold(c.held);
    const ControlState* s = GetControlState(&input);
    EXPECT_EQ(ReplayCursor, -1);
    ASSERT_EQ(ReplayBuffer.count, 2) << "the rest of the recording is cut";
    EXPECT_EQ(s, &ReplayBuffer[1]);
    EXPECT_EQ(s->stickX, c.stickX);
    EXPECT_EQ(s->buttons, c.buttons);
  }
}

TEST_F(ReplayTest, BufferStaysOffThePools) {
  Hold({Fire});
  ThePoolAllocator.Init();
  PoolsEnabled = 1;
  // Enough states to outgrow the first reserve or at least fill a large block while pools are on.
  // The flag must still be 1 afterwards, and class -1 means the block is not from a pool.
  for (int i = 0; i < 8000; ++i) GetControlState(&input);
  EXPECT_EQ(PoolsEnabled, 1);
  EXPECT_EQ(PoolClassOf(ReplayBuffer.data), -1);

  const Bytes bytes = DemoBytes(4, std::vector<ControlState>(9000, State(1, 1, 1)));
  i32 level = 0;
  EXPECT_TRUE(ReadDemoBytes(bytes, level));
  EXPECT_EQ(PoolsEnabled, 1);
  EXPECT_EQ(PoolClassOf(ReplayBuffer.data), -1);
  PoolsEnabled = 0;
  ReplayBuffer.Destroy();
  ThePoolAllocator.Init();
}

TEST(SyncSeed, MixesTheShipsInput) {
  struct Case {
    u32 seed;
    Vec2 stick;
    u32 fire;
    u32 bomb;
    u32 expected;
  };
  // The same share of full deflection that a recorded diagonal has on each axis.
  const f32 diagonal = 89.0f / 127.0f;
  const Case cases[] = {
      {0, Vec2(0, 0), 0, 0, 3751594632u},
      {0, Vec2(1, 0), 0, 0, 2540469235u},
      {0, Vec2(-1, 0), 0, 0, 667752733u},  // a negative product wraps
      {12345, Vec2(diagonal, -diagonal), 1, 1, 3426839551u},
  };
  for (const Case& c : cases) EXPECT_EQ(MixSyncSeed(c.seed, c.stick, c.fire, c.bomb), c.expected);
}

}  // namespace
