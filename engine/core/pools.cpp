/*
 * Hands out fixed-size blocks from one static array cut into a region per size class, and falls
 * back to the system heap while the pools are off. A request picks its class by size, and that
 * class's pool finds a free block through its bitmap. Freeing and resizing go by the pointer's
 * address instead, so blocks from both sources can be live at once, whatever the switch says now.
 * PoolAllocator::Init must run before the switch is turned on, since until then the pools have no
 * blocks.
 */
#include "engine/core/pools.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

u8 PoolsEnabled = 0;
u32 PoolRefusals = 0;
PoolAllocator ThePoolAllocator;

namespace {

constexpr u32 kAlign = 16;

constexpr u32 AlignUp(u32 v) { return (v + kAlign - 1) & ~(kAlign - 1); }

std::uintptr_t AlignUp(std::uintptr_t v) {
  return (v + kAlign - 1) & ~std::uintptr_t(kAlign - 1);
}

// Sized for 8-byte pointers: the object manager's ordered and pending lists
// (3000 pointers, 24000 bytes each) take the two blocks of the largest class,
// its eight group lists (1000 pointers) eight blocks of class 5. World
// objects grew with their pointers: the small ones (72 to 127 bytes) land in
// class 1, the rest in class 2, so both hold about two thousand.
struct PoolClass {
  u32 blockBytes;
  u32 regionBytes;
};
constexpr PoolClass kPoolClasses[PoolClassCount] = {
    {64, 32000},     // 499 blocks
    {128, 256000},   // 1998
    {256, 512000},   // 1999
    {512, 51200},    // 99
    {2048, 204800},  // 99
    {8192, 163880},  // 20
    {30000, 60020},  // 2
};

// Each region is rounded up so the next starts on a 16-byte boundary: 60020 bytes take 60032.
// Passing PoolClassCount gives the total size.
constexpr u32 RegionOffset(int cls) {
  u32 offset = 0;
  for (int i = 0; i < cls; ++i) offset += AlignUp(kPoolClasses[i].regionBytes);
  return offset;
}
constexpr u32 kStorageBytes = RegionOffset(PoolClassCount);

// One contiguous stretch, so a pointer maps to its pool by address.
alignas(kAlign) u8 PoolStorage[kStorageBytes];

int ClassForSize(u32 size) {
  for (int i = 0; i < PoolClassCount; ++i) {
    // Strictly larger: a request of 64 bytes goes to the 128-byte class, and one of 30000 fits
    // none.
    if (kPoolClasses[i].blockBytes > size) return i;
  }
  return -1;
}

}  // namespace

void BlockPool::Init(void* region, u32 requestedBlockSize, u32 regionBytes) {
  const std::uintptr_t raw = reinterpret_cast<std::uintptr_t>(region);
  const std::uintptr_t start = AlignUp(raw);
  const u32 lost = u32(start - raw);
  const u32 bytes = regionBytes > lost ? regionBytes - lost : 0;
  blockSize = AlignUp(requestedBlockSize < kAlign ? kAlign : requestedBlockSize);
  blockWords = blockSize / 4;
  // Counted as if the bitmap took no room, so it can cover a few blocks too many but not too few.
  // For class 0, 32000 / 64 = 500 blocks need 16 words, or 64 bytes, which leaves room for 499.
  bitWords = (bytes / blockSize + 31) / 32;
  const u32 bitBytes = AlignUp(bitWords * 4);
  blockCount = bytes > bitBytes ? (bytes - bitBytes) / blockSize : 0;
  freeBits = reinterpret_cast<u32*>(start);
  base = reinterpret_cast<u8*>(start) + bitBytes;
  used = 0;
  hint = 0;
  for (u32 w = 0; w < bitWords; ++w) {
    const u32 first = w * 32;
    const u32 real = blockCount > first ? blockCount - first : 0;
    // A full word is handled apart because shifting a u32 by 32 is undefined. The last word of
    // class 0 starts at block 480 and has 19 real blocks, so its mask is 0x7FFFF.
    freeBits[w] = real >= 32 ? 0xFFFFFFFFu : (1u << real) - 1u;
  }
}

void* BlockPool::TakeFromWord(u32 word) {
  // The lowest set bit is the lowest free block of the word. The word must not be 0, for which the
  // builtin is undefined; Alloc checks this first.
  const u32 bit = u32(__builtin_ctz(freeBits[word]));
  const u32 block = word * 32 + bit;
  SetBit(block, false);
  ++used;
  return base + std::size_t(block) * blockSize;
}

void BlockPool::SetBit(u32 block, bool free) {
  const u32 mask = 1u << (block % 32);
  if (free) {
    freeBits[block / 32] |= mask;
  } else {
    freeBits[block / 32] &= ~mask;
  }
}

