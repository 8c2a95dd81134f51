/*
 * Drives the growable array, the string built like it, the pool allocator beneath them and the
 * sorts of objects and high scores with fixed tables of inputs and expected results. Template
 * helpers run the same steps for several element types: plain integers, a type that counts its
 * live instances, and one that stands for a reference holder. The live count and the pool counters
 * are global, so each helper must destroy its arrays and give back its blocks before the caller
 * checks that they are back at zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <initializer_list>

#include "engine/core/array.h"
#include "engine/core/object_sort.h"
#include "engine/core/pools.h"
#include "tests/support/pools_on.h"

namespace {

// Not trivially copyable, so its arrays take the element-wise paths; counts
// the live instances and marks destroyed ones, so a read of a destroyed
// element or a missed destructor shows.
struct Tracked {
  // One count for all instances, so sources, temporaries and array elements all show in it.
  static int live;
  i32 value;
  Tracked() : value(0) { ++live; }
  Tracked(i32 v) : value(v) { ++live; }
  Tracked(const Tracked& o) : value(o.value) { ++live; }
  // Leaves the count alone: both sides are already alive.
  Tracked& operator=(const Tracked& o) {
    value = o.value;
    return *this;
  }
  // The write goes through volatile because a plain store to an object about to die may be
  // optimized away, and then a stale read would still see the old value.
  ~Tracked() {
    *static_cast<volatile i32*>(&value) = -999;
    --live;
  }
  bool operator==(const Tracked& o) const { return value == o.value; }
};
int Tracked::live = 0;

// Stands for an element holding a reference: grows by doubling.
struct Linked {
  i32 value = 0;
  bool operator==(const Linked& o) const { return value == o.value; }
};

}  // namespace

// A specialization must come before the first use of Array<Linked> and outside the unnamed
// namespace, which is why that namespace closes and opens again around it.
template <>
struct IsWeakRefHolding<Linked> : std::true_type {};

namespace {

// These overloads let the templates compare an element of whichever type with a plain integer.
i32 ValueOf(i32 v) { return v; }
i32 ValueOf(const Tracked& t) { return t.value; }
i32 ValueOf(const Linked& l) { return l.value; }

// Appends to what the array already holds, which CheckCapacities uses to add one element at a
// time. A failed ASSERT leaves only this function, not the test that called it.
template <typename T>
void Fill(Array<T>& a, std::initializer_list<i32> values) {
  for (i32 v : values) {
    T x;
    x = T(v);
    ASSERT_TRUE(a.Add(x));
  }
}
// Linked has no constructor from an integer, so it is built with braces here.
template <>
void Fill(Array<Linked>& a, std::initializer_list<i32> values) {
  for (i32 v : values) ASSERT_TRUE(a.Add(Linked{v}));
}

// Compares the count first, so the loop reads no element past it, and an expected empty list never
// touches the data pointer. The message names the first index that differs.
template <typename T>
::testing::AssertionResult Holds(const Array<T>& a, std::initializer_list<i32> values) {
  if (a.count != i32(values.size())) {
    return ::testing::AssertionFailure() << "count " << a.count << ", expected " << values.size();
  }
  i32 i = 0;
  for (i32 v : values) {
    if (ValueOf(a.data[i]) != v) {
      return ::testing::AssertionFailure() << "at " << i << ": " << ValueOf(a.data[i]) << ", expected " << v;
    }
    ++i;
  }
  return ::testing::AssertionSuccess();
}

using PoolsOn = PoolsOnTest;

// One Splice call on {0, 1, 2, 3, 4} and the whole array it must leave.
struct SpliceCase {
  i32 at;
  i32 removeCount;
  std::initializer_list<i32> source;  // empty with insertCount > 0: defaults
  i32 insertCount;
  std::initializer_list<i32> expected;
};

// The rows differ in where the tail goes. Replacing one element at 1 by three moves 2, 3, 4 from
// index 2 to 4..6: index 4 holds a live element, 5 and 6 do not, and element-wise code must treat
// the two kinds of slot differently. Inserting six at 0 sends the tail to 6..10, where nothing
// lived.
const SpliceCase kSpliceCases[] = {
    {2, 0, {7, 8}, 2, {0, 1, 7, 8, 2, 3, 4}},        // insert in the middle
    {1, 2, {}, 0, {0, 3, 4}},                        // remove in the middle
    {1, 3, {7}, 1, {0, 7, 4}},                       // replace by fewer
    {1, 1, {7, 8, 9}, 3, {0, 7, 8, 9, 2, 3, 4}},     // replace by more
    {0, 0, {7, 8, 9, 6, 5, 4}, 6, {7, 8, 9, 6, 5, 4, 0, 1, 2, 3, 4}},  // tail lands past the old count
    {5, 0, {7}, 1, {0, 1, 2, 3, 4, 7}},              // append
    {4, 1, {7}, 1, {0, 1, 2, 3, 7}},                 // replace the last
    {0, 5, {}, 0, {}},                               // remove all
    {0, 0, {}, 2, {0, 0, 0, 1, 2, 3, 4}},            // default elements
    {3, 2, {}, 1, {0, 1, 2, 0}},
};

template <typename T>
void CheckSpliceCases() {
  for (i32 roomy = 0; roomy < 2; ++roomy) {  // with growth, then with spare room
    for (const SpliceCase& c : kSpliceCases) {
      // Starts each case at zero, so a miscount in one does not spoil the next.
      Tracked::live = 0;
      {
        Array<T> a;
        // Room for 5 is full after Fill, so a longer result must grow. The longest result has 11
        // elements, so 32 never has to.
        a.SetCapacity(roomy ? 32 : 5);
        Fill(a, {0, 1, 2, 3, 4});
        T source[8];
        i32 n = 0;
        for (i32 v : c.source) source[n++] = T(v);
        // A null source with a positive insertCount asks for default elements.
        ASSERT_TRUE(a.Splice(c.at, c.removeCount, n ? source : nullptr, c.insertCount));
        EXPECT_TRUE(Holds(a, c.expected)) << "at " << c.at << " remove " << c.removeCount << " roomy " << roomy;
        if (!std::is_trivially_copyable<T>::value) {
          // The array's own elements plus the eight in source: more means a missed destructor,
          // fewer a double one.
          EXPECT_EQ(Tracked::live, a.count + 8);
        }
      }
      // Checked after the inner block, once the array and source are destroyed.
      EXPECT_EQ(Tracked::live, 0);
    }
  }
}

TEST(Array, SpliceReplacesRangeAndMovesTail) {
  CheckSpliceCases<i32>();
  CheckSpliceCases<Tracked>();
}

TEST(Array, SpliceOutsideTheArrayChangesNothing) {
  struct Case {
    i32 at, removeCount, insertCount;
  };
  // With five elements, position 5 is still a valid append, but 6 is not. Removing 3 from position
  // 3 would reach 6, one past the end.
  const Case cases[] = {{-1, 0, 1}, {6, 0, 1}, {3, 3, 0}, {0, -1, 1}, {2, 0, -1}};
  Array<i32> a;
  Fill(a, {0, 1, 2, 3, 4});
  const i32 v = 9;
  for (const Case& c : cases) {
    EXPECT_FALSE(a.Splice(c.at, c.removeCount, &v, c.insertCount)) << c.at << " " << c.removeCount;
    EXPECT_TRUE(Holds(a, {0, 1, 2, 3, 4}));
  }
}

TEST(Array, FindAndRemoveAtSwap) {
  Array<i32> a;
  Fill(a, {4, 7, 4, 9});
  struct Find {
    i32 x, start, index;
  };
  // A start of 1 skips the match at 0 and finds the one at 2. A negative start searches from the
  // beginning, and one at or past the count finds nothing.
  const Find finds[] = {{4, 0, 0}, {4, 1, 2}, {4, 3, -1}, {9, 0, 3}, {4, 4, -1},
                        {4, 10, -1}, {4, -5, 0}, {5, 0, -1}};
  for (const Find& f : finds) EXPECT_EQ(a.Find(f.x, f.start), f.index) << f.x << " from " << f.start;

  struct Swap {
    i32 index;
    std::initializer_list<i32> expected;
  };
  // The last element fills the hole, so order is not kept: removing index 1 puts 13 where 11 was.
  const Swap swaps[] = {
      {3, {10, 11, 12}},        // the last index only lowers the count
      {1, {10, 13, 12}},
      {0, {13, 11, 12}},
      {4, {10, 11, 12, 13}},    // outside: nothing
  };
  for (const Swap& s : swaps) {
    Array<i32> b;
    Fill(b, {10, 11, 12, 13});
    b.RemoveAtSwap(s.index);
    EXPECT_TRUE(Holds(b, s.expected)) << "index " << s.index;
    EXPECT_EQ(b.capacity, 4);
  }
}

TEST(Array, PopBackResizeReserveAssign) {
  Array<i32> a;
  Fill(a, {1, 2, 3});
  EXPECT_EQ(a.PopBack(), 3);
  EXPECT_TRUE(Holds(a, {1, 2}));
  Array<i32> empty;
  // Popping an empty array yields a default value and must not take the count below zero.
  EXPECT_EQ(empty.PopBack(), 0);
  EXPECT_EQ(empty.count, 0);

  a.SetCapacity(4);
  EXPECT_TRUE(a.Reserve(3));
  EXPECT_EQ(a.capacity, 4);
  // From 4, growth by half gives 6, which covers 5. From 6 it would give 9, too few for 20, so the
  // request itself is taken.
  EXPECT_TRUE(a.Reserve(5));
  EXPECT_EQ(a.capacity, 6);  // by half when that is enough
  EXPECT_TRUE(a.Reserve(20));
  EXPECT_EQ(a.capacity, 20);  // else exactly
  EXPECT_TRUE(a.Resize(5));
  EXPECT_TRUE(Holds(a, {1, 2, 0, 0, 0}));
  EXPECT_TRUE(a.Resize(1));
  EXPECT_TRUE(Holds(a, {1}));
  EXPECT_FALSE(a.Resize(-1));

  Array<i32> b;
  Fill(b, {5, 6});
  EXPECT_TRUE(a.Assign(b));
  EXPECT_TRUE(Holds(a, {5, 6}));
  // Self-assignment must not free or clear the storage it is about to read.
  EXPECT_TRUE(a.Assign(a));
  EXPECT_TRUE(Holds(a, {5, 6}));
  Array<i32> c(a);
  EXPECT_NE(c.data, a.data);
  EXPECT_TRUE(Holds(c, {5, 6}));
  a.Destroy();
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.capacity, 0);
}

template <typename T>
void CheckCapacities(std::initializer_list<i32> expected) {
  Array<T> a;
  i32 n = 0;
  for (i32 cap : expected) {
    Fill(a, {n});
    ++n;
    EXPECT_EQ(a.capacity, cap) << "after " << n << " appends";
  }
  for (i32 i = 0; i < n; ++i) EXPECT_EQ(ValueOf(a.data[i]), i);
}

TEST(Array, GrowthByHalfOrByDoubling) {
  // Half is rounded down: 1 + 0 is too few for a second element, so 2 is taken exactly, then 2 + 1
  // = 3, 3 + 1 = 4, 4 + 2 = 6, 6 + 3 = 9, 9 + 4 = 13 and 13 + 6 = 19.
  CheckCapacities<i32>({1, 2, 3, 4, 6, 6, 9, 9, 9, 13, 13, 13, 13, 19});
  CheckCapacities<Tracked>({1, 2, 3, 4, 6, 6, 9, 9, 9, 13});
  CheckCapacities<Linked>({1, 2, 4, 4, 8, 8, 8, 8, 16});
}

template <typename T>
void CheckAddOfOwnElement() {
  Array<T> a;
  a.SetCapacity(3);
  Fill(a, {10, 20, 30});
  ASSERT_EQ(a.count, a.capacity);
  // The argument refers into the full array's own storage, which growth replaces, so its value
  // must outlive the move. The result is {10, 20, 30, 20}.
  EXPECT_TRUE(a.Add(a[1]));
  EXPECT_TRUE(a.Insert(0, a[3]));  // inserting moves the element it copies
  EXPECT_TRUE(Holds(a, {20, 10, 20, 30, 20}));
  // The source range {20, 30, 20} lies in the tail that the splice itself shifts, yet must arrive
  // with its old values.
  EXPECT_TRUE(a.Splice(1, 0, a.data + 2, 3));
  EXPECT_TRUE(Holds(a, {20, 20, 30, 20, 10, 20, 30, 20}));
}

TEST(Array, AddOfOwnElementWhenFull) {
  CheckAddOfOwnElement<i32>();
  CheckAddOfOwnElement<Tracked>();
  CheckAddOfOwnElement<Linked>();
  EXPECT_EQ(Tracked::live, 0);
}

TEST_F(PoolsOn, AddOfOwnElementWhenFull) {
  CheckAddOfOwnElement<i32>();
  CheckAddOfOwnElement<Tracked>();
}

// The array fills the last bytes of its block, so any growth needs a block
// of the next class, which is exhausted.
template <typename T>
void CheckFailedGrowthKeepsStorage() {
  Array<T> a;
  const i32 n = i32((PoolClassBlockSize(0) - 1) / sizeof(T));
  ASSERT_TRUE(a.SetCapacity(n));
  for (i32 i = 0; i < n; ++i) a.Add(T(i));
  // Asks for the size that growth by half would need, only to learn its pool class, and gives it
  // back before that class is used up.
  void* probe = PoolAlloc(u32((n + n / 2) * sizeof(T)));
  const int next = PoolClassOf(probe);
  PoolFree(probe);
  ASSERT_GT(next, 0);
  static void* held[4096];
  u32 taken = 0;
  while (void* p = PoolAlloc(PoolClassBlockSize(next) - 1)) held[taken++] = p;

  T* const data = a.data;
  const T x(99);
  const T five[5] = {T(1), T(2), T(3), T(4), T(5)};
  // Each call needs more than n elements. A refusal must come before any change: the Splice, for
  // one, may not have removed its element already.
  EXPECT_FALSE(a.Add(x));
  EXPECT_FALSE(a.Insert(3, x));
  EXPECT_FALSE(a.Splice(2, 1, five, 5));
  EXPECT_FALSE(a.Resize(n + 1));
  EXPECT_FALSE(a.Reserve(n + 1));
  EXPECT_EQ(a.data, data);
  EXPECT_EQ(a.count, n);
  EXPECT_EQ(a.capacity, n);
  for (i32 i = 0; i < n; ++i) ASSERT_EQ(ValueOf(a[i]), i);

  // One free block is enough for the same Add to succeed, which shows that the lack of blocks
  // caused the refusals.
  PoolFree(held[--taken]);
  EXPECT_TRUE(a.Add(x));
  EXPECT_EQ(PoolClassOf(a.data), next);
  for (i32 i = 0; i < n; ++i) ASSERT_EQ(ValueOf(a[i]), i);
  EXPECT_EQ(ValueOf(a[n]), 99);
  while (taken > 0) PoolFree(held[--taken]);
}

TEST_F(PoolsOn, FailedGrowthKeepsOldStorageAndRefuses) {
  CheckFailedGrowthKeepsStorage<i32>();
  CheckFailedGrowthKeepsStorage<Tracked>();
  EXPECT_EQ(Tracked::live, 0);
  // Holds only because the helper has freed its held blocks and its array by now.
  for (int i = 0; i < PoolClassCount; ++i) EXPECT_EQ(PoolClassUsed(i), 0u);
}

TEST_F(PoolsOn, MaxCountIsTheLargestBlock) {
  const i32 max = Array<void*>::MaxCount();
  EXPECT_EQ(max, i32(PoolLargestRequest() / sizeof(void*)));
  Array<void*> a, b;
  EXPECT_TRUE(a.Reserve(max));
  EXPECT_FALSE(b.Reserve(max + 1));
  EXPECT_EQ(b.data, nullptr);
  PoolsEnabled = 0;
  // The limit is asked for again with the pools off, not taken from max.
  EXPECT_FALSE(b.Resize(Array<void*>::MaxCount() + 1));
  EXPECT_EQ(b.count, 0);
}

TEST(String, KeepsNulAfterLastChar) {
  const char* const texts[] = {"", "a", "hello world",
                               "a rather longer text that needs several growth steps to hold"};
  for (const char* text : texts) {
    const i32 len = i32(std::strlen(text));
    String s(text);
    ASSERT_NE(s.data, nullptr) << text;
    EXPECT_EQ(s.count, len);
    // The capacity counts the closing NUL, the count does not, so even an empty text owns one
    // character of storage.
    EXPECT_EQ(s.capacity, len + 1);
    EXPECT_EQ(s.data[s.count], '\0');
    EXPECT_STREQ(s.CStr(), text);

    String copy(s);
    EXPECT_NE(copy.data, s.data);
    EXPECT_EQ(copy.data[copy.count], '\0');
    EXPECT_TRUE(copy.Equals(text));

    ASSERT_TRUE(s.Append("xyz"));
    EXPECT_EQ(s.count, len + 3);
    EXPECT_EQ(s.data[s.count], '\0');
    // For "a" this doubles "axyz" to "axyzaxyz", count 8, and the second copy starts at len + 3 =
    // 4.
    ASSERT_TRUE(s.Append(s.CStr()));  // from its own storage
    EXPECT_EQ(s.count, 2 * (len + 3));
    EXPECT_EQ(s.data[s.count], '\0');
    EXPECT_EQ(std::strncmp(s.CStr() + len + 3, text, len), 0);
  }
  String s("hello");
  ASSERT_TRUE(s.SetLength(3));
  EXPECT_STREQ(s.CStr(), "hel");
  ASSERT_TRUE(s.SetLength(6));
  // The count may exceed what C string functions see: 6 here, while strlen would give 3.
  EXPECT_EQ(s.count, 6);
  EXPECT_EQ(s.data[6], '\0');
  EXPECT_STREQ(s.CStr(), "hel");  // new characters are NUL
  String none;
  EXPECT_STREQ(none.CStr(), "");
}

TEST_F(PoolsOn, StringStorageComesFromThePools) {
  String s("pooled");
  EXPECT_EQ(PoolClassOf(s.data), 0);
  EXPECT_STREQ(s.CStr(), "pooled");
}

// Sorts: the table is in the expected order; each run sorts a permutation.
struct ByOrder {
  i32 order;
  u32 serial;
};
// The same record with its key under another name, as the sorts must accept both.
struct ByDrawOrder {
  i32 drawOrder;
  u32 serial;
};

template <typename T>
void CheckObjectSorts() {
  // Equal keys fall back to the serial, compared unsigned: 0x80000001 would come before 3 if read
  // as signed. The extreme keys catch a comparison by subtraction, which would overflow.
  const T sorted[] = {
      {INT_MIN, 9}, {-3, 2}, {-3, 7}, {0, 1}, {5, 3}, {5, 4}, {5, 0x80000001u}, {2000, 5}, {INT_MAX, 6},
  };
  const i32 n = i32(sizeof(sorted) / sizeof(sorted[0]));
  const i32 permutations[][9] = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1, 0}, {4, 0, 8, 2, 6, 1, 5, 3, 7},
      {6, 5, 4, 2, 1, 0, 8, 7, 3},
      // What the manager's repair mostly meets: one entry moved far up or
      // far down, several moved down among the rest.
      {0, 8, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 0, 8}, {2, 3, 0, 4, 5, 1, 6, 7, 8},
  };
  for (const auto& perm : permutations) {
    for (int sort = 0; sort < 2; ++sort) {
      const T* a[9];
      const T* scratch[9];
      for (i32 i = 0; i < n; ++i) a[i] = &sorted[perm[i]];
      if (sort == 0) {
        SortObjectsByDrawOrder(a, n);
      } else {
        RepairObjectOrder(a, n, scratch);
      }
      // Compares addresses, so an entry duplicated or lost shows as well.
      for (i32 i = 0; i < n; ++i) EXPECT_EQ(a[i], &sorted[i]) << "sort " << sort << " at " << i;
    }
  }

  // Merge of the even entries into the odd ones, and of empty runs.
  const T* dst[9];
  const T* src[9];
  i32 d = 0, s = 0;
  // dst is both an input run and the output, so it needs room for both: 4 odd entries plus 5 even
  // ones.
  for (i32 i = 0; i < n; ++i) (i % 2 ? dst[d++] : src[s++]) = &sorted[i];
  MergeSortedObjects(dst, d, src, s);
  for (i32 i = 0; i < n; ++i) EXPECT_EQ(dst[i], &sorted[i]) << "merge at " << i;
  MergeSortedObjects(dst, n, src, 0);
  for (i32 i = 0; i < n; ++i) EXPECT_EQ(dst[i], &sorted[i]) << "empty merge at " << i;
  for (i32 i = 0; i < n; ++i) src[i] = &sorted[i];
  MergeSortedObjects(dst, 0, src, n);
  for (i32 i = 0; i < n; ++i) EXPECT_EQ(dst[i], &sorted[i]) << "into empty at " << i;
}

TEST(ObjectSort, OrdersByDrawOrderThenSerial) {
  CheckObjectSorts<ByOrder>();
  CheckObjectSorts<ByDrawOrder>();
}

struct Entry {
  char name[4];
  u64 score;
};

TEST(ObjectSort, HighScoresHighestFirst) {
  struct Case {
    std::initializer_list<u64> scores;
    std::initializer_list<u64> expected;
  };
  // The score 1 << 40 has only zeros in its low 32 bits, so a comparison cut to 32 bits would rank
  // it with 0.
  const Case cases[] = {
      {{5, 100, 0, 100, u64(1) << 40, 7, 99}, {u64(1) << 40, 100, 100, 99, 7, 5, 0}},
      {{1, 2}, {2, 1}},
      {{2, 1}, {2, 1}},
      {{3}, {3}},
      {{}, {}},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) {
    Entry e[8];
    i32 n = 0;
    for (u64 s : c.scores) {
      e[n] = Entry{{char('a' + n), 0, 0, 0}, s};
      ++n;
    }
    SortHighScoreEntries(e, n);
    i32 i = 0;
    for (u64 s : c.expected) {
      EXPECT_EQ(e[i].score, s) << "at " << i;
      ++i;
    }
  }
  // Entries travel whole with their scores.
  Entry pair[2] = {{{'l', 0, 0, 0}, 1}, {{'h', 0, 0, 0}, 9}};
  SortHighScoreEntries(pair, 2);
  EXPECT_EQ(pair[0].name[0], 'h');
  EXPECT_EQ(pair[1].name[0], 'l');
  EXPECT_EQ(pair[1].score, 1u);
}

}  // namespace
