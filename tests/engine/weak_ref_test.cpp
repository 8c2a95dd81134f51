#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/pools.h"
#include "engine/core/weak_ref.h"

namespace {

struct Target : Referenceable {
  i32 id = 0;
};

struct Derived : Target {};

// An element that holds a reference, as a bullet carrier's records do.
struct Carried {
  WeakRef<Target> bullet;
  f32 radius = 0;
  f32 angle = 0;
};

}  // namespace

template <>
struct IsWeakRefHolding<Carried> : std::true_type {};

namespace {

// Nodes in the target's list, or -1 when a link is inconsistent.
int ListLength(const Referenceable& t) {
  int n = 0;
  const ListNode* prev = nullptr;
  for (const ListNode* node = t.weakRefs; node != nullptr; node = node->next) {
    if (node->target != &t || node->previous != prev) return -1;
    prev = node;
    ++n;
  }
  return n;
}

TEST(WeakRef, ReadsNullOnceTargetIsDestroyed) {
  Target* t = new Target;
  WeakRef<Target> a(t);
  struct Holder {
    WeakRef<Target> ref;
  } holder{t};
  WeakRef<Target> copy(a);
  Array<WeakRef<Target>> list;
  list.Add(t);
  {
    WeakRef<Target> shortLived(t);
    EXPECT_EQ(ListLength(*t), 5);
  }  // unlinked from the middle of the list
  EXPECT_EQ(ListLength(*t), 4);
  EXPECT_EQ(a.Get(), t);
  EXPECT_EQ(copy.Get(), t);
  delete t;
  EXPECT_EQ(a.Get(), nullptr);
  EXPECT_EQ(holder.ref.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(list[0].Get(), nullptr);
  EXPECT_EQ(a.Node().next, nullptr);
  EXPECT_EQ(a.Node().previous, nullptr);
}

TEST(WeakRef, AssignmentRelinksOnlyOnChange) {
  Target t, u;
  WeakRef<Target> a(&t), b(&t), c(&t);  // list: c, b, a
  ASSERT_EQ(t.weakRefs, &c.Node());

  a = &t;  // same target: order kept
  b = b;
  EXPECT_EQ(t.weakRefs, &c.Node());
  EXPECT_EQ(c.Node().next, &b.Node());
  EXPECT_EQ(b.Node().next, &a.Node());
  EXPECT_EQ(ListLength(t), 3);

  b = nullptr;
  EXPECT_EQ(b.Get(), nullptr);
  EXPECT_EQ(ListLength(t), 2);
  c = nullptr;  // the head
  EXPECT_EQ(t.weakRefs, &a.Node());
  EXPECT_EQ(ListLength(t), 1);

  a = &u;
  EXPECT_EQ(ListLength(t), 0);
  EXPECT_EQ(u.weakRefs, &a.Node());
  b = a;
  EXPECT_EQ(u.weakRefs, &b.Node());  // linked at the front
  EXPECT_EQ(ListLength(u), 2);

  Derived d;
  WeakRef<Derived> dr(&d);
  a = dr;  // a reference to a derived object reads as a pointer to the base
  EXPECT_EQ(a.Get(), &d);
  EXPECT_EQ(ListLength(d), 2);
  EXPECT_TRUE(a == dr);
}

// Growth and tail moves relocate the references; each must be linked again
// at its new address, or destroying the target walks freed storage.
void CheckArrayOfRefsStaysLinked() {
  Target* targets[6];
  for (i32 i = 0; i < 6; ++i) {
    targets[i] = new Target;
    targets[i]->id = i;
  }
  Array<WeakRef<Target>> refs;
  const i32 capacities[] = {1, 2, 4, 4, 8, 8};
  for (i32 i = 0; i < 6; ++i) {
    ASSERT_TRUE(refs.Add(targets[i]));
    EXPECT_EQ(refs.capacity, capacities[i]);
  }
  ASSERT_TRUE(refs.Add(refs[2]));                   // 0 1 2 3 4 5 2
  ASSERT_TRUE(refs.Insert(0, targets[5]));         // 5 0 1 2 3 4 5 2: tail moves up
  refs.RemoveAt(2, 2);                              // 5 0 3 4 5 2: tail moves down
  refs.RemoveAtSwap(0);                             // 2 0 3 4 5
  const i32 expected[] = {2, 0, 3, 4, 5};
  ASSERT_EQ(refs.count, 5);
  for (i32 i = 0; i < 5; ++i) EXPECT_EQ(refs[i]->id, expected[i]);
  EXPECT_EQ(ListLength(*targets[1]), 0);
  for (i32 t : {0, 2, 3, 4, 5}) EXPECT_EQ(ListLength(*targets[t]), 1) << "target " << t;

  for (i32 i = 0; i < 6; ++i) delete targets[i];
  for (i32 i = 0; i < 5; ++i) EXPECT_EQ(refs[i].Get(), nullptr);
}

TEST(WeakRef, ArrayOfRefsGrowsByDoublingAndStaysLinked) {
  CheckArrayOfRefsStaysLinked();
  ThePoolAllocator.Init();
  PoolsEnabled = 1;
  CheckArrayOfRefsStaysLinked();
  PoolsEnabled = 0;
}

TEST(WeakRef, RecordsHoldingARefAreRelinkedWhenTheirArrayGrows) {
  Target t[5];
  Array<Carried> records;
  const i32 capacities[] = {1, 2, 4, 4, 8};
  for (i32 i = 0; i < 5; ++i) {
    Carried c;
    c.bullet = &t[i];
    c.radius = f32(i);
    ASSERT_TRUE(records.Add(c));
    EXPECT_EQ(records.capacity, capacities[i]);
  }
  for (i32 i = 0; i < 5; ++i) {
    EXPECT_EQ(records[i].bullet.Get(), &t[i]);
    EXPECT_EQ(records[i].radius, f32(i));
    EXPECT_EQ(ListLength(t[i]), 1);
  }
  records.RemoveAt(1);
  EXPECT_EQ(ListLength(t[1]), 0);
  EXPECT_EQ(records[1].bullet.Get(), &t[2]);
}

TEST(WeakRef, FailedGrowthLeavesRefsLinked) {
  ThePoolAllocator.Init();
  PoolsEnabled = 1;
  {
    Target t, u;
    Array<WeakRef<Target>> refs;
    refs.Add(&t);
    refs.Add(&u);
    ASSERT_EQ(PoolClassOf(refs.data), 0);
    const int next = 1;
    static void* held[4096];
    u32 taken = 0;
    while (taken < 4096) {
      void* p = PoolAlloc(PoolClassBlockSize(next) - 1);
      if (p == nullptr) break;
      held[taken++] = p;
    }
    ASSERT_LT(taken, 4096u);
    ASSERT_GE(4 * sizeof(WeakRef<Target>), PoolClassBlockSize(0));  // doubling must move on
    EXPECT_FALSE(refs.Add(&t));
    EXPECT_EQ(refs.count, 2);
    EXPECT_EQ(ListLength(t), 1);
    EXPECT_EQ(ListLength(u), 1);
    while (taken > 0) PoolFree(held[--taken]);
  }
  PoolsEnabled = 0;
  ThePoolAllocator.Init();
}

}  // namespace
