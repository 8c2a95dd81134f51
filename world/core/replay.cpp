/*
 * Supplies the ship's control state for each tick, either played back from ReplayBuffer at
 * ReplayCursor or taken live and appended to the same buffer, so the buffer always ends up holding
 * what was actually used. Live input during playback cuts off the rest of the recording and
 * continues from there. Demo files hold a plain header followed by the start level and the states,
 * which pass through RunLengthArchive into BitArchive and on to the underlying archive. Reading
 * and writing share one routine for the states, so both directions keep the same layout.
 */
#include "world/core/replay.h"

#include <cstdio>

#include "engine/core/file_util.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/input/input_manager.h"

Array<ControlState> ReplayBuffer;
// Index of the next state to play; -1 while live input is being recorded.
i32 ReplayCursor = -1;
i32 DemoFileIndex = 0;

namespace {

u8 Held(const InputManager* input, int action) { return input != nullptr && input->IsActionHeld(action) ? 1 : 0; }

// Truncation toward zero, as the recorded demos expect.
i8 StickByte(f32 axis) { return static_cast<i8>(static_cast<i32>(static_cast<double>(axis) * 127.0)); }

}  // namespace

ControlState LiveControlState(const InputManager* input, bool autoFireNow) {
  Vec2 stick(f32(Held(input, Right)) - f32(Held(input, Left)), f32(Held(input, Down)) - f32(Held(input, Up)));
  // Gives diagonals the length of a straight push: right and down together become 0.707 each,
  // stored as 89, while right alone stores 127. The test also keeps a zero stick, from no keys or
  // opposite ones, away from the division by its length.
  if (stick.LengthSquared() > 0.25f) stick.Normalize();
  ControlState s{};
  s.stickX = StickByte(stick.x);
  s.stickY = StickByte(stick.y);
  s.buttons = u8(Held(input, Fire) | (Held(input, Special) << 1) | (Held(input, Button3) << 2));
  if (autoFireNow && Held(input, AutoFire)) s.buttons |= ButtonFire;
  s.spare = 0;
  s.pause = Held(input, Pause);
  return s;
}

// The result points into ReplayBuffer, whose storage a later append may move, so use it before the
// next call.
ControlState* GetControlState(const InputManager* input) {
  const i32 n = ReplayBuffer.count;
  // Auto-fire presses fire on every other state, and the recording keeps it.
  const ControlState live = LiveControlState(input, (n & 1) != 0);

  // The buffer outgrows the largest pool block within seconds.
  ScopedPoolsEnabled heap(0);
  if (n <= kReplayReserve && ReplayBuffer.capacity < kReplayReserve) {
    const i32 grown = ReplayBuffer.capacity + ReplayBuffer.capacity / 2;
    ReplayBuffer.SetCapacity(grown > kReplayReserve ? grown : kReplayReserve);
  }
  // After the last state has been played the cursor equals the count; recording then resumes by
  // appending.
  if (ReplayCursor >= n || ReplayCursor < -1) ReplayCursor = -1;
  // The pause word does not take over: only Game::Tick's check cuts on it.
  if (ReplayCursor >= 0 && (live.stickX != 0 || live.stickY != 0 || live.buttons != 0)) {
    // With the cursor at 100 of 500 states, the last 400 go and the live state becomes number 100.
    ReplayBuffer.RemoveAt(ReplayCursor, n - ReplayCursor);
    ReplayCursor = -1;
  }
  if (ReplayCursor >= 0) return &ReplayBuffer[ReplayCursor++];

  if (ReplayBuffer.Add(live)) return &ReplayBuffer[ReplayBuffer.count - 1];
  // Out of memory: the ship still gets this tick's input, unrecorded.
  static ControlState unrecorded;
  unrecorded = live;
  return &unrecorded;
}

