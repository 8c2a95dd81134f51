#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/pools.h"
#include "engine/core/types.h"

// Element types that hold a WeakRef specialise this to true: their arrays
// grow by doubling, and like every type that is not trivially copyable they
// move element by element, so each reference is linked again at its new
// address. WeakRef itself is covered in engine/weak_ref.h.
template <typename T>
struct IsWeakRefHolding : std::false_type {};

// The one growable array of the game. Storage comes from PoolRealloc /
// PoolAlloc and goes back through PoolFree. Every operation is built on
// Splice. An operation that needs more storage than can be had changes
// nothing and returns false.
//
// Counts read from files must be bounded by the reader before they reach
// Resize or Reserve; MaxCount is the hard ceiling.
template <typename T>
class Array {
 public:
  T* data = nullptr;
  i32 count = 0;
  i32 capacity = 0;

  constexpr Array() noexcept {}
  Array(const Array& other) { Assign(other); }  // empty when no storage could be had
  Array(Array&& other) noexcept : data(other.data), count(other.count), capacity(other.capacity) {
    other.data = nullptr;
    other.count = 0;
    other.capacity = 0;
  }
  ~Array() { Destroy(); }
  Array& operator=(const Array& other) {
    Assign(other);
    return *this;
  }
  Array& operator=(Array&& other) noexcept {
    if (this != &other) {
      Destroy();
      data = other.data;
      count = other.count;
      capacity = other.capacity;
      other.data = nullptr;
      other.count = 0;
      other.capacity = 0;
    }
    return *this;
  }

  // The most elements storage can be had for right now: the largest pool
  // request while the pools are on, else what a 31-bit byte count allows.
  static i32 MaxCount() {
    const u32 bytes = PoolsEnabled ? PoolLargestRequest() : 0x7FFFFFFFu;
    return i32(bytes / sizeof(T));
  }

  // Replaces removeCount elements at `at` by insertCount elements copied
  // from source, or default ones when source is null; the tail follows the
  // inserted ones. False (nothing changed) for a range outside the array or
  // when the storage cannot grow.
  bool Splice(i32 at, i32 removeCount, const T* source, i32 insertCount);

  // x may be an element of this array: it is copied before storage moves.
  bool Add(const T& x) {
    if (Overlaps(&x, 1)) {
      const T copy(x);
      return Splice(count, 0, &copy, 1);
    }
    return Splice(count, 0, &x, 1);
  }
  bool Insert(i32 at, const T& x) { return Splice(at, 0, &x, 1); }
  void RemoveAt(i32 at, i32 n = 1) { Splice(at, n, nullptr, 0); }

  // First index at or after start whose element equals x, or -1.
  i32 Find(const T& x, i32 start = 0) const {
    for (i32 i = start < 0 ? 0 : start; i < count; ++i) {
      if (data[i] == x) return i;
    }
    return -1;
  }

  // Constant-time removal that does not keep the order.
  void RemoveAtSwap(i32 i) {
    if (i < 0 || i >= count) return;
    if (i != count - 1) data[i] = data[count - 1];
    Splice(count - 1, 1, nullptr, 0);
  }

  // Removes the last element and returns a copy of it (a default element
  // when the array is empty).
  T PopBack() {
    if (count == 0) return T();
    T last(data[count - 1]);
    Splice(count - 1, 1, nullptr, 0);
    return last;
  }

  bool Resize(i32 n) {
    if (n < 0) return false;
    if (n < count) return Splice(n, count - n, nullptr, 0);
    return Splice(count, 0, nullptr, n - count);
  }

  // Grows by the growth rule, to at least n.
  bool Reserve(i32 n) { return n <= capacity || Grow(n); }

  // Storage for exactly n elements; elements from n on are removed.
  bool SetCapacity(i32 n) {
    if (n < 0) return false;
    if (n < count) Splice(n, count - n, nullptr, 0);
    return Reallocate(n);
  }

  bool Assign(const Array& other) {
    if (&other == this) return true;
    return Splice(0, count, other.data, other.count);
  }

  // Removes every element, keeps the storage.
  void Clear() { Splice(0, count, nullptr, 0); }

  // Removes every element and frees the storage.
  void Destroy() {
    DestroyRange(0, count);
    PoolFree(data);
    data = nullptr;
    count = 0;
    capacity = 0;
  }

  T& operator[](i32 i) { return data[i]; }
  const T& operator[](i32 i) const { return data[i]; }
  T* begin() { return data; }
  T* end() { return data + count; }
  const T* begin() const { return data; }
  const T* end() const { return data + count; }

 protected:
  // True when [p, p + n) lies in this array's storage.
  bool Overlaps(const T* p, i32 n) const {
    if (data == nullptr || n <= 0) return false;
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t hi = lo + std::uintptr_t(capacity) * sizeof(T);
    return a < hi && a + std::uintptr_t(n) * sizeof(T) > lo;
  }

 private:
  static constexpr bool kDoubling = IsWeakRefHolding<T>::value;
  // Plain types move as bytes; anything with its own copy semantics (a
  // WeakRef above all, whose list neighbours point at its address) moves
  // element by element.
  static constexpr bool kByteMoves = std::is_trivially_copyable<T>::value && !kDoubling;

  static i64 StorageLimit() { return i64(0x7FFFFFFF / sizeof(T)); }

  void DestroyRange(i32 from, i32 to) {
    if (!std::is_trivially_destructible<T>::value) {
      for (i32 i = from; i < to; ++i) data[i].~T();
    }
  }

