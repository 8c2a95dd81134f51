#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/support/pool_hoard.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/game_object.h"
#include "world/core/object_manager.h"

// Every serial that updates, in update order.
inline std::vector<u32>* UpdateLog = nullptr;

// A world object whose update is logged and can run a test's action.
struct Probe : GameObject {
  explicit Probe(i32 drawOrder = DrawOrderDefault, u16 collisionGroup = GroupNone,
                 const CollisionShape* hitShape = nullptr, Vec2 at = Vec2())
      : GameObject(at, 0.0f) {
    order = drawOrder;
    group = collisionGroup;
    SetShape(hitShape);
  }
  void Update() override {
    GameObject::Update();
    ++updates;
    if (UpdateLog != nullptr) UpdateLog->push_back(serial);
    if (onUpdate) onUpdate(*this);
  }
  int updates = 0;
  std::function<void(Probe&)> onUpdate;
};

// Padded into pool class 2, which holds most world objects, so a test can
// make a thousand of them with the pools on.
struct BigProbe : Probe {
  using Probe::Probe;
  char padding[100] = {};
};

// Every merged object with a group sits at its groupIndex in that group's
// list, and the lists hold no more than those objects.
inline void ExpectGroupListsMatchObjects(const ObjectManager& world) {
  int grouped = 0;
  for (GameObject* o : world.objects) {
    ASSERT_NE(o, nullptr);
    if (o->group == 0) continue;
    ++grouped;
    const Array<GameObject*>& list = world.groups[o->group];
    ASSERT_LT(i32(o->groupIndex), list.count);
    EXPECT_EQ(list[o->groupIndex], o);
  }
  int listed = 0;
  for (int g = 0; g < CollisionGroupCount; ++g) listed += world.groups[g].count;
  EXPECT_EQ(listed, grouped);
}

// A fresh manager per test, over the system heap or over fresh pools.
class WorldTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      ThePoolAllocator.Init();
      PoolsEnabled = 1;
    }
    TheObjectManager = new ObjectManager();
    ASSERT_NE(TheObjectManager, nullptr);
    UpdateLog = &log;
  }
  void TearDown() override {
    UpdateLog = nullptr;
    delete TheObjectManager;
    TheObjectManager = nullptr;
    if (GetParam()) {
      PoolsEnabled = 0;
      ThePoolAllocator.Init();
    }
  }

  ObjectManager& world() { return *TheObjectManager; }

  // Every merged object with a group sits at its groupIndex, no group list
  // holds anything else, and nothing listed is dead-and-deleted.
  void ExpectGroupsConsistent() {
    ExpectGroupListsMatchObjects(world());
    EXPECT_EQ(world().groups[0].count, 0);
  }

  std::vector<u32> log;
};

inline std::string PoolsName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pools" : "Heap"; }

// A run in play on level 1: two lives, nothing scored, no demo, tutorial,
// pause, finished level or scripted input.
inline void StartRunInPlay() {
  Game& g = *TheGame;
  g.lives = 2;
  g.score = 0;
  g.multiplier = 1;
  g.level = 1;
  g.liveShips = 0;
  g.demoPlaying = 0;
  g.tutorialMode = 0;
  g.pauseAllowed = 1;
  g.paused = 0;
  g.levelFinished = 0;
  g.scriptedInput = 0;
  g.scriptedButtons = 0;
  g.scriptedStick = Vec2(0, 0);
  g.syncSeed = 0;
}

// One Game for the whole binary, on the heap, never destroyed (its
// destructor writes the options file).
inline Game* SharedGame() {
  static Game* game = [] {
    ScopedPoolsEnabled heap(0);
    return new Game();
  }();
  return game;
}

// A fresh manager (over fresh pools unless a test asks for the heap), the
// shared Game with clean fields and the player at `playerAt`, and a generator
// seeded with `seed` that a reference generator can follow draw by draw.
class SharedGameWorld : public ::testing::Test {
 protected:
  SharedGameWorld(u32 seed, Vec2 playerAt) : seed_(seed), playerAt_(playerAt) {}

  void SetUp() override {
    savedGame = TheGame;
    savedRandom = GlobalRandom;
    TheGame = SharedGame();
    GlobalRandom = &generator;
    StartWorld(true);
  }
  void TearDown() override {
    EndWorld();
    GlobalRandom = savedRandom;
    TheGame = savedGame;
  }

  void StartWorld(bool pools) {
    TheGame->currentObject = nullptr;
    TheGame->pendingCommand = 0;
    TheGame->hardMode = 0;
    TheGame->frozen = 0;
    TheGame->playerPos = playerAt_;
    generator.Seed(seed_);
    reference.Seed(seed_);
    ThePoolAllocator.Init();
    PoolsEnabled = pools ? 1 : 0;
    TheObjectManager = new ObjectManager();
    ASSERT_NE(TheObjectManager, nullptr);
  }
  void EndWorld() {
    hoard.Release();
    delete TheObjectManager;
    TheObjectManager = nullptr;
    PoolsEnabled = 0;
    ThePoolAllocator.Init();
    TheGame->currentObject = nullptr;
  }
  // Runs the rest of a test over the system heap, where the world can be
  // filled to its own limits.
  void RestartOnHeap() {
    EndWorld();
    StartWorld(false);
  }

  ObjectManager& world() { return *TheObjectManager; }

  // Objects of class T still pending, in creation order.
  template <typename T>
  std::vector<T*> Pending() {
    std::vector<T*> out;
    for (GameObject* o : world().pending) {
      if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    }
    return out;
  }

  // Takes every free block of the pool class that serves `size`, then
  // gives `leave` of them back.
  void FillPoolClass(u32 size, int leave) { hoard.Fill(size, leave); }

  // The next draws of the reference generator; ReferenceRange goes through
  // the game's own RandomRange.
  u32 ReferenceDraw() { return reference.NextU32(); }
  f32 ReferenceRange(f32 lo, f32 hi) {
    Sfmt* live = GlobalRandom;
    GlobalRandom = &reference;
    const f32 r = RandomRange(lo, hi);
    GlobalRandom = live;
    return r;
  }
  void SkipReference(int draws) {
    for (int i = 0; i < draws; ++i) reference.NextU32();
  }

  Game* savedGame = nullptr;
  Sfmt* savedRandom = nullptr;
  Sfmt generator;
  Sfmt reference;
  PoolHoard hoard;

 private:
  u32 seed_;
  Vec2 playerAt_;
};

// Swaps a sprite set for one of `frames` frames (frame i is i + 1 wide)
// for a test's span.
class ScopedSpriteSet {
 public:
  ScopedSpriteSet(SpriteSet& set, int frames) : set_(set), saved_(static_cast<SpriteSet&&>(set)) {
    ScopedPoolsEnabled heap(0);
    set_.Resize(frames);
    for (int i = 0; i < frames; ++i) set_[i].width = i + 1;
  }
  ~ScopedSpriteSet() {
    ScopedPoolsEnabled heap(0);
    set_.Destroy();
    set_ = static_cast<SpriteSet&&>(saved_);
  }
  ScopedSpriteSet(const ScopedSpriteSet&) = delete;
  ScopedSpriteSet& operator=(const ScopedSpriteSet&) = delete;
  int IndexOf(const SpriteFrame* f) const { return f == nullptr ? -1 : int(f - set_.data); }

 private:
  SpriteSet& set_;
  SpriteSet saved_;
};
