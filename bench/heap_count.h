#pragma once
// Counts every malloc, calloc and realloc of the process made while
// CountingHeap is set: the world must run its ticks without the system heap.
#include <cstddef>

inline bool CountingHeap = false;
inline long HeapAllocations = 0;

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t n) {
  if (CountingHeap) ++HeapAllocations;
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  if (CountingHeap) ++HeapAllocations;
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  if (CountingHeap) ++HeapAllocations;
  return __libc_realloc(p, n);
}
}