u32 MixSyncSeed(u32 seed, Vec2 stick, u32 fire, u32 bomb) {
  const u32 values[4] = {
      DoubleToU32(65531.0 * static_cast<double>(stick.x)),
      DoubleToU32(65531.0 * static_cast<double>(stick.y)),
      fire != 0 ? 1u : 0u,
      bomb != 0 ? 1u : 0u,
  };
  for (u32 v : values) seed = (seed + v) * 23235u + 235181u;
  return seed;
}

BitArchive::BitArchive(Archive* in) : inner(in), direction(in != nullptr && in->IsWriting()) {
  if (inner == nullptr || !inner->IsGood()) MarkFailed();
}

BitArchive::~BitArchive() {
  // Pads the last partial byte with zero bits: 3 bits pending take 5 more, which makes WriteBits
  // put the byte out.
  if (direction && bitCount != 0) WriteBits(8 - bitCount, 0);
}

// Takes bits lowest first. One byte at most is fetched per call, so n must not exceed 8.
u32 BitArchive::ReadBits(u32 n) {
  if (bitCount < n) {
    u8 b = 0;
    if (!failed) {
      inner->Serialize1(b);
      // Past the end of the data: zero bits, and the reader learns of it.
      if (!inner->IsGood()) {
        b = 0;
        MarkFailed();
      }
    }
    bitBuffer |= u32(b) << bitCount;
    bitCount += 8;
  }
  const u32 result = bitBuffer & ((1u << n) - 1u);
  bitBuffer >>= n;
  bitCount -= n;
  return result;
}

// Fills each byte from its low bit up, mirroring ReadBits. At most one byte leaves per call; with
// n up to 8, no more than 7 bits stay pending.
void BitArchive::WriteBits(u32 n, u32 bits) {
  bitBuffer |= (bits & ((1u << n) - 1u)) << bitCount;
  bitCount += n;
  if (bitCount >= 8) {
    bitCount -= 8;
    u8 b = u8(bitBuffer);
    if (inner != nullptr) {
      inner->Serialize1(b);
      if (!inner->IsGood()) MarkFailed();
    }
    bitBuffer >>= 8;
  }
}

void BitArchive::Transfer(void* p, int count) {
  u8* bytes = static_cast<u8*>(p);
  for (int i = 0; i < count; ++i) {
    if (direction) {
      WriteBits(8, bytes[i]);
    } else {
      bytes[i] = u8(ReadBits(8));
    }
  }
}

RunLengthArchive::~RunLengthArchive() {
  // A run is otherwise emitted only when a different byte arrives, so the last one has to go out
  // here.
  if (direction && runLength != 0) EmitRun();
}

// Writes the byte, then length - 1 in 2-bit groups, lowest first, each preceded by a 1 bit; a 0
// bit ends the list. A run of 7 stores 6 as groups 2 and 1, 15 bits in all; a single byte costs 9.
void RunLengthArchive::EmitRun() {
  WriteBits(8, runByte);
  u32 v = u32(runLength - 1);
  while (v != 0) {
    WriteBits(1, 1);
    WriteBits(2, v & 3u);
    v >>= 2;
  }
  WriteBits(1, 0);
}

void RunLengthArchive::ReadRun() {
  runByte = u8(ReadBits(8));
  u32 v = 0;
  u32 groups = 0;
  while (ReadBits(1) != 0) {
    // A damaged stream must not shift past the word or wrap the length.
    if (groups == kMaxRunGroups) {
      MarkFailed();
      return;
    }
    v |= ReadBits(2) << (2 * groups);
    ++groups;
  }
  runLength = i32(v) + 1;
}

// The current run survives between calls, so equal bytes from separate transfers share one run.
void RunLengthArchive::Transfer(void* p, int count) {
  u8* bytes = static_cast<u8*>(p);
  for (int i = 0; i < count; ++i) {
    if (direction) {
      const u8 b = bytes[i];
      if (b == runByte) {
        ++runLength;
        continue;
      }
      // The length is zero only before the first byte, when there is no run to emit.
      if (runLength != 0) EmitRun();
      runByte = b;
      runLength = 1;
      continue;
    }
    if (!failed && runLength == 0) ReadRun();
    if (failed) {
      bytes[i] = 0;
      continue;
    }
    bytes[i] = runByte;
    --runLength;
  }
}

