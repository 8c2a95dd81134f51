#pragma once
#include <algorithm>

#include "engine/core/types.h"

// Sorts of object pointers by (draw order, serial) for the object manager,
// and the sort of the high-score table. Templates, so the engine needs no
// world types: an object type has an i32 draw order, named `order` or
// `drawOrder`, and a u32 `serial`; a high-score entry a u64 `score`.

namespace object_sort_detail {
template <typename T>
auto DrawOrderOf(const T& o, int) -> decltype(i32(o.order)) {
  return o.order;
}
template <typename T>
auto DrawOrderOf(const T& o, long) -> decltype(i32(o.drawOrder)) {
  return o.drawOrder;
}

template <typename T>
void Swap(T& a, T& b) {
  T t(a);
  a = b;
  b = t;
}
}  // namespace object_sort_detail

// a before b: smaller draw order (signed), then smaller serial (unsigned).
// Serials are unique, so the order is total.
template <typename T>
bool ObjectOrderLess(const T* a, const T* b) {
  const i32 oa = object_sort_detail::DrawOrderOf(*a, 0);
  const i32 ob = object_sort_detail::DrawOrderOf(*b, 0);
  if (oa != ob) return oa < ob;
  return u32(a->serial) < u32(b->serial);
}

// Quicksort with the first element as pivot: the elements for which
// goesAfter(element, pivot) holds end up behind it. Both sorts below are
// this one; stored files and replays depend on where equal keys land.
template <typename T, typename GoesAfter>
void FirstPivotQuickSort(T* a, i32 n, GoesAfter goesAfter) {
  // Recursing into the smaller part and looping over the larger bounds the
  // depth; the result is the same, the parts being independent.
  while (n > 2) {
    i32 i = 1;
    i32 end = n;
    while (i < end) {
      if (goesAfter(a[i], a[0])) {
        object_sort_detail::Swap(a[i], a[end - 1]);
        --end;
      } else {
        ++i;
      }
    }
    object_sort_detail::Swap(a[0], a[i - 1]);
    const i32 low = i - 1;
    const i32 high = n - i;
    if (low < high) {
      FirstPivotQuickSort(a, low, goesAfter);
      a += i;
      n = high;
    } else {
      FirstPivotQuickSort(a + i, high, goesAfter);
      n = low;
    }
  }
  if (n == 2 && goesAfter(a[0], a[1])) object_sort_detail::Swap(a[0], a[1]);
}

template <typename T>
void SortObjectsByDrawOrder(T** a, i32 n) {
  FirstPivotQuickSort(a, n, [](const T* x, const T* pivot) { return ObjectOrderLess(pivot, x); });
}

// Both runs sorted; destination has room for sourceCount more. Merges from
// the back, so nothing is overwritten before it is read.
template <typename T>
void MergeSortedObjects(T** destination, i32 destinationCount, T* const* source, i32 sourceCount) {
  i32 d = destinationCount - 1;
  i32 s = sourceCount - 1;
  i32 w = destinationCount + sourceCount - 1;
  while (s >= 0) {
    if (d >= 0 && ObjectOrderLess(source[s], destination[d])) {
      destination[w--] = destination[d--];
    } else {
      destination[w--] = source[s--];
    }
  }
}

// Puts a list that is nearly in order back in order. The entries out of
// place (below the last one kept, or above their successor) go to scratch,
// room for n, are sorted there and merged back: linear plus k log k for k
// such entries, where moving each one to its place could cost k times the
// list, as when a few hundred bullets turn into gems at once. The order is
// total, so any sort gives the same list.
template <typename T>
void RepairObjectOrder(T** a, i32 n, T** scratch) {
  i32 kept = 0;
  i32 moved = 0;
  for (i32 i = 0; i < n; ++i) {
    T* o = a[i];
    // a[i + 1] is still unread: kept never passes i.
    const bool belowKept = kept > 0 && ObjectOrderLess(o, a[kept - 1]);
    const bool aboveNext = i + 1 < n && ObjectOrderLess(a[i + 1], o);
    if (belowKept || aboveNext) {
      scratch[moved++] = o;
    } else {
      a[kept++] = o;
    }
  }
  // A heap sort: k log k whatever order the entries came in, and in place.
  const auto less = [](const T* x, const T* y) { return ObjectOrderLess(x, y); };
  std::make_heap(scratch, scratch + moved, less);
  std::sort_heap(scratch, scratch + moved, less);
  MergeSortedObjects(a, kept, scratch, moved);
}

// Highest score first. Scores compare high word signed, then low word
// unsigned, which is a signed 64-bit compare. Equal scores end in any order.
template <typename E>
void SortHighScoreEntries(E* a, i32 n) {
  FirstPivotQuickSort(a, n, [](const E& x, const E& pivot) { return i64(u64(x.score)) < i64(u64(pivot.score)); });
}
