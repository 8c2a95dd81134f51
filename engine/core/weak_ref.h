#pragma once
#include <type_traits>

#include "engine/core/array.h"

struct Referenceable;

// One link of a target's intrusive list of references. Linked exactly while
// it has a target.
struct ListNode {
  Referenceable* target = nullptr;
  ListNode* next = nullptr;
  ListNode* previous = nullptr;

  // Pushes the node at the front of its target's list.
  void Link();
  void Unlink();
};

// Root of everything a WeakRef can point at. Its destructor empties the list,
// so every reference to the object reads null afterwards.
struct Referenceable {
  ListNode* weakRefs = nullptr;

  Referenceable() = default;
  // A copy would share the list head; objects are never copied.
  Referenceable(const Referenceable&) = delete;
  Referenceable& operator=(const Referenceable&) = delete;
  virtual ~Referenceable();
};

inline void ListNode::Link() {
  previous = nullptr;
  next = target->weakRefs;
  if (next != nullptr) next->previous = this;
  target->weakRefs = this;
}

inline void ListNode::Unlink() {
  if (previous != nullptr) {
    previous->next = next;
  } else {
    target->weakRefs = next;
  }
  if (next != nullptr) next->previous = previous;
  next = nullptr;
  previous = nullptr;
}

// Non-owning reference that reads null once its target is destroyed. T must
// derive from Referenceable. The node's neighbours point at its address, so
// it is never moved as bytes: arrays of it (and of anything holding one) move
// it element by element.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) { Set(target); }
  WeakRef(const WeakRef& other) { Set(other.Get()); }
  ~WeakRef() {
    if (node_.target != nullptr) node_.Unlink();
  }
  WeakRef& operator=(T* target) {
    Set(target);
    return *this;
  }
  WeakRef& operator=(const WeakRef& other) {
    Set(other.Get());
    return *this;
  }

  T* Get() const { return static_cast<T*>(node_.target); }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }

  // For the tests and for walkers of a target's list.
  const ListNode& Node() const { return node_; }

 private:
  void Set(T* target) {
    Referenceable* r = target;
    if (r == node_.target) return;  // keeps the list order as it is
    if (node_.target != nullptr) node_.Unlink();
    node_.target = r;
    if (r != nullptr) node_.Link();
  }

  ListNode node_;
};

template <typename T>
struct IsWeakRefHolding<WeakRef<T>> : std::true_type {};
