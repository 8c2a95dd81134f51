// Draw-order changes made while the world is being walked: every object is
// updated exactly once in that tick, and the ordered list is repaired by the
// merge that ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/world/world_fixture.h"

namespace {

using OrderChangeTest = WorldTest;

std::vector<u32> SerialsInListOrder(const ObjectManager& world) {
  std::vector<u32> out;
  for (GameObject* o : world.objects) out.push_back(o->serial);
  return out;
}

bool ListIsSorted(const ObjectManager& world) {
  for (i32 i = 1; i < world.objects.count; ++i)
    if (!ObjectOrderLess(world.objects[i - 1], world.objects[i])) return false;
  return true;
}

// Five probes at orders 100..500; during the update of `mover`, the order of
// `target` (possibly itself) becomes `newOrder`.
struct MidStepCase {
  const char* name;
  int mover;
  int target;
  i32 newOrder;
  int killedAhead;         // a probe marked dead before the step (-1: none), so the walk also compacts
  std::vector<int> after;  // probe indices in list order after the step
};

TEST_P(OrderChangeTest, ChangeInTheMiddleOfAStepUpdatesEveryObjectOnce) {
  const MidStepCase cases[] = {
      {"itself to the back", 1, 1, 600, -1, {0, 2, 3, 4, 1}},
      {"itself to the front", 2, 2, 50, -1, {2, 0, 1, 3, 4}},
      {"an updated one to behind the rest", 3, 0, 450, -1, {1, 2, 3, 0, 4}},
      {"a waiting one to the front", 0, 4, 10, -1, {4, 0, 1, 2, 3}},
      {"a waiting one past itself", 1, 3, 150, -1, {0, 3, 1, 2, 4}},
      {"itself to the back behind a dead one", 2, 2, 600, 0, {1, 3, 4, 2}},
      {"to the same order", 2, 2, 300, 1, {0, 2, 3, 4}},
  };
  for (const MidStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    world().ClearWorld();
    Probe* p[5];
    for (int i = 0; i < 5; ++i) p[i] = new Probe(100 * (i + 1));
    world().MergePending();
    if (c.killedAhead >= 0) p[c.killedAhead]->dead = true;
    Probe* target = p[c.target];
    const i32 newOrder = c.newOrder;
    p[c.mover]->onUpdate = [target, newOrder](Probe&) { TheObjectManager->ChangeOrder(target, newOrder); };

    log.clear();
    world().Update();
    std::vector<u32> once;
    for (int i = 0; i < 5; ++i)
      if (i != c.killedAhead) once.push_back(p[i]->serial);
    std::vector<u32> updated = log;
    std::sort(updated.begin(), updated.end());
    EXPECT_EQ(updated, once) << "each live object exactly once";
    EXPECT_EQ(target->order, c.newOrder);

    // The merge that ended the step put the list in its new order, and the
    // next step walks it so.
    EXPECT_TRUE(ListIsSorted(world()));
    std::vector<u32> expected;
    for (int i : c.after) expected.push_back(p[i]->serial);
    EXPECT_EQ(SerialsInListOrder(world()), expected);
    p[c.mover]->onUpdate = nullptr;
    log.clear();
    world().Update();
    EXPECT_EQ(log, expected);
  }
}

TEST_P(OrderChangeTest, ChangeWhileNewObjectsArePendingIsSortedInWithThem) {
  Probe* a = new Probe(100);
  Probe* b = new Probe(200);
  Probe* child = nullptr;
  world().MergePending();
  a->onUpdate = [&](Probe& self) {
    if (child != nullptr) return;
    child = new Probe(250);
    TheObjectManager->ChangeOrder(&self, 300);
  };
  world().Update();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->updates, 1);
  EXPECT_EQ(child->updates, 0);
  EXPECT_EQ(SerialsInListOrder(world()), (std::vector<u32>{b->serial, child->serial, a->serial}));
}

TEST_P(OrderChangeTest, ChangeWhileFrozenWaitsForTheMergeToo) {
  // A top object that drops below the frozen line runs once now and no
  // more while the world stays frozen.
  Probe* low = new Probe(DrawOrderDefault);
  Probe* menu = new Probe(DrawOrderMenu);
  Probe* fade = new Probe(DrawOrderScreenFade);
  world().MergePending();
  menu->onUpdate = [](Probe& self) { TheObjectManager->ChangeOrder(&self, DrawOrderRunsWhileFrozen - 1); };
  world().UpdateFrozen();
  EXPECT_EQ(menu->updates, 1);
  EXPECT_EQ(fade->updates, 1);
  EXPECT_EQ(low->updates, 0);
  EXPECT_EQ(SerialsInListOrder(world()), (std::vector<u32>{low->serial, menu->serial, fade->serial}));
  world().UpdateFrozen();
  EXPECT_EQ(menu->updates, 1);
  EXPECT_EQ(fade->updates, 2);
}

TEST_P(OrderChangeTest, ChangeBetweenStepsTakesItsPlaceAtTheNextMerge) {
  Probe* a = new Probe(100);
  Probe* b = new Probe(200);
  world().MergePending();
  world().ChangeOrder(a, 300);
  // The walk that follows still goes by the old places; its merge moves a.
  log.clear();
  world().Update();
  EXPECT_EQ(log, (std::vector<u32>{a->serial, b->serial}));
  EXPECT_EQ(SerialsInListOrder(world()), (std::vector<u32>{b->serial, a->serial}));
  world().ChangeOrder(nullptr, 5);  // nothing to change
  EXPECT_EQ(world().objects.count, 2);
}

INSTANTIATE_TEST_SUITE_P(World, OrderChangeTest, ::testing::Bool(), PoolsName);

}  // namespace
