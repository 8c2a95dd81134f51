#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/pools.h"
#include "world/collision.h"
#include "world/game_object.h"
#include "world/object_manager.h"

// Every serial that updates, in update order.
inline std::vector<u32>* UpdateLog = nullptr;

// A world object whose update is logged and can run a test's action.
struct Probe : GameObject {
  explicit Probe(i32 drawOrder = DrawOrderDefault, u16 collisionGroup = GroupNone,
                 const CollisionShape* hitShape = nullptr, Vec2 at = Vec2())
      : GameObject(at, 0.0f) {
    order = drawOrder;
    group = collisionGroup;
    shape = hitShape;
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
    int grouped = 0;
    for (GameObject* o : world().objects) {
      ASSERT_NE(o, nullptr);
      if (o->group == 0) continue;
      ++grouped;
      const Array<GameObject*>& list = world().groups[o->group];
      ASSERT_LT(i32(o->groupIndex), list.count);
      EXPECT_EQ(list[o->groupIndex], o);
    }
    int listed = 0;
    for (int g = 0; g < CollisionGroupCount; ++g) listed += world().groups[g].count;
    EXPECT_EQ(listed, grouped);
    EXPECT_EQ(world().groups[0].count, 0);
  }

  std::vector<u32> log;
};

inline std::string PoolsName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Pools" : "Heap";
}