// Storing one field at a time puts a held button or stick direction in consecutive bytes, which
// makes long runs. Only these three fields are stored. The end marker shows whether a reader is
// still in step with the data.
bool SerializeReplayFrames(Archive& a, ControlState* frames, i32 count) {
  for (i32 i = 0; i < count; ++i) a.Serialize1(frames[i].buttons);
  for (i32 i = 0; i < count; ++i) a.Serialize1(frames[i].stickX);
  for (i32 i = 0; i < count; ++i) a.Serialize1(frames[i].stickY);
  return a.Value(kDemoEndMarker) == kDemoEndMarker;
}

// On failure the buffer is left empty, but startLevel may already have been overwritten.
bool ReadDemo(Archive& a, i32& startLevel) {
  ScopedPoolsEnabled heap(0);
  ReplayBuffer.Clear();
  if (a.IsWriting() || !a.IsGood()) return false;
  bool ok = a.Value(kDemoMagic) == kDemoMagic && a.Value(kDemoVersion) == kDemoVersion;
  i32 n = 0;
  if (ok) a.Serialize4(n);
  // The count is checked before it sizes anything.
  ok = ok && a.IsGood() && n > 0 && n <= kMaxDemoStates;
  ok = ok && ReplayBuffer.Resize(n) && ReplayBuffer.data != nullptr;
  if (ok) {
    BitArchive bits(&a);
    RunLengthArchive runs(&bits);
    runs.Transfer(&startLevel, 4);
    // A run with too many length groups marks only the run archive as failed, so checking the
    // outer archive alone would miss it.
    ok = SerializeReplayFrames(runs, ReplayBuffer.data, n) && runs.IsGood();
  }
  ok = ok && a.IsGood();
  if (!ok) ReplayBuffer.Destroy();
  return ok;
}

bool WriteDemo(Archive& a, i32 startLevel, const ControlState* frames, i32 count) {
  if (!a.IsWriting() || frames == nullptr || count <= 0 || count > kMaxDemoStates) return false;
  a.Value(kDemoMagic);
  a.Value(kDemoVersion);
  i32 n = count;
  a.Serialize4(n);
  {
    // Destruction runs in reverse: the run archive must flush its last run while the bit archive
    // beneath it still exists.
    BitArchive bits(&a);
    RunLengthArchive runs(&bits);
    runs.Transfer(&startLevel, 4);
    // Writing only reads the frames.
    SerializeReplayFrames(runs, const_cast<ControlState*>(frames), count);
  }  // the pending run and the padding reach the archive here
  return a.IsGood();
}

bool LoadDemoFile(const char* path, i32& startLevel) {
  FileArchive a(path, "rb");
  if (!a.IsOpen()) return false;
  return ReadDemo(a, startLevel);
}

bool SaveDemoFile(const char* path, i32 startLevel, const ControlState* frames, i32 count) {
  TempFileWriter writer(path);
  std::FILE* stream = writer.Open("wb");
  if (stream == nullptr) return false;
  FileArchive a(stream, true);
  const bool ok = WriteDemo(a, startLevel, frames, count);
  return writer.Commit(a.Release(), ok);
}

// Alternates between demo_0 and demo_1. The index advances even when a load fails, so the second
// attempt tries the other file. If both fail, the buffer is empty and the cursor stays at -1,
// which means live input.
bool LoadNextDemo(i32& startLevel) {
  ReplayCursor = -1;
  {
    ScopedPoolsEnabled heap(0);
    ReplayBuffer.Clear();
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (DemoFileIndex < 0 || DemoFileIndex > 1) DemoFileIndex = 0;
    char path[32];
    std::snprintf(path, sizeof path, "data/demo_%d.dat", int(DemoFileIndex));
    const bool loaded = LoadDemoFile(path, startLevel);
    ++DemoFileIndex;
    if (loaded) {
      ReplayCursor = 0;
      return true;
    }
  }
  return false;
}
