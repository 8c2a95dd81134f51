/*
 * Follows game objects through the object manager: new ones wait in a pending list, a merge files
 * them into the ordered list and their group's list, and each step walks the ordered list, deletes
 * the dead at their turn and ends with a merge. Probes write their serial to the shared log when
 * updated, which shows who ran and in what order. The manager tests run twice, with the memory
 * pools and over the plain heap. The last tests check the interpolation of angles and positions
 * used for drawing, without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/weak_ref.h"
#include "tests/world/world_fixture.h"

namespace {

using ObjectManagerTest = WorldTest;

TEST_P(ObjectManagerTest, UpdatesByDrawOrderThenSerial) {
  // Created in this order; serial = position in the table + 1.
  const i32 orders[] = {5000, 2000, -5, 2000, DrawOrderScreenFade, 0, -70000, 5000};
  // Creating an object can yield null when there is no room, so the result is checked.
  for (i32 order : orders) ASSERT_NE(new Probe(order), nullptr);
  ASSERT_EQ(world().pending.count, 8);
  world().MergePending();
  world().Update();
  // Orders are signed, so -70000 (serial 7) and -5 (serial 3) come before 0. Equal orders go by
  // serial: 2 before 4 at order 2000, 1 before 8 at 5000.
  const std::vector<u32> expected = {7, 3, 6, 2, 4, 1, 8, 5};
  EXPECT_EQ(log, expected);
  for (i32 i = 0; i < world().objects.count; ++i) EXPECT_EQ(world().objects[i]->serial, expected[i]);
}

TEST_P(ObjectManagerTest, NewObjectsFirstUpdateInTheNextTick) {
  Probe* parent = new Probe(DrawOrderEnemy);
  Probe* child = nullptr;
  parent->onUpdate = [&](Probe&) {
    if (child == nullptr) child = new Probe(DrawOrderDefault);  // updates before the parent once merged
  };
  world().MergePending();
  world().Update();
  ASSERT_NE(child, nullptr);
  // The child was pending during the walk, so it missed this step; the merge at the end then filed
  // it ahead of its parent.
  EXPECT_EQ(child->updates, 0);
  EXPECT_EQ(world().pending.count, 0);
  ASSERT_EQ(world().objects.count, 2);
  EXPECT_EQ(world().objects[0], child);
  world().Update();
  EXPECT_EQ(child->updates, 1);
  EXPECT_EQ(parent->updates, 2);
}

// Who marks the victim dead in the first step, and what that means for it.
struct DeathCase {
  const char* name;
  int killer;  // index of the object that marks the victim (1) in its update
  bool victimUpdatedInFirstStep;
  bool victimGoneAfterFirstStep;
};

// The walk looks at the flag when it reaches an object. A victim marked before its turn is deleted
// without an update; one marked during or after its turn stays listed until the next step.
TEST_P(ObjectManagerTest, DeadFlagTakesEffectAtTheVictimsTurn) {
  const DeathCase cases[] = {
      {"marked by an earlier object", 0, false, true},
      {"marks itself", 1, true, false},
      {"marked by a later object", 2, true, false},
  };
  for (const DeathCase& c : cases) {
    SCOPED_TRACE(c.name);
    world().ClearWorld();
    Probe* p[3];
    for (int i = 0; i < 3; ++i) p[i] = new Probe(1000 + i, GroupEnemies, Circle12Shape);
    world().MergePending();
    // The raw pointer cannot tell whether the victim was deleted; the weak reference turns null
    // when it is.
    WeakRef<GameObject> victim = p[1];
    Probe* target = p[1];
    p[c.killer]->onUpdate = [target](Probe&) { target->dead = true; };
    // Copied now, because the victim may already be freed when the log is searched.
    const u32 victimSerial = target->serial;
    // Serials restart at each ClearWorld, so entries left from an earlier case could pass for this
    // victim's.
    log.clear();
    world().Update();
    EXPECT_EQ(std::count(log.begin(), log.end(), victimSerial), c.victimUpdatedInFirstStep ? 1 : 0);
    if (c.victimGoneAfterFirstStep) {
      EXPECT_EQ(victim.Get(), nullptr);
      EXPECT_EQ(world().objects.count, 2);
    } else {
      ASSERT_NE(victim.Get(), nullptr);
      // Still listed, but skipped by walkers until its next turn.
      EXPECT_EQ(world().objects.count, 3);
      // All three probes overlap the query shape, so a count of 2 means that only the dead one was
      // left out.
      EXPECT_EQ(
          world().QueryShape(Circle24Shape, PositionPtr(target->position), &target->angle, GroupEnemies, false, -1).count,
          2);
      // The later killer still runs after the victim is deleted in the coming step, and its
      // callback would write through the freed `target`.
      p[c.killer]->onUpdate = nullptr;
      world().Update();
      EXPECT_EQ(victim.Get(), nullptr);
      EXPECT_EQ(world().objects.count, 2);
    }
    ExpectGroupsConsistent();
  }
}

TEST_P(ObjectManagerTest, StepNamesTheObjectBeingUpdated) {
  GameObject* current = nullptr;
  std::vector<bool> matched;
  for (int i = 0; i < 3; ++i) {
    Probe* p = new Probe(DrawOrderEnemy + i);
    // Compares the pointer during the object's own update, as Step changes it from one object to
    // the next.
    p->onUpdate = [&](Probe& self) { matched.push_back(current == &self); };
  }
  world().MergePending();
  world().Step(&current);
  // Three entries, all true, also prove that each probe ran once. Afterwards the pointer is null,
  // so it does not linger on an object that may be deleted.
  EXPECT_EQ(matched, std::vector<bool>(3, true));
  EXPECT_EQ(current, nullptr);
}

// An object that dies before its first merge is deleted there, without entering a list or getting
// an update.
TEST_P(ObjectManagerTest, DeadPendingObjectIsDeletedByTheMergeUnseen) {
  Probe* doomed = new Probe(DrawOrderDefault, GroupEnemies, Circle12Shape);
  WeakRef<GameObject> ref = doomed;
  doomed->dead = true;
  world().MergePending();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(world().objects.count, 0);
  EXPECT_EQ(world().groups[GroupEnemies].count, 0);
  EXPECT_TRUE(log.empty());
}

TEST_P(ObjectManagerTest, DeadPendingObjectChangesTheFilingOrder) {
  Probe* a = new Probe(DrawOrderBullet, GroupEnemyBullets);
  Probe* b = new Probe(DrawOrderBullet, GroupEnemyBullets);
  Probe* c = new Probe(DrawOrderBullet, GroupEnemyBullets);
  a->dead = true;
  world().MergePending();
  const Array<GameObject*>& bullets = world().groups[GroupEnemyBullets];
  ASSERT_EQ(bullets.count, 2);
  // The pending list a, b, c is filed as c, b: the last entry takes the place of the removed one.
  // Group order is therefore not creation order.
  EXPECT_EQ(bullets[0], c);
  EXPECT_EQ(bullets[1], b);
  // The ordered list still goes by serial.
  EXPECT_EQ(world().objects[0], b);
  EXPECT_EQ(world().objects[1], c);
  ExpectGroupsConsistent();
}

TEST_P(ObjectManagerTest, GroupListsStayConsistentThroughDeletions) {
  // Several groups, killed in a pattern that removes firsts, lasts and
  // middles of each list over a few steps.
  std::vector<Probe*> all;
  for (int i = 0; i < 90; ++i) {
    // Groups 1 to 4 only; group 0 keeps no list. Seven draw orders mix the groups along the walk.
    Probe* p = new Probe(DrawOrderDefault + (i % 7), u16(1 + i % 4), Circle12Shape);
    ASSERT_NE(p, nullptr);
    all.push_back(p);
  }
  world().MergePending();
  ExpectGroupsConsistent();
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    for (GameObject* o : world().objects) {
      // Each round picks another remainder of the serial by 5: first 0, then 2, 4 and 1. Of the 90
      // probes 18 go each time, and the 18 with remainder 3 are left. Setting the flag does not
      // alter the list being walked here.
      if ((o->serial * 7 + u32(round)) % 5 == 0) o->dead = true;
    }
    world().Update();
    ExpectGroupsConsistent();
    for (GameObject* o : world().objects) EXPECT_FALSE(o->dead);
  }
}

TEST_P(ObjectManagerTest, FrozenStepRunsOnlyTheTopOrders) {
  Probe* world1 = new Probe(DrawOrderController);
  // One below the limit and one exactly on it: the limit itself still runs while frozen.
  Probe* below = new Probe(DrawOrderRunsWhileFrozen - 1);
  Probe* over = new Probe(DrawOrderRunsWhileFrozen);
  Probe* menu = new Probe(DrawOrderMenu);
  Probe* deadOver = new Probe(DrawOrderScreenFade);
  world().MergePending();
  WeakRef<GameObject> deadRef = deadOver;
  // Marked only after the merge, which would otherwise delete it at once.
  deadOver->dead = true;
  below->SetPosition(Vec2(5, 5));
  Probe* made = nullptr;
  menu->onUpdate = [&](Probe&) {
    if (made == nullptr) made = new Probe(DrawOrderMenu);
  };
  world().UpdateFrozen();
  EXPECT_EQ(world1->updates, 0);
  EXPECT_EQ(below->updates, 0);
  EXPECT_EQ(below->previousPosition.x, 0.0f);  // stands still: no copy of the state
  EXPECT_EQ(over->updates, 1);
  EXPECT_EQ(menu->updates, 1);
  EXPECT_NE(deadRef.Get(), nullptr);  // waits for the first normal step
  ASSERT_NE(made, nullptr);
  // A frozen step merges too, so the new probe is already listed, though not yet updated. The
  // count of 6 is the five first probes, the dead one among them, plus this one.
  EXPECT_EQ(world().pending.count, 0);
  EXPECT_EQ(world().objects.count, 6);
  world().Update();
  EXPECT_EQ(deadRef.Get(), nullptr);
  EXPECT_EQ(made->updates, 1);
}

TEST_P(ObjectManagerTest, ClearWorldEmptiesEverythingAndRestartsSerials) {
  for (int i = 0; i < 5; ++i) new Probe(DrawOrderDefault + i, GroupEnemies, Circle12Shape);
  world().MergePending();
  Probe* spawner = new Probe(DrawOrderController);
  world().MergePending();
  // Leaves a merged gem behind as well, so the clear has to empty more than one group list.
  spawner->onUpdate = [](Probe&) { new Probe(DrawOrderDefault, GroupGems, GemShape); };
  world().Update();
  new Probe(DrawOrderDefault, GroupPlayerShots);  // still pending at the clear
  ASSERT_GT(world().pending.count, 0);
  world().ClearWorld();
  EXPECT_EQ(world().objects.count, 0);
  EXPECT_EQ(world().pending.count, 0);
  for (int g = 0; g < CollisionGroupCount; ++g) EXPECT_EQ(world().groups[g].count, 0);
  Probe* first = new Probe();
  // A cleared world hands out serials from 1 again, so serials are unique only between two clears.
  EXPECT_EQ(first->serial, 1u);
}

TEST_P(ObjectManagerTest, KillGroupAlsoKillsPendingMembers) {
  Probe* oldShot = new Probe(DrawOrderPlayerBullet, GroupPlayerShots);
  Probe* enemy = new Probe(DrawOrderEnemy, GroupEnemies);
  world().MergePending();
  Probe* newShot = new Probe(DrawOrderPlayerBullet, GroupPlayerShots);
  Probe* newGem = new Probe(DrawOrderGem, GroupGems);
  // Only sets the dead flags. The listed shot is deleted at its turn in the next step, the pending
  // one by the merge.
  world().KillGroup(GroupPlayerShots);
  EXPECT_TRUE(oldShot->dead);
  EXPECT_TRUE(newShot->dead);
  EXPECT_FALSE(enemy->dead);
  EXPECT_FALSE(newGem->dead);
  world().KillGroup(-1);  // out of range: nothing
  world().KillGroup(CollisionGroupCount);
  world().Update();
  EXPECT_EQ(world().groups[GroupPlayerShots].count, 0);
  ExpectGroupsConsistent();
}

TEST_P(ObjectManagerTest, OrderChangedInPlaceTakesEffectAtTheNextMerge) {
  for (bool withPending : {false, true}) {
    SCOPED_TRACE(withPending);
    world().ClearWorld();
    Probe* a = new Probe(100);
    Probe* b = new Probe(200);
    Probe* c = new Probe(300);
    world().MergePending();
    // Writes the field directly, not through ChangeOrder. The merge must notice this even when
    // nothing is pending, which is why both cases are run.
    a->order = 250;  // now between b and c
    if (withPending) new Probe(50);
    world().MergePending();
    // The extra probe has order 50 and sorts first, which shifts the other three by one.
    const i32 base = withPending ? 1 : 0;
    ASSERT_EQ(world().objects.count, 3 + base);
    EXPECT_EQ(world().objects[base + 0], b);
    EXPECT_EQ(world().objects[base + 1], a);
    EXPECT_EQ(world().objects[base + 2], c);
  }
}

TEST_P(ObjectManagerTest, ListsAreReservedOnceAtCreation) {
  EXPECT_EQ(world().objects.capacity, ObjectManager::MaxObjects);
  EXPECT_EQ(world().pending.capacity, ObjectManager::MaxObjects);
  // Group 0 reserves nothing, because objects without a group are in no group list.
  EXPECT_EQ(world().groups[0].capacity, 0);
  for (int g = 1; g < CollisionGroupCount; ++g)
    EXPECT_EQ(world().groups[g].capacity, ObjectManager::MaxGroupObjects);
  if (GetParam()) {
    // The two 3000-pointer lists take the largest class, the group lists
    // the next one down.
    EXPECT_EQ(PoolClassOf(world().objects.data), PoolClassCount - 1);
    EXPECT_EQ(PoolClassOf(world().pending.data), PoolClassCount - 1);
    for (int g = 1; g < CollisionGroupCount; ++g)
      EXPECT_EQ(PoolClassOf(world().groups[g].data), PoolClassCount - 2);
  }
  GameObject* const* storage = world().objects.data;
  for (int i = 0; i < 150; ++i) ASSERT_NE(new Probe(i % 5, u16(i % CollisionGroupCount)), nullptr);
  world().MergePending();
  world().Update();
  // The same address after 150 additions means that the list never had to move to a larger block.
  EXPECT_EQ(world().objects.data, storage);
}

TEST_P(ObjectManagerTest, FullWorldRefusesNewObjects) {
  // Over the heap the world's own limit refuses; in the pools the object's
  // class runs out first. Either way new yields null and the world goes on.
  static_assert(sizeof(BigProbe) > 128 && sizeof(BigProbe) < 256, "BigProbe must use pool class 2");
  // With pools the limit is what is still free in the class, since other objects may already use
  // some of it.
  const i32 limit = GetParam() ? i32(PoolClassCapacity(2) - PoolClassUsed(2)) : ObjectManager::MaxObjects;
  PoolRefusals = 0;
  i32 made = 0;
  // Runs at most ten past the limit, so a world that never refuses fails the count below and does
  // not loop without end.
  while (made < limit + 10) {
    // Half merged, half still pending: both count.
    if (made == limit / 2) world().MergePending();
    if (new BigProbe(DrawOrderDefault + made % 3) == nullptr) break;
    ++made;
  }
  EXPECT_EQ(made, limit);
  // Checked over the heap only: with pools the class runs out by its own limit, which says nothing
  // about the world's.
  if (!GetParam()) {
    EXPECT_FALSE(world().HasRoom());
  }
  world().MergePending();
  // An update that tries to create while full gets null too.
  Probe* first = static_cast<Probe*>(world().objects[0]);
  bool refused = false;
  first->onUpdate = [&](Probe&) { refused = new BigProbe() == nullptr; };
  world().Update();
  EXPECT_TRUE(refused);
  // Both refusals are counted, whichever limit gave them.
  EXPECT_EQ(PoolRefusals, 2u);
  // The refused objects left no trace: neither the failed creation in the loop nor the one during
  // the update was listed.
  EXPECT_EQ(world().objects.count, made);
  ExpectGroupsConsistent();
  // A death makes room again at the next step.
  first->onUpdate = nullptr;
  first->dead = true;
  world().Update();
  EXPECT_NE(new BigProbe(), nullptr);
  world().MergePending();
  // One died and one was added, so the count is back where it was.
  EXPECT_EQ(world().objects.count, made);
}

TEST_P(ObjectManagerTest, FullGroupRefusesTheNewMemberAtTheMerge) {
  for (i32 i = 0; i < ObjectManager::MaxGroupObjects; ++i) {
    ASSERT_NE(new BigProbe(DrawOrderBullet, GroupEnemyBullets), nullptr);
  }
  world().MergePending();
  // Creation succeeds because the world has room; the group's limit is only applied at the merge,
  // which then deletes the object. The gem waiting behind it must still be filed.
  Probe* extra = new BigProbe(DrawOrderBullet, GroupEnemyBullets);
  Probe* gem = new BigProbe(DrawOrderGem, GroupGems);
  ASSERT_NE(extra, nullptr);
  WeakRef<GameObject> extraRef = extra;
  world().MergePending();
  EXPECT_EQ(extraRef.Get(), nullptr);
  EXPECT_EQ(world().groups[GroupEnemyBullets].count, ObjectManager::MaxGroupObjects);
  EXPECT_EQ(world().groups[GroupGems].count, 1);
  EXPECT_EQ(world().groups[GroupGems][0], gem);
  EXPECT_EQ(world().objects.count, ObjectManager::MaxGroupObjects + 1);
  ExpectGroupsConsistent();
  // After deaths the group takes new members again.
  world().KillGroup(GroupEnemyBullets);
  world().Update();
  EXPECT_NE(new BigProbe(DrawOrderBullet, GroupEnemyBullets), nullptr);
  world().MergePending();
  EXPECT_EQ(world().groups[GroupEnemyBullets].count, 1);
  ExpectGroupsConsistent();
}

TEST_P(ObjectManagerTest, GroupUpkeepForObjectsMovedInPlace) {
  Probe* a = new Probe(DrawOrderBullet, GroupEnemyBullets);
  Probe* b = new Probe(DrawOrderBullet, GroupEnemyBullets);
  world().MergePending();
  world().RemoveFromGroup(a);
  world().RemoveFromGroup(a);  // not listed any more: nothing
  ASSERT_EQ(world().groups[GroupEnemyBullets].count, 1);
  EXPECT_EQ(world().groups[GroupEnemyBullets][0], b);
  // The entry behind the removed one moved down from 1 to 0, and its stored index has to follow.
  EXPECT_EQ(b->groupIndex, 0);
  // Changed between the removal and the adding: the first finds the old list by this field, the
  // second the new one.
  a->group = GroupGems;
  EXPECT_TRUE(world().AddToGroup(a));
  EXPECT_EQ(world().groups[GroupGems][a->groupIndex], a);
  ExpectGroupsConsistent();
  // An object out of every list whose stale index points at another
  // object's entry (a conversion the full gem list refused) is deleted
  // without touching that entry.
  world().RemoveFromGroup(b);
  b->group = GroupGems;
  // Makes sure the setup holds: both indices are the same, so deleting b by index alone would
  // remove a from the gem list.
  ASSERT_EQ(b->groupIndex, a->groupIndex);
  b->dead = true;
  world().Update();
  ASSERT_EQ(world().groups[GroupGems].count, 1);
  EXPECT_EQ(world().groups[GroupGems][0], a);
  EXPECT_EQ(world().groups[GroupEnemyBullets].count, 0);
  ExpectGroupsConsistent();

  Probe* c = new Probe();
  // True means the object was pending and now belongs to the caller; the second call finds
  // nothing.
  EXPECT_TRUE(world().DropPending(c));
  EXPECT_FALSE(world().DropPending(c));
  delete c;  // out of the world, so ours again
}

TEST_P(ObjectManagerTest, ObjectModelDefaults) {
  Probe* p = new Probe();
  EXPECT_EQ(p->order, i32(DrawOrderDefault));
  struct Pod : Controller {
    void Update() override { ++updates; }
    int updates = 0;
  };
  Pod* c = new Pod();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->order, i32(DrawOrderController));
  EXPECT_EQ(c->position.x, 0.0f);
  EXPECT_EQ(c->position.y, 0.0f);
  EXPECT_EQ(c->serial, p->serial + 1);
  for (int kind : {DamageHit, DamageThrownOption, DamageBlast}) {
    // The base objects ignore damage of each kind listed, whether the amount is large or negative.
    c->TakeDamage(1000, kind);
    p->TakeDamage(-5, kind);
  }
  EXPECT_FALSE(c->dead);
  EXPECT_FALSE(p->dead);
  world().MergePending();
  world().Update();
  world().Update();
  EXPECT_EQ(c->updates, 2);
}

TEST_P(ObjectManagerTest, ConstructorWrapsTheAngle) {
  Probe* p = new Probe();
  struct Turned : GameObject {
    Turned() : GameObject(Vec2(3, 4), 3.0f * kPi / 2.0f) {}
  };
  Turned* t = new Turned();
  // 3 pi / 2 less a full turn is -pi / 2. The previous angle starts out the same, so the first
  // drawn frame does not turn.
  EXPECT_NEAR(t->angle.value, -kPi / 2, 1e-6);
  EXPECT_EQ(t->previousAngle.value, t->angle.value);
  EXPECT_EQ(t->position.x, 3.0f);
  EXPECT_EQ(t->previousPosition.y, 4.0f);
  EXPECT_EQ(p->angle.value, 0.0f);
}

TEST_P(ObjectManagerTest, DestroyingClearsEveryWeakRef) {
  Probe* p = new Probe();
  WeakRef<GameObject> r1 = p, r2 = p;
  WeakRef<Probe> r3 = p;
  // Has no weak reference at all, so deletion is also tried with nothing to clear.
  Probe* lone = new Probe();
  world().MergePending();
  p->dead = true;
  lone->dead = true;
  world().Update();
  EXPECT_EQ(r1.Get(), nullptr);
  EXPECT_EQ(r2.Get(), nullptr);
  EXPECT_EQ(r3.Get(), nullptr);
  EXPECT_EQ(world().objects.count, 0);
}

// True runs a test with the pools, false over the heap; GetParam tells the tests which limit
// applies.
INSTANTIATE_TEST_SUITE_P(World, ObjectManagerTest, ::testing::Bool(), PoolsName);

struct LerpCase {
  f32 from, to, t, expected;
};

TEST(DrawInterpolation, AnglesTakeTheShorterWay) {
  // From 3 to -3 the direct difference is -6, but going up through pi is only about 0.28. Halfway
  // is therefore pi, where a plain blend would give 0.
  const LerpCase cases[] = {
      {3.0f, -3.0f, 0.0f, 3.0f}, {3.0f, -3.0f, 1.0f, -3.0f}, {3.0f, -3.0f, 0.5f, kPi},  // through pi, not 0
      {-3.0f, 3.0f, 0.5f, -kPi}, {0.5f, 1.5f, 0.5f, 1.0f},   {-0.5f, 0.5f, 0.25f, -0.25f},
  };
  for (const LerpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.t);
    const f32 a = InterpolateAngle(c.from, c.to, c.t);
    // pi and -pi are the same heading.
    const f32 off = std::fabs(c.expected) > 3.1f ? std::fabs(a) - std::fabs(c.expected) : a - c.expected;
    EXPECT_NEAR(off, 0.0f, 1e-5f);
    EXPECT_LE(std::fabs(a), kPi);
  }
  // The short way never leaves the stretch between 3 and pi in size; the long way would sink
  // towards 0.
  for (f32 t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_GT(std::fabs(InterpolateAngle(3.0f, -3.0f, t)), 2.99f);
}

TEST(DrawInterpolation, PositionsGoFromPreviousToCurrent) {
  const Vec2 from(10, -4), to(20, 6);
  EXPECT_EQ(InterpolatePosition(from, to, 0.0f).x, 10.0f);
  EXPECT_EQ(InterpolatePosition(from, to, 0.0f).y, -4.0f);
  EXPECT_EQ(InterpolatePosition(from, to, 1.0f).x, 20.0f);
  EXPECT_EQ(InterpolatePosition(from, to, 1.0f).y, 6.0f);
  // A quarter of the way: 10 + 0.25 * 10 = 12.5, and -4 + 0.25 * 10 = -1.5.
  EXPECT_EQ(InterpolatePosition(from, to, 0.25f).x, 12.5f);
  EXPECT_EQ(InterpolatePosition(from, to, 0.25f).y, -1.5f);
}

}  // namespace
