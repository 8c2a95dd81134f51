// The tutorial's target plane and its gun.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/paths/path_mover.h"
#include "frontend/tutorial/demo_gun.h"
#include "frontend/tutorial/demo_plane.h"
#include "tests/support/saved_settings.h"
#include "tests/world/world_fixture.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/gem.h"
#include "world/effects/thrown_option.h"

namespace {

// Builds a target plane in a shared game world, steps the world by hand and checks the plane's
// flight, its gun, its hit points and what a thrown option does to its bullets. A plane made by
// MakePlane is merged but not updated, so the number of Step calls that follow equals its number
// of updates, and the firing tests count on that. Bullets and gems are looked up by type among the
// live objects, and bullets are matched to the plane through their owner. Tests that outlive the
// plane watch it through a WeakRef.
class DemoPlaneTest : public SharedGameWorld {
 protected:
  DemoPlaneTest() : SharedGameWorld(5, Vec2(160, 220)) {}
  void SetUp() override {
    Options.soundEffects = 0;
    SharedGameWorld::SetUp();
    StartRunInPlay();
  }

  void Step() { world().Step(&TheGame->currentObject); }
  // A plane made in the last world step's place: merged, not yet updated.
  DemoPlane* MakePlane(f32 x) {
    DemoPlane* plane = DemoPlane::Create(x);
    world().MergePending();
    return plane;
  }

  // Searches the pending list as well as the merged one, because an object made during a step can
  // still be waiting there. Merged objects come first and list order is kept, which lets a test
  // address a fan's bullets by index.
  template <typename T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (Array<GameObject*>* list : {&world().objects, &world().pending}) {
      for (GameObject* o : *list) {
        if (o == nullptr || o->dead) continue;
        if (T* t = dynamic_cast<T*>(o)) found.push_back(t);
      }
    }
    return found;
  }
  std::vector<Bullet*> BulletsOf(const GameObject* owner) {
    std::vector<Bullet*> found;
    for (Bullet* b : Live<Bullet>())
      if (b->owner.Get() == owner) found.push_back(b);
    return found;
  }

  SavedSettings settings;
};

TEST_F(DemoPlaneTest, IsATwelvePointTargetThatFliesStraightDownItsColumn) {
  DemoPlane* plane = MakePlane(68);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->hitPoints, 12);
  EXPECT_EQ(plane->gemValue, 5);
  EXPECT_EQ(plane->shape, Circle24Shape);
  EXPECT_EQ(plane->group, GroupEnemies);
  EXPECT_EQ(plane->order, i32(DrawOrderEnemy));
  // Stops the test if the mover is of another type, which is what makes the static_cast on the
  // next line valid.
  ASSERT_NE(dynamic_cast<PathMover*>(plane->mover), nullptr);
  EXPECT_EQ(static_cast<PathMover*>(plane->mover)->fireDelay, 100);
  EXPECT_NE(dynamic_cast<DemoGun*>(plane->gun), nullptr);
  // Placed by its first move, just below its start above the screen.
  EXPECT_EQ(plane->position.x, 68.0f);
  EXPECT_GT(plane->position.y, -16.0f);
  EXPECT_LT(plane->position.y, 0.0f);

  WeakRef<DemoPlane> ref(plane);
  f32 lastY = plane->position.y;
  int updates = 0;
  while (ref.Get() != nullptr && updates < 1000) {
    Step();
    ++updates;
    // The step just taken may have removed the plane, so the reference is asked again before its
    // position is read. lastY therefore keeps the last height seen alive.
    if (DemoPlane* p = ref.Get()) {
      EXPECT_EQ(p->position.x, 68.0f);
      EXPECT_GT(p->position.y, lastY);
      lastY = p->position.y;
    }
  }
  // 24 pixels past the foot of the screen it is culled, some ten updates
  // before its line's end at y 272.
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_GT(lastY, 263.0f);
  EXPECT_GT(updates, 340);
  EXPECT_LT(updates, 359);
}

