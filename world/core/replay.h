#pragma once
#include "engine/core/archive.h"
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game.h"

class InputManager;

// The input of one update of a live player ship. The world is a fixed
// function of the start level and the sequence of these, which is all a
// demo file holds.
struct ControlState {
  i8 stickX;   // -127 .. 127, right positive; a diagonal is 89
  i8 stickY;   // -127 .. 127, down positive
  u8 buttons;  // ControlButton bits
  u8 spare;    // always 0
  u32 pause;   // 1 while Pause is held; recorded, never played back
};
static_assert(sizeof(ControlState) == 8, "ControlState is a plain 8-byte record");

enum ControlButton : u8 {
  ButtonFire = 1,
  ButtonSpecial = 2,
  ButtonThird = 4,
};

// Bounds of the recording and of what a demo file may ask for.
constexpr i32 kReplayReserve = 7500;       // two and a half minutes at 50 ticks
// A demo file is outside input. The fuzz build lowers the bound, so the
// fuzzer spends its time on the format rather than on big buffers.
#ifdef OMBRIN_FUZZ_MAX_DEMO_STATES
constexpr i32 kMaxDemoStates = OMBRIN_FUZZ_MAX_DEMO_STATES;
#else
constexpr i32 kMaxDemoStates = 1000000;
#endif
constexpr u32 kDemoMagic = 0x304C5052u;    // "RPL0"
constexpr u32 kDemoVersion = 1;
constexpr u32 kDemoEndMarker = 0x3021u;
constexpr int kSilentDemoSteps = 100;      // the fade-in runs before the player looks

// The state of the live actions of input (null: nothing held). AutoFire
// sets the fire bit only when autoFireNow is true.
ControlState LiveControlState(const InputManager* input, bool autoFireNow);

// One state per call of GetControlState since the buffer was last emptied.
// Its storage always comes from the system heap, never from the pools.
extern Array<ControlState> ReplayBuffer;
// -1 while recording; otherwise the index of the next state to play back.
extern i32 ReplayCursor;
// 0 or 1: the demo file the next load tries first.
extern i32 DemoFileIndex;

// Records the live state of input, or hands out the next state of a loaded
// demo. The pointer is valid until the next call. Called once per update
// of a live player ship, and by nothing else.
ControlState* GetControlState(const InputManager* input);
inline ControlState* GetControlState() {
  return GetControlState(TheGame != nullptr ? TheGame->input : nullptr);
}

// One tick of the ship's input mixed into Game::syncSeed. A stick pointing
// left or up gives a negative product, which must wrap the same way on
// every compiler.
u32 MixSyncSeed(u32 seed, Vec2 stick, u32 fire, u32 bomb);

// Packs bits into the bytes of an inner archive, least significant bit
// first, or unpacks them. The direction is the inner archive's. Every typed
// operation goes through Transfer, one byte as 8 bits.
class BitArchive : public Archive {
 public:
  explicit BitArchive(Archive* inner);
  // Pads a written stream to a whole byte.
  ~BitArchive();
  BitArchive(const BitArchive&) = delete;
  BitArchive& operator=(const BitArchive&) = delete;

  bool IsWriting() override { return direction; }
  // 1 <= n <= 8. A byte the inner archive cannot supply reads as 0 and
  // fails this archive.
  u32 ReadBits(u32 n);
  // n <= 8; bits above n are ignored.
  void WriteBits(u32 n, u32 bits);
  void Transfer(void* p, int count) override;

 protected:
  Archive* inner;  // not owned
  bool direction;  // true = writing
  u32 bitBuffer = 0;
  u32 bitCount = 0;
};

// Run-length codes the bytes passed through it: each run is its byte and a
// varint of its length - 1 in 2-bit groups. Runs span Transfer calls.
class RunLengthArchive : public BitArchive {
 public:
  // A varint of more groups than this is damage: the lengths a demo can
  // need take at most 11.
  static constexpr u32 kMaxRunGroups = 15;

  explicit RunLengthArchive(Archive* inner) : BitArchive(inner) {}
  // Emits the pending run; the BitArchive part then pads the last byte.
  ~RunLengthArchive();
  RunLengthArchive(const RunLengthArchive&) = delete;
  RunLengthArchive& operator=(const RunLengthArchive&) = delete;

  // Once this archive failed, reads yield 0 and read nothing more.
  void Transfer(void* p, int count) override;

 private:
  void EmitRun();
  void ReadRun();

  u8 runByte = 0;
  i32 runLength = 0;
};

// The buttons, stick x and stick y columns of count states, then the end
// marker. True when the marker matches.
bool SerializeReplayFrames(Archive& a, ControlState* frames, i32 count);

// A demo file through an open archive. Reading fills ReplayBuffer and
// startLevel (the level is decoded before the marker is checked, so a
// rejected file may still have changed it); a rejected file empties the
// buffer. Pools are off around the buffer work.
bool ReadDemo(Archive& a, i32& startLevel);
bool WriteDemo(Archive& a, i32 startLevel, const ControlState* frames, i32 count);
bool LoadDemoFile(const char* path, i32& startLevel);
// Through a temporary file; a failed write leaves no file behind.
bool SaveDemoFile(const char* path, i32 startLevel, const ControlState* frames, i32 count);

// The file part of the demo load: recording switched on and the buffer
// emptied, then up to two tries of "data/demo_%d.dat", DemoFileIndex moving
// on after each. True (ReplayCursor 0) when one loaded.
bool LoadNextDemo(i32& startLevel);
