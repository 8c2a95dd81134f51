#include "world/core/object_manager.h"

#include "engine/core/object_sort.h"

ObjectManager* TheObjectManager = nullptr;

namespace {

bool ValidGroup(int g) { return g > 0 && g < CollisionGroupCount; }

// The list is sorted by ObjectOrderLess. Each object is read once: the
// list is nearly always in order, and this walk is then all the repair
// costs.
bool InDrawOrder(GameObject* const* a, i32 n) {
  if (n < 2) return true;
  i32 order = a[0]->order;
  u32 serial = a[0]->serial;
  for (i32 k = 1; k < n; ++k) {
    const i32 o = a[k]->order;
    const u32 s = a[k]->serial;
    if (o < order || (o == order && s < serial)) return false;
    order = o;
    serial = s;
  }
  return true;
}

// Where the entries out of place wait while the list is repaired; the list
// never holds more than MaxObjects.
GameObject* OrderScratch[ObjectManager::MaxObjects];

// Mirrors live outside the pools, which have no block this large; a few
// managers at once is all the tests ever make.
constexpr int kMirrorSets = 4;
CollisionMirror MirrorSets[kMirrorSets];
bool MirrorTaken[kMirrorSets];

}  // namespace

ObjectManager::ObjectManager() {
  static_assert(CollisionMirror::Entries == MaxGroupObjects, "one mirror entry per group entry");
  for (int i = 0; i < kMirrorSets; ++i) {
    if (!MirrorTaken[i]) {
      MirrorTaken[i] = true;
      mirror_ = &MirrorSets[i];
      for (i32& n : mirror_->count) n = 0;
      break;
    }
  }
  // Reserved once: inside the pools these lists cannot grow past their
  // blocks, and a step must never need to allocate.
  objects.Reserve(MaxObjects);
  pending.Reserve(MaxObjects);
  for (int g = 1; g < CollisionGroupCount; ++g) groups[g].Reserve(MaxGroupObjects);
}

ObjectManager::~ObjectManager() {
  for (int g = 0; g < CollisionGroupCount; ++g) groups[g].Clear();
  if (mirror_ != nullptr) {
    for (i32& n : mirror_->count) n = 0;
  }
  for (GameObject* o : objects) delete o;
  for (GameObject* o : pending) delete o;
  objects.Clear();
  pending.Clear();
  if (TheObjectManager == this) TheObjectManager = nullptr;
  if (mirror_ != nullptr) MirrorTaken[mirror_ - MirrorSets] = false;
}

bool ObjectManager::HasRoom() const {
  const i32 listed = objects.count - removedInStep_ + pending.count;
  return listed < MaxObjects && pending.count < pending.capacity;
}

bool ObjectManager::Register(GameObject* object) {
  object->serial = nextSerial++;
  if (pending.count >= MaxObjects || !pending.Add(object)) {
    // Listed nowhere, so no walker sees it; whoever built it in place
    // still owns its storage.
    object->dead = true;
    return false;
  }
  return true;
}

bool ObjectManager::AddToGroup(GameObject* object) {
  const int g = object->group;
  if (!ValidGroup(g)) return false;
  Array<GameObject*>& list = groups[g];
  if (list.count >= MaxGroupObjects || !list.Add(object)) return false;
  object->groupIndex = u16(list.count - 1);
  if (mirror_ != nullptr && mirror_->count[g] == list.count - 1) {
    mirror_->count[g] = list.count;
    RefreshMirror(object);
  }
  return true;
}

void ObjectManager::RemoveFromGroup(GameObject* object) {
  const int g = object->group;
  if (!ValidGroup(g)) return;
  Array<GameObject*>& list = groups[g];
  const i32 k = object->groupIndex;
  // An object refused by its group, or moved out of it, is not at its index.
  if (k >= list.count || list[k] != object) return;
  GameObject* last = list[list.count - 1];
  list[k] = last;
  last->groupIndex = u16(k);
  list.Resize(list.count - 1);
  if (mirror_ != nullptr && mirror_->count[g] == list.count + 1) {
    const i32 n = list.count;
    mirror_->x[g][k] = mirror_->x[g][n];
    mirror_->y[g][k] = mirror_->y[g][n];
    mirror_->radius[g][k] = mirror_->radius[g][n];
    mirror_->count[g] = n;
  }
}