TEST_F(DemoPlaneTest, FiresTwoFansOfSevenDownFromItsNose) {
  DemoPlane* plane = MakePlane(100);
  ASSERT_NE(plane, nullptr);
  for (int i = 0; i < 99; ++i) Step();
  EXPECT_TRUE(BulletsOf(plane).empty());

  // Its 100th update reaches the fire delay: the first fan.
  Step();
  const std::vector<Bullet*> first = BulletsOf(plane);
  ASSERT_EQ(first.size(), 7u);
  const Vec2 muzzle = plane->position + Vec2(0, 12);
  for (Bullet* b : first) {
    EXPECT_EQ(b->type, BulletTypes[4]);
    EXPECT_EQ(b->position.x, muzzle.x);
    EXPECT_EQ(b->position.y, muzzle.y);
    EXPECT_GT(b->velocity.y, 0.0f) << "every bullet flies down";
    EXPECT_NEAR(b->velocity.Length(), 3.1f, 1e-4f);
  }
  // The fan covers pi -+ 0.5 evenly, its middle bullet straight down.
  EXPECT_NEAR(first[3]->velocity.x, 0.0f, 1e-4f);
  // Angles here are measured from straight down. Seven bullets over 1 radian lie 1/6 apart: index
  // 0 is at pi - 0.5, which leans right by 0.5, and index 3 is at pi - 0.5 + 3/6 = pi.
  EXPECT_NEAR(std::atan2(first[0]->velocity.x, first[0]->velocity.y), 0.5f, 1e-4f);

  // The first fan left on update 100, so update 119 must add nothing and update 120 brings the
  // second.
  for (int i = 0; i < 19; ++i) Step();
  EXPECT_EQ(BulletsOf(plane).size(), 7u);
  Step();
  const std::vector<Bullet*> both = BulletsOf(plane);
  ASSERT_EQ(both.size(), 14u);
  int slower = 0;
  for (Bullet* b : both)
    if (std::fabs(b->velocity.Length() - 3.1f * 0.9f) < 1e-4f) ++slower;
  // Seven of the fourteen fly at 3.1 * 0.9 = 2.79.
  EXPECT_EQ(slower, 7);
}

TEST_F(DemoPlaneTest, TakesTwelveHitPoints) {
  DemoPlane* plane = MakePlane(100);
  ASSERT_NE(plane, nullptr);
  plane->TakeDamage(11, DamageHit);
  EXPECT_FALSE(plane->dead);
  EXPECT_EQ(plane->hitPoints, 1);
  EXPECT_EQ(TheGame->score, 0);
  plane->TakeDamage(1, DamageHit);
  EXPECT_TRUE(plane->dead);
  EXPECT_EQ(TheGame->score, 20 * 5);
}

TEST_F(DemoPlaneTest, AKillByTheThrownOptionTurnsItsBulletsToGems) {
  DemoPlane* plane = MakePlane(100);
  ASSERT_NE(plane, nullptr);
  for (int i = 0; i < 120; ++i) Step();
  Bullet* stranger = new Bullet(BulletTypes[4], Vec2(250, 100), kPi);
  ASSERT_NE(stranger, nullptr);
  // At rest it cannot drift off the screen before the final check.
  stranger->velocity = Vec2(0, 0);
  const size_t fired = BulletsOf(plane).size();
  ASSERT_EQ(fired, 14u);

  WeakRef<DemoPlane> ref(plane);
  ASSERT_NE(new ThrownOption(Vec2(100, 220), plane->position), nullptr);
  for (int i = 0; i < 30 && ref.Get() != nullptr; ++i) Step();
  ASSERT_EQ(ref.Get(), nullptr) << "the thrown option missed";

  EXPECT_TRUE(BulletsOf(plane).empty());
  // Two fans give 14 bullets, so 15 gems of this kind are expected.
  int homing = 0;
  for (Gem* g : Live<Gem>())
    if (g->kind == GemThrownOption) ++homing;
  // Every bullet of the plane, and the plane's own 5-gem.
  EXPECT_EQ(homing, int(fired) + 1);
  EXPECT_FALSE(stranger->dead) << "another owner's bullet stays a bullet";
}

TEST_F(DemoPlaneTest, GunFiresOnlyAtTicksZeroAndTwenty) {
  DemoGun gun;
  const Vec2 muzzle(160, 50);
  for (i32 t = -1; t <= 45; ++t) {
    // Nothing merges the pending list inside this loop, so its growth is exactly what one Fire
    // call made.
    const i32 before = world().pending.count;
    gun.Fire(&muzzle, t);
    const i32 made = world().pending.count - before;
    EXPECT_EQ(made, (t == 0 || t == 20) ? 7 : 0) << "t " << t;
  }
}

}  // namespace
