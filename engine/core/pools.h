#pragma once
#include <cstddef>

#include "engine/core/types.h"

// Fixed-block memory pools in static storage. Until game creation switches
// them on, every request passes straight through to the system heap, so
// start-up data lives there. During play the world's objects and lists come
// from the pools and a full pool yields null: callers test for it before
// they construct anything.

// 0 at start; 1 once game creation has set the pools up. The replay code
// clears it around its own buffer work so that buffer stays on the heap.
extern u8 PoolsEnabled;

// Allocations refused so far: with the pools on, a full class or a request
// too large for any class; and a world already full of objects (counted by
// GameObject's new). A refusal drops an object and the random draws it
// would have made, so ordinary play must keep this at 0. Tests read it and
// set it back to 0.
extern u32 PoolRefusals;

// One pool of equal blocks over a region of its own. The free bits (1 = free,
// bit i of word i / 32 for block i) sit at the start of the region, the
// blocks follow, both on 16-byte boundaries.
struct BlockPool {
  u8* base;        // block 0
  u32 blockSize;   // bytes per block, a multiple of 16
  u32 blockWords;  // blockSize / 4
  u32* freeBits;
  u32 blockCount;  // real blocks; the bits of the last word past them stay 0
  u32 bitWords;
  u32 used;        // blocks handed out
  u32 hint;        // free-bit word where the next search starts

  // Any region works; its start is aligned up to 16 bytes and the block size
  // rounded up to a multiple of 16. All blocks free, used 0, hint 0.
  void Init(void* region, u32 blockSize, u32 regionBytes);
  // Null when every block is taken.
  void* Alloc();
  // A pointer that is not a block of this pool, or a block that is already
  // free, is ignored rather than corrupting the counts.
  void Free(void* block);
  void* TakeFromWord(u32 word);
  void SetBit(u32 block, bool free);
  bool Holds(const void* p) const;
};

constexpr int PoolClassCount = 7;

// The seven size classes; a request takes the first class whose block is
// larger than the request, and a full class yields null even when a larger
// one has room.
struct PoolAllocator {
  BlockPool pools[PoolClassCount];

  // Sets every pool up over its region, all blocks free. Calling it again
  // forgets every block handed out (tests use this to start clean).
  void Init();
};
extern PoolAllocator ThePoolAllocator;

// Pools off: malloc. Pools on: a block of the chosen class, or null when the
// class is full or size is at or above the largest block.
void* PoolAlloc(u32 size);
// Decided by address alone: a block of the pools goes back to its pool, any
// other pointer (null included) to the system heap, whether the pools are on
// or not.
void PoolFree(void* p);
// Pool blocks never shrink: a block whose class holds size is returned as it
// is. Otherwise a new block is taken and the old block's bytes copied; when
// none can be had the result is null and p stays valid and untouched.
// System-heap blocks stay on the system heap.
void* PoolRealloc(void* p, u32 size);

// The class table, for the tests and for callers bounding their sizes.
u32 PoolClassBlockSize(int cls);
u32 PoolClassCapacity(int cls);  // blocks, valid after PoolAllocator::Init
u32 PoolClassUsed(int cls);
int PoolClassOf(const void* p);  // -1 for a pointer outside the pools
u32 PoolLargestRequest();        // largest size any class takes

// Base of every class whose instances come from the pools. The global
// operator new stays the system's (the libraries in the process use it);
// deriving from this routes new and delete of the class through the pools.
// These forms cannot throw, so a null block skips the constructor and the
// new-expression yields null.
struct PoolObject {
  static void* operator new(std::size_t size) noexcept;
  static void* operator new[](std::size_t size) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete[](void* p) noexcept;
  // Placement forms, hidden otherwise by the ones above; objects rebuilt in
  // the storage of another use them.
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void operator delete(void*, void*) noexcept {}
};

// Sets PoolsEnabled for a scope and restores the previous value after it.
class ScopedPoolsEnabled {
 public:
  explicit ScopedPoolsEnabled(u8 on) : saved_(PoolsEnabled) { PoolsEnabled = on; }
  ~ScopedPoolsEnabled() { PoolsEnabled = saved_; }
  ScopedPoolsEnabled(const ScopedPoolsEnabled&) = delete;
  ScopedPoolsEnabled& operator=(const ScopedPoolsEnabled&) = delete;

 private:
  u8 saved_;
};