  bool Grow(i64 needed) {
    if (needed > StorageLimit()) return false;
    const i64 grown = kDoubling ? 2 * i64(capacity) : i64(capacity) + capacity / 2;
    i64 target = grown >= needed ? grown : needed;
    if (target > StorageLimit()) target = needed;
    return Reallocate(i32(target));
  }

  // Storage for exactly n >= count elements; the old storage stays as it was
  // when the new one cannot be had.
  bool Reallocate(i32 n) {
    if (n == capacity) return true;
    if (n == 0) {
      PoolFree(data);
      data = nullptr;
      capacity = 0;
      return true;
    }
    const u32 bytes = u32(n) * u32(sizeof(T));
    if (kByteMoves) {
      void* p = PoolRealloc(data, bytes);
      if (p == nullptr) return false;
      data = static_cast<T*>(p);
    } else {
      T* p = static_cast<T*>(PoolAlloc(bytes));
      if (p == nullptr) return false;
      for (i32 i = 0; i < count; ++i) {
        ::new (static_cast<void*>(p + i)) T(std::move(data[i]));
        data[i].~T();
      }
      PoolFree(data);
      data = p;
    }
    capacity = n;
    return true;
  }
};

template <typename T>
bool Array<T>::Splice(i32 at, i32 removeCount, const T* source, i32 insertCount) {
  if (at < 0 || at > count || removeCount < 0 || removeCount > count - at || insertCount < 0) {
    return false;
  }
  if (source != nullptr && Overlaps(source, insertCount)) {
    // Growth or the tail move would pull the source from under us.
    Array copy;
    if (!copy.Splice(0, 0, source, insertCount)) return false;
    return Splice(at, removeCount, copy.data, insertCount);
  }
  const i64 needed = i64(count) + insertCount - removeCount;
  if (needed > capacity && !Grow(needed)) return false;

  const i32 oldCount = count;
  const i32 newCount = i32(needed);
  const i32 tail = oldCount - removeCount - at;
  if (kByteMoves) {
    if (insertCount != removeCount && tail > 0) {
      std::memmove(static_cast<void*>(data + at + insertCount),
                   static_cast<const void*>(data + at + removeCount), std::size_t(tail) * sizeof(T));
    }
    for (i32 j = 0; j < insertCount; ++j) {
      if (source != nullptr) {
        ::new (static_cast<void*>(data + at + j)) T(source[j]);
      } else {
        ::new (static_cast<void*>(data + at + j)) T();
      }
    }
  } else {
    // Slots below the old count hold live elements and are assigned; slots
    // at or above it are raw storage and are constructed.
    if (insertCount > removeCount) {
      for (i32 i = tail - 1; i >= 0; --i) {
        const i32 to = at + insertCount + i;
        T& from = data[at + removeCount + i];
        if (to >= oldCount) {
          ::new (static_cast<void*>(data + to)) T(std::move(from));
        } else {
          data[to] = std::move(from);
        }
      }
    } else if (insertCount < removeCount) {
      for (i32 i = 0; i < tail; ++i) data[at + insertCount + i] = std::move(data[at + removeCount + i]);
    }
    for (i32 j = 0; j < insertCount; ++j) {
      const i32 k = at + j;
      if (k < oldCount) {
        if (source != nullptr) {
          data[k] = source[j];
        } else {
          data[k] = T();
        }
      } else if (source != nullptr) {
        ::new (static_cast<void*>(data + k)) T(source[j]);
      } else {
        ::new (static_cast<void*>(data + k)) T();
      }
    }
    DestroyRange(newCount, oldCount);
  }
  count = newCount;
  return true;
}

// Characters with a NUL kept right after the last one, so CStr can be handed
// to anything that takes C text. The NUL is kept by String's own operations;
// the Array operations it inherits work on the characters alone.
class String : public Array<char> {
 public:
  String() = default;
  String(const char* text) { Set(text); }
  String(const char* chars, i32 n) { SetChars(chars, n); }
  String(const String& other) : Array<char>() { SetChars(other.data, other.count); }
  String(String&& other) noexcept = default;
  String& operator=(const String& other) {
    if (this != &other) SetChars(other.data, other.count);
    return *this;
  }
  String& operator=(String&& other) noexcept = default;

  const char* CStr() const { return data != nullptr ? data : ""; }
  i32 Length() const { return count; }

  bool Set(const char* text) { return SetChars(text, text != nullptr ? i32(std::strlen(text)) : 0); }
  bool SetChars(const char* chars, i32 n) {
    if (n < 0) return false;
    if (Overlaps(chars, n)) {
      const String copy(chars, n);
      return copy.count == n && SetChars(copy.data, n);
    }
    if (!Reserve(n + 1) || !Splice(0, count, chars, n)) return false;
    data[count] = '\0';
    return true;
  }
  bool Append(const char* text) {
    return AppendChars(text, text != nullptr ? i32(std::strlen(text)) : 0);
  }
  bool AppendChars(const char* chars, i32 n) {
    if (n < 0) return false;
    if (Overlaps(chars, n)) {
      const String copy(chars, n);
      return copy.count == n && AppendChars(copy.data, n);
    }
    if (!Reserve(count + n + 1) || !Splice(count, 0, chars, n)) return false;
    data[count] = '\0';
    return true;
  }
  // n characters (new ones NUL) and the NUL behind them.
  bool SetLength(i32 n) {
    if (n < 0 || !Resize(n + 1)) return false;
    data[n] = '\0';
    count = n;
    return true;
  }
  bool Equals(const char* text) const { return std::strcmp(CStr(), text != nullptr ? text : "") == 0; }
};
