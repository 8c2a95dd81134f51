// Any bytes as a demo file: the reader accepts or rejects them without
// touching memory it does not own, and what it accepts survives a round trip.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/pools.h"
#include "world/core/replay.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Reads one demo from bytes; null stream when the bytes cannot be opened.
bool ReadFromBytes(const void* data, size_t size, i32& level, bool& opened) {
  std::FILE* f = size == 0 ? std::tmpfile() : fmemopen(const_cast<void*>(data), size, "rb");
  opened = f != nullptr;
  if (f == nullptr) return false;
  FileArchive a(f, false);
  return ReadDemo(a, level);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool poolsReady = (ThePoolAllocator.Init(), true);
  (void)poolsReady;
  // The reader must keep the buffer off the pools and leave them as it found them.
  PoolsEnabled = 1;
  i32 level = 0;
  bool opened = false;
  const bool ok = ReadFromBytes(data, size, level, opened);
  Require(PoolsEnabled == 1);
  PoolsEnabled = 0;
  if (!opened) return 0;
  if (!ok) {
    Require(ReplayBuffer.count == 0);
    return 0;
  }
  Require(ReplayBuffer.count > 0 && ReplayBuffer.count <= kMaxDemoStates);
  const std::vector<ControlState> states(ReplayBuffer.begin(), ReplayBuffer.end());

  char* buffer = nullptr;
  size_t length = 0;
  std::FILE* out = open_memstream(&buffer, &length);
  Require(out != nullptr);
  {
    FileArchive a(out, true);
    Require(WriteDemo(a, level, states.data(), i32(states.size())));
  }
  i32 again = 0;
  bool reopened = false;
  Require(ReadFromBytes(buffer, length, again, reopened) && reopened);
  std::free(buffer);
  Require(again == level);
  Require(ReplayBuffer.count == i32(states.size()));
  Require(std::memcmp(ReplayBuffer.data, states.data(), states.size() * sizeof(ControlState)) == 0);
  ReplayBuffer.Destroy();
  return 0;
}
