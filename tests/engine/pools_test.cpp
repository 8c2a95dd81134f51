#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/array.h"
#include "engine/core/pools.h"
#include "tests/support/pools_on.h"

namespace {

// Every test starts with fresh pools switched on and leaves them off.
class PoolsTest : public PoolsOnTest {
 protected:
  // Takes every free block of a class; returns how many.
  static u32 Exhaust(int cls, void** held) {
    u32 n = 0;
    while (void* p = PoolAlloc(PoolClassBlockSize(cls) - 1)) held[n++] = p;
    return n;
  }
};

bool Aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

TEST_F(PoolsTest, ClassTableFitsSixtyFourBitObjectsAndLists) {
  struct Class {
    u32 blockBytes;
    u32 blocks;
  };
  const Class expected[PoolClassCount] = {
      {64, 499}, {128, 1998}, {256, 1999}, {512, 99}, {2048, 99}, {8192, 20}, {30000, 2},
  };
  for (int i = 0; i < PoolClassCount; ++i) {
    EXPECT_EQ(PoolClassBlockSize(i), expected[i].blockBytes) << "class " << i;
    EXPECT_EQ(PoolClassCapacity(i), expected[i].blocks) << "class " << i;
    EXPECT_EQ(PoolClassBlockSize(i) % 16, 0u);
    void* p = PoolAlloc(PoolClassBlockSize(i) - 1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Aligned16(p)) << "class " << i;
    EXPECT_EQ(PoolClassOf(p), i);
    PoolFree(p);
  }
  EXPECT_EQ(PoolLargestRequest(), 29999u);

  // The object manager's lists: ordered and pending lists of 3000 pointers
  // take the two largest blocks, the eight group lists of 1000 fit beside.
  Array<void*> ordered, pending, third;
  Array<void*> groups[8];
  EXPECT_TRUE(ordered.Reserve(3000));
  EXPECT_TRUE(pending.Reserve(3000));
  EXPECT_EQ(PoolClassOf(ordered.data), PoolClassCount - 1);
  EXPECT_FALSE(third.Reserve(3000));
  for (Array<void*>& g : groups) EXPECT_TRUE(g.Reserve(1000));
  EXPECT_EQ(PoolClassOf(groups[0].data), PoolClassCount - 2);
}

TEST_F(PoolsTest, RequestTakesFirstClassWithLargerBlock) {
  struct Case {
    u32 size;
    int cls;  // -1: no block
  };
  Case cases[2 * PoolClassCount + 2];
  int n = 0;
  cases[n++] = {0, 0};
  for (int i = 0; i < PoolClassCount; ++i) {
    cases[n++] = {PoolClassBlockSize(i) - 1, i};
    cases[n++] = {PoolClassBlockSize(i), i + 1 < PoolClassCount ? i + 1 : -1};
  }
  cases[n++] = {0xFFFFFFFFu, -1};
  for (int k = 0; k < n; ++k) {
    void* p = PoolAlloc(cases[k].size);
    if (cases[k].cls < 0) {
      EXPECT_EQ(p, nullptr) << "size " << cases[k].size;
    } else {
      EXPECT_EQ(PoolClassOf(p), cases[k].cls) << "size " << cases[k].size;
    }
    PoolFree(p);
  }
  for (int i = 0; i < PoolClassCount; ++i) EXPECT_EQ(PoolClassUsed(i), 0u);
}

TEST_F(PoolsTest, FullClassYieldsNullWithoutFallThrough) {
  static void* held[1024];
  const u32 n = PoolClassCapacity(0);
  for (u32 i = 0; i < n; ++i) {
    held[i] = PoolAlloc(20);
    ASSERT_NE(held[i], nullptr) << i;
  }
  EXPECT_EQ(PoolAlloc(20), nullptr);
  EXPECT_EQ(PoolClassUsed(1), 0u);  // class 1 had room and was not used

  PoolFree(held[n / 2]);
  EXPECT_EQ(PoolAlloc(20), held[n / 2]);
  EXPECT_EQ(PoolAlloc(20), nullptr);
  for (u32 i = 0; i < n; ++i) PoolFree(held[i]);
  EXPECT_EQ(PoolClassUsed(0), 0u);
}

struct Small : PoolObject {
  static int constructed;
  i32 value[4];
  Small() : value{7, 7, 7, 7} { ++constructed; }
};
int Small::constructed = 0;

TEST_F(PoolsTest, PoolObjectSkipsConstructorWhenClassIsFull) {
  static Small* held[1024];
  Small::constructed = 0;
  const u32 n = PoolClassCapacity(0);
  for (u32 i = 0; i < n; ++i) {
    held[i] = new Small;
    ASSERT_NE(held[i], nullptr);
    ASSERT_EQ(PoolClassOf(held[i]), 0);
  }
  EXPECT_EQ(new Small, nullptr);
  EXPECT_EQ(Small::constructed, int(n));

  delete held[3];
  Small* again = new Small;
  EXPECT_EQ(again, held[3]);
  for (u32 i = 0; i < n; ++i) delete held[i];
  EXPECT_EQ(PoolClassUsed(0), 0u);

  // Off, the same class goes to the system heap.
  PoolsEnabled = 0;
  Small* heap = new Small;
  EXPECT_EQ(PoolClassOf(heap), -1);
  delete heap;
}

TEST_F(PoolsTest, EveryRefusalIsCountedAndNothingElse) {
  static void* held[1024];
  PoolRefusals = 0;
  for (int i = 0; i < PoolClassCount; ++i) PoolFree(PoolAlloc(PoolClassBlockSize(i) - 1));
  {
    // The system heap serves any size and never counts.
    ScopedPoolsEnabled off(0);
    void* big = PoolAlloc(PoolLargestRequest() + 1);
    EXPECT_NE(big, nullptr);
    PoolFree(big);
  }
  EXPECT_EQ(PoolRefusals, 0u);

  EXPECT_EQ(PoolAlloc(PoolLargestRequest() + 1), nullptr);  // too large for any class
  EXPECT_EQ(PoolRefusals, 1u);

  const u32 n = Exhaust(0, held);
  EXPECT_EQ(PoolRefusals, 2u) << "the request that found the class full";
  EXPECT_EQ(new Small, nullptr);
  EXPECT_EQ(PoolRefusals, 3u);

  // A block that cannot grow stays as it was, and the refusal counts.
  void* grown = PoolRealloc(held[0], PoolLargestRequest() + 1);
  EXPECT_EQ(grown, nullptr);
  EXPECT_EQ(PoolClassOf(held[0]), 0);
  EXPECT_EQ(PoolRefusals, 4u);

  PoolRefusals = 0;
  PoolFree(held[1]);
  EXPECT_EQ(PoolAlloc(20), held[1]);
  EXPECT_EQ(PoolRefusals, 0u) << "a reset count starts again from 0";
  for (u32 i = 0; i < n; ++i) PoolFree(held[i]);
}

TEST_F(PoolsTest, DeletingNullDoesNothing) {
  for (u8 on : {u8(0), u8(1)}) {
    PoolsEnabled = on;
    PoolFree(nullptr);
    Small* none = nullptr;
    delete none;
  }
  for (int i = 0; i < PoolClassCount; ++i) EXPECT_EQ(PoolClassUsed(i), 0u);
}

TEST(BlockPool, HintMovesDownOnlyToAWordThatBecameWhollyFree) {
  struct Case {
    u32 firstBlock;
    u32 freed;
    u32 hint;
    u32 nextBlock;  // what the next Alloc hands out
  };
  const Case cases[] = {
      {0, 31, 2, 65},  // word 0 not yet wholly free
      {0, 32, 0, 0},   // word 0 wholly free, below the hint
      {40, 1, 2, 65},  // one block of a used word below the hint
      {64, 1, 2, 64},  // the hint's own word
  };
  // Three free-bit words (96 blocks) on a region of the test's own.
  alignas(16) static u8 region[16 + 96 * 64];
  for (const Case& c : cases) {
    BlockPool pool;
    pool.Init(region, 64, sizeof(region));
    ASSERT_EQ(pool.bitWords, 3u);
    ASSERT_EQ(pool.blockCount, 96u);
    for (u32 i = 0; i < 65; ++i) pool.Alloc();
    ASSERT_EQ(pool.hint, 2u);  // words 0 and 1 are full

    for (u32 i = 0; i < c.freed; ++i) pool.Free(pool.base + (c.firstBlock + i) * 64);
    EXPECT_EQ(pool.hint, c.hint) << "freed " << c.freed << " from " << c.firstBlock;
    EXPECT_EQ(pool.used, 65 - c.freed);
    EXPECT_EQ(pool.Alloc(), pool.base + c.nextBlock * 64) << "freed " << c.freed << " from " << c.firstBlock;
  }
}

TEST(BlockPool, FreeIgnoresForeignAndDoubleFrees) {
  alignas(16) static u8 region[16 + 32 * 64];
  BlockPool pool;
  pool.Init(region, 64, sizeof(region));
  u8* a = static_cast<u8*>(pool.Alloc());
  pool.Alloc();
  pool.Free(a);
  pool.Free(a);
  pool.Free(a + 8);
  pool.Free(region);  // the free bits, not a block
  EXPECT_EQ(pool.used, 1u);
  EXPECT_EQ(pool.Alloc(), a);
  EXPECT_EQ(pool.used, 2u);
}

TEST(BlockPool, LayoutKeepsBitsFirstAndBlocksAligned) {
  struct Case {
    u32 offset;  // from a 16-byte boundary
    u32 blockSize;
    u32 regionBytes;
    u32 blockSizeOut;
    u32 bitWords;
    u32 blocks;
  };
  const Case cases[] = {
      {0, 64, 40000, 64, 20, 623},  // the sound voices' pool
      {4, 64, 40000, 64, 20, 623},  // unaligned region start
      {0, 20, 100, 32, 1, 2},       // block size rounded up
      {0, 64, 60, 64, 0, 0},        // too small for one block
  };
  alignas(16) static u8 region[40016];
  for (const Case& c : cases) {
    BlockPool pool;
    pool.Init(region + c.offset, c.blockSize, c.regionBytes);
    EXPECT_EQ(pool.blockSize, c.blockSizeOut);
    EXPECT_EQ(pool.bitWords, c.bitWords);
    EXPECT_EQ(pool.blockCount, c.blocks);
    EXPECT_TRUE(Aligned16(pool.freeBits));
    EXPECT_TRUE(Aligned16(pool.base));
    EXPECT_GE(static_cast<void*>(pool.base), static_cast<void*>(pool.freeBits + pool.bitWords));
    // Every real block once, inside the region, then nothing.
    u8* last = nullptr;
    for (u32 i = 0; i < c.blocks; ++i) {
      u8* p = static_cast<u8*>(pool.Alloc());
      ASSERT_NE(p, nullptr);
      EXPECT_GT(p, last);
      last = p;
    }
    EXPECT_EQ(pool.Alloc(), nullptr);
    if (last != nullptr) {
      EXPECT_LE(last + pool.blockSize, region + c.offset + c.regionBytes);
    }
  }
}

TEST_F(PoolsTest, ReallocStaysInClassOrCopiesAndFrees) {
  u8* p = static_cast<u8*>(PoolAlloc(40));
  ASSERT_EQ(PoolClassOf(p), 0);
  for (int i = 0; i < 40; ++i) p[i] = u8(i + 1);

  EXPECT_EQ(PoolRealloc(p, 60), p);
  EXPECT_EQ(PoolRealloc(p, PoolClassBlockSize(0)), p);  // blocks never shrink or move in class

  // Next class full: null, and the old block is untouched and still owned.
  static void* held[4096];
  const u32 n = Exhaust(1, held);
  EXPECT_EQ(PoolRealloc(p, 100), nullptr);
  EXPECT_EQ(PoolClassUsed(0), 1u);
  PoolFree(held[0]);

  u8* q = static_cast<u8*>(PoolRealloc(p, 100));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(PoolClassOf(q), 1);
  EXPECT_EQ(PoolClassUsed(0), 0u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(q[i], u8(i + 1));
  PoolFree(q);
  for (u32 i = 1; i < n; ++i) PoolFree(held[i]);

  u8* fresh = static_cast<u8*>(PoolRealloc(nullptr, 10));
  EXPECT_EQ(PoolClassOf(fresh), 0);
  PoolFree(fresh);
  EXPECT_EQ(PoolRealloc(nullptr, PoolLargestRequest() + 1), nullptr);
}

TEST_F(PoolsTest, PoolBlockGrownWhilePoolsAreOffMovesToTheHeap) {
  u8* p = static_cast<u8*>(PoolAlloc(40));
  std::memset(p, 0x5A, 40);
  PoolsEnabled = 0;
  u8* q = static_cast<u8*>(PoolRealloc(p, 1000));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(PoolClassOf(q), -1);
  EXPECT_EQ(PoolClassUsed(0), 0u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(q[i], 0x5A);
  PoolFree(q);
}

TEST_F(PoolsTest, HeapBlocksFromBeforeThePoolsStayOnTheHeap) {
  PoolsEnabled = 0;
  void* raw = PoolAlloc(100);
  Array<i32> list;
  for (i32 i = 0; i < 10; ++i) list.Add(i * 3);
  ASSERT_EQ(PoolClassOf(raw), -1);
  ASSERT_EQ(PoolClassOf(list.data), -1);

  PoolsEnabled = 1;
  PoolFree(raw);  // to the heap: the leak checker sees it freed
  const i32 n = i32(PoolLargestRequest() / sizeof(i32)) + 100;  // past the largest block
  for (i32 i = 10; i < n; ++i) ASSERT_TRUE(list.Add(i * 3));
  EXPECT_EQ(PoolClassOf(list.data), -1);
  for (i32 i = 0; i < n; ++i) ASSERT_EQ(list[i], i * 3);
  list.Destroy();
  for (int i = 0; i < PoolClassCount; ++i) EXPECT_EQ(PoolClassUsed(i), 0u);
}

}  // namespace