void* BlockPool::Alloc() {
  for (u32 k = 0; k < bitWords; ++k) {
    u32 word = hint + k;
    // Wraps round once, so words below the hint are searched too before the pool counts as full.
    if (word >= bitWords) word -= bitWords;
    if (freeBits[word] != 0) {
      hint = word;
      return TakeFromWord(word);
    }
  }
  return nullptr;
}

bool BlockPool::Holds(const void* p) const {
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(base);
  // The base is null until Init, so a pool not yet set up holds nothing.
  return base != nullptr && a >= b && a < b + std::uintptr_t(blockCount) * blockSize;
}

void BlockPool::Free(void* block) {
  if (!Holds(block)) return;
  const std::uintptr_t offset =
      reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(base);
  // An address inside a block, not at its start, is ignored.
  if (offset % blockSize != 0) return;
  const u32 index = u32(offset / blockSize);
  const u32 word = index / 32;
  if (freeBits[word] & (1u << (index % 32))) return;  // freed twice
  SetBit(index, true);
  // Searches start low again once a whole word below the hint is free.
  if (word < hint && freeBits[word] == 0xFFFFFFFFu) hint = word;
  --used;
}

void PoolAllocator::Init() {
  for (int i = 0; i < PoolClassCount; ++i) {
    pools[i].Init(PoolStorage + RegionOffset(i), kPoolClasses[i].blockBytes,
                  kPoolClasses[i].regionBytes);
  }
}

int PoolClassOf(const void* p) {
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(PoolStorage);
  if (a < start || a >= start + kStorageBytes) return -1;
  for (int i = 0; i < PoolClassCount; ++i) {
    // Regions lie in class order, so the first one ending above the address holds it.
    if (a < start + RegionOffset(i + 1)) return i;
  }
  return -1;
}

void* PoolAlloc(u32 size) {
  // malloc(0) may return null, which callers would take for a failure; asking for 1 byte avoids
  // that.
  if (!PoolsEnabled) return std::malloc(size ? size : 1);
  const int cls = ClassForSize(size);
  void* block = cls < 0 ? nullptr : ThePoolAllocator.pools[cls].Alloc();
  if (block == nullptr) ++PoolRefusals;
  return block;
}

void PoolFree(void* p) {
  const int cls = PoolClassOf(p);
  if (cls < 0) {
    std::free(p);
  } else {
    ThePoolAllocator.pools[cls].Free(p);
  }
}

void* PoolRealloc(void* p, u32 size) {
  if (p == nullptr) return PoolAlloc(size);
  const int cls = PoolClassOf(p);
  // The size is kept above 0 because realloc with 0 may free the block.
  if (cls < 0) return std::realloc(p, size ? size : 1);
  // A pool block is moved by hand even while the pools are off: the heap's
  // realloc must never see it.
  const u32 blockBytes = ThePoolAllocator.pools[cls].blockSize;
  // Equality is enough here, unlike in PoolAlloc: a 128-byte block stays put for a request of 128.
  if (blockBytes >= size) return p;
  void* q = PoolAlloc(size);
  if (q == nullptr) return nullptr;
  // The new block is larger than the old one whichever source it came from, so copying the whole
  // old block fits.
  std::memcpy(q, p, blockBytes);
  PoolFree(p);
  return q;
}

u32 PoolClassBlockSize(int cls) {
  return cls >= 0 && cls < PoolClassCount ? kPoolClasses[cls].blockBytes : 0;
}

u32 PoolClassCapacity(int cls) {
  return cls >= 0 && cls < PoolClassCount ? ThePoolAllocator.pools[cls].blockCount : 0;
}

u32 PoolClassUsed(int cls) {
  return cls >= 0 && cls < PoolClassCount ? ThePoolAllocator.pools[cls].used : 0;
}

// One byte less than the largest block, because ClassForSize wants a block larger than the
// request.
u32 PoolLargestRequest() { return kPoolClasses[PoolClassCount - 1].blockBytes - 1; }

void* PoolObject::operator new(std::size_t size) noexcept {
  // A size beyond 32 bits would be cut down by the cast and yield a block too small.
  return size > 0xFFFFFFFFu ? nullptr : PoolAlloc(u32(size));
}

void* PoolObject::operator new[](std::size_t size) noexcept {
  return size > 0xFFFFFFFFu ? nullptr : PoolAlloc(u32(size));
}

void PoolObject::operator delete(void* p) noexcept { PoolFree(p); }

void PoolObject::operator delete[](void* p) noexcept { PoolFree(p); }
