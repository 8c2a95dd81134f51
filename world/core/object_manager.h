#pragma once
#include "engine/core/angle.h"
#include "engine/core/array.h"
#include "engine/core/object_sort.h"
#include "engine/core/pools.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/collision.h"
#include "world/core/game_object.h"

// The one owner of every GameObject: the ordered list that fixes update and
// draw order, the pending list of objects created since the last merge, one
// unordered list per collision group for the queries, and the serials.
//
// Limits of the world: 3000 objects merged plus pending, 1000 per group. A
// new object past them is refused: `new` of a GameObject yields null while
// the world is full (see HasRoom), and an object whose group list is full at
// the merge is deleted by the merge without ever running.
// Where every member of the group lists stands, by group and groupIndex,
// and its shape's bound radius: the bound test of a query reads these
// rather than the objects. Kept exact by AddToGroup, RemoveFromGroup and
// GameObject::SetPosition / SetShape.
struct CollisionMirror {
  static constexpr i32 Entries = 1000;  // ObjectManager::MaxGroupObjects
  f32 x[CollisionGroupCount][Entries];
  f32 y[CollisionGroupCount][Entries];
  f32 radius[CollisionGroupCount][Entries];
  i32 count[CollisionGroupCount];
};

class ObjectManager : public PoolObject {
 public:
  static constexpr i32 MaxObjects = 3000;
  static constexpr i32 MaxGroupObjects = 1000;

  ObjectManager();
  // Deletes every object still listed. The game never destroys its manager;
  // tests do.
  ~ObjectManager();
  ObjectManager(const ObjectManager&) = delete;
  ObjectManager& operator=(const ObjectManager&) = delete;

  // Called by the GameObject constructor only: appends to `pending` and
  // hands out the next serial. False when the pending list has no room;
  // the object is then marked dead and listed nowhere (only an object built
  // in place, which skips `new`, can meet this).
  bool Register(GameObject* object);
  // Room for one more object; GameObject's operator new asks this.
  bool HasRoom() const;

  // The normal world step without the tick count: update every live object
  // in order, delete the dead ones at their turn, compact, merge.
  void Update() { Step(nullptr); }
  // The same; *currentObject (Game::currentObject, from Game::StepWorld)
  // holds the object being updated, and null after the walk.
  void Step(GameObject** currentObject);
  // The step while the world is frozen: only live objects of order 90000
  // and above update, nothing is deleted, the pending objects are merged.
  void UpdateFrozen();
  // Files the pending objects in their group lists, sorts them, repairs the
  // ordered list and merges them into it. Dead pending objects are deleted.
  void MergePending();

  // Marks dead every member of the group and every pending object of it.
  void KillGroup(int group);
  // Marks every object of the ordered list dead.
  void KillAll();
  // The clear-world sequence of a screen change: afterwards every list is
  // empty and the next object gets serial 1. Never from inside a step.
  void ClearWorld();

  // Sets an object's draw order; its place in the ordered list follows at
  // the next merge, which re-sorts. A step walks that list by index, so
  // moving the entry at once would update some object twice or skip one in
  // that tick; the object itself is not updated again either way.
  void ChangeOrder(GameObject* object, i32 newOrder);

  // Rebuilds members of a group as gems in place (defined with the gems).
  void ConvertGroupToGems(int group, GameObject* owner);

  // Group-list upkeep for code that moves objects between groups in place.
  // AddToGroup files the object under its `group` and sets its groupIndex;
  // false (nothing changed) for group 0, a group out of range or a full
  // list. RemoveFromGroup swap-removes it when it is listed there at its
  // groupIndex, else does nothing.
  bool AddToGroup(GameObject* object);
  void RemoveFromGroup(GameObject* object);
  // Takes an object out of the pending list (the newest entry is looked at
  // first); false when it is not there.
  bool DropPending(GameObject* object);
  // Copies a listed object's position and bound radius into the mirror;
  // nothing for an object not listed at its groupIndex.
  void RefreshMirror(const GameObject* object);

  // Collision queries (world/collision.cpp). Members of `group` whose shapes
  // overlap `shape` at position and angle, walked from the group list's last
  // entry down, then (alsoPending) the pending list likewise. maxHits -1 is
  // no limit. Returns CollisionResults, valid until the next query.
  Array<CollisionPair>& Query(GameObject* self, const CollisionShape* shape, const Vec2* position,
                              const Angle* angle, int group, bool alsoPending, int maxHits);
  Array<CollisionPair>& QueryObject(GameObject* self, int group, bool alsoPending, int maxHits);
  Array<CollisionPair>& QueryShape(const CollisionShape* shape, const Vec2* position, const Angle* angle,
                                   int group, bool alsoPending, int maxHits);

  Array<GameObject*> objects;  // sorted by ObjectOrderLess after every merge
  Array<GameObject*> pending;  // in registration order
  Array<GameObject*> groups[CollisionGroupCount];
  u32 nextSerial = 1;
  // Queries answered by the plain walk of collision_reference.h instead of
  // the fast one: the reference that tests and benchmarks hold it against.
  bool plainQueries = false;

 private:
  // The mirror of a group list, or null when this manager has none (every
  // mirror is taken) or it is out of step with the list; the queries then
  // read the objects.
  const CollisionMirror* MirrorOf(int group) const {
    return mirror_ != nullptr && mirror_->count[group] == groups[group].count ? mirror_ : nullptr;
  }

  CollisionMirror* mirror_ = nullptr;
  // Removes entry i of pending by swap-remove and deletes the object.
  void DeletePendingAt(i32 i);

  i32 removedInStep_ = 0;  // entries of `objects` already deleted in this step
  bool busy_ = false;      // inside a step or merge; nested calls are ignored
};

extern ObjectManager* TheObjectManager;

inline void ObjectManager::RefreshMirror(const GameObject* object) {
  const int g = object->group;
  if (mirror_ == nullptr || g <= 0 || g >= CollisionGroupCount) return;
  const i32 k = object->groupIndex;
  const Array<GameObject*>& list = groups[g];
  if (k >= list.count || list.data[k] != object) return;
  const Vec2 p = object->position;
  mirror_->x[g][k] = p.x;
  mirror_->y[g][k] = p.y;
  mirror_->radius[g][k] = object->shape != nullptr ? object->shape->boundRadius : 0.0f;
}

// a before b by draw order (signed), then serial (unsigned); takes any two
// world objects, whatever their classes.
inline bool ObjectOrderLess(const GameObject* a, const GameObject* b) {
  return ObjectOrderLess<GameObject>(a, b);
}