bool ObjectManager::DropPending(GameObject* object) {
  for (i32 i = pending.count - 1; i >= 0; --i) {
    if (pending[i] == object) {
      pending.RemoveAt(i);
      return true;
    }
  }
  return false;
}

void ObjectManager::Step(GameObject** currentObject) {
  if (busy_) return;
  busy_ = true;
  removedInStep_ = 0;
  // The count is read again before every entry; entries are never added to
  // this list during the step, so its storage stays put.
  for (i32 i = 0; i < objects.count; ++i) {
    GameObject* o = objects[i];
    if (o == nullptr) {
      ++removedInStep_;
      continue;
    }
    if (!o->dead) {
      if (currentObject != nullptr) *currentObject = o;
      o->Update();
      if (removedInStep_ > 0) {
        objects[i - removedInStep_] = o;
        objects[i] = nullptr;
      }
    } else {
      // Out of its group list first: a deleted object must leave no pointer.
      RemoveFromGroup(o);
      delete o;
      objects[i] = nullptr;
      ++removedInStep_;
    }
  }
  objects.Resize(objects.count - removedInStep_);
  removedInStep_ = 0;
  if (currentObject != nullptr) *currentObject = nullptr;
  busy_ = false;
  MergePending();
}

void ObjectManager::UpdateFrozen() {
  if (busy_) return;
  busy_ = true;
  for (i32 i = 0; i < objects.count; ++i) {
    GameObject* o = objects[i];
    if (o != nullptr && !o->dead && o->order >= DrawOrderRunsWhileFrozen) o->Update();
  }
  busy_ = false;
  MergePending();
}

void ObjectManager::DeletePendingAt(i32 i) {
  GameObject* q = pending[i];
  pending.RemoveAtSwap(i);
  delete q;
}

void ObjectManager::MergePending() {
  if (busy_) return;
  busy_ = true;
  const i32 m = objects.count;
  // Room for every pending object in the ordered list, made before any is
  // filed; those past it are refused like the ones whose group is full.
  i32 room = MaxObjects - m;
  if (room < 0) room = 0;
  const i32 wanted = pending.count < room ? pending.count : room;
  if (!objects.Reserve(m + wanted)) room = objects.capacity - m;

  i32 filed = 0;
  for (i32 i = 0; i < pending.count;) {
    GameObject* q = pending[i];
    if (!q->dead && filed < room && (q->group == 0 || AddToGroup(q))) {
      ++filed;
      ++i;
      continue;
    }
    // Dead, or refused: it never ran, so nothing can miss it.
    q->dead = true;
    DeletePendingAt(i);
  }

  const i32 p = pending.count;
  SortObjectsByDrawOrder(pending.data, p);
  // Only an order or serial changed in place since the last merge puts the
  // list out of order; then the entries that moved are put back.
  if (!InDrawOrder(objects.data, m)) RepairObjectOrder(objects.data, m, OrderScratch);
  if (p > 0) {
    objects.Resize(m + p);  // within the reservation above
    MergeSortedObjects(objects.data, m, pending.data, p);
  }
  pending.Clear();
  busy_ = false;
}

void ObjectManager::ChangeOrder(GameObject* object, i32 newOrder) {
  if (object == nullptr) return;
  // Only the key changes here: MergePending's repair moves the entry,
  // outside any walk of the list.
  object->order = newOrder;
}

void ObjectManager::KillGroup(int group) {
  if (!ValidGroup(group)) return;
  for (GameObject* o : groups[group]) o->dead = true;
  for (GameObject* o : pending) {
    if (o->group == group) o->dead = true;
  }
}

void ObjectManager::KillAll() {
  for (GameObject* o : objects) {
    if (o != nullptr) o->dead = true;
  }
}

void ObjectManager::ClearWorld() {
  if (busy_) return;
  // The first pass deletes the old world and merges what was still pending;
  // the second deletes those.
  KillAll();
  Update();
  KillAll();
  Update();
  nextSerial = 1;
}
