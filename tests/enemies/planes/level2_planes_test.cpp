/*
 * Builds the three gunner planes of level 2 and checks what they are made of and how they act in a
 * running world. Two tests look only at a freshly built plane: which mover and gun it holds and
 * where it stands. The other two merge the plane into the world first, then step it until a bullet
 * appears or kill it outright. Bullets of a tick are told apart by serial number, gems by whether
 * they lie in the merged or the pending list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enemies/guns/fast_aimed_gun.h"
#include "enemies/guns/spread_gun.h"
#include "enemies/guns/swoop_gun.h"
#include "enemies/paths/curve_mover.h"
#include "enemies/paths/swoop_mover.h"
#include "enemies/planes/plane_diver.h"
#include "enemies/planes/plane_spreader.h"
#include "enemies/planes/plane_swooper.h"
#include "tests/enemies/planes/plane_fixture.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/gem.h"

namespace {

// Both gunships ride a SwoopMover at 0.5 pixels a tick to row 50; only the
// gun differs.
TEST_F(PlaneWorld, SwooperAndSpreaderShareTheSwoopButNotTheGun) {
  struct Case {
    const char* name;
    std::function<PathEnemy*(Vec2)> make;
    bool spreadGun;
  };
  const Case cases[] = {
      {"swooper", [](Vec2 at) { return new PlaneSwooper(at); }, false},
      {"spreader", [](Vec2 at) { return new PlaneSpreader(at); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathEnemy* plane = c.make(Vec2(40.0f, -30.0f));
    ASSERT_NE(plane, nullptr);
    // The plane holds its mover by base type, so the cast both proves the kind and opens the
    // fields checked below.
    SwoopMover* mover = dynamic_cast<SwoopMover*>(plane->mover);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->start.x, 40.0f);
    EXPECT_EQ(mover->start.y, -30.0f);
    EXPECT_EQ(mover->speed, 0.5f);
    EXPECT_EQ(mover->stopTicks, 160) << "(50 - -30) / 0.5";
    // Both casts are tested in each row, so a plane with neither gun fails as well as one with the
    // wrong gun.
    EXPECT_EQ(dynamic_cast<SpreadGun*>(plane->gun) != nullptr, c.spreadGun);
    EXPECT_EQ(dynamic_cast<SwoopGun*>(plane->gun) != nullptr, !c.spreadGun);
    // No update has run yet, so the constructor itself must have set the previous position to the
    // start.
    EXPECT_EQ(plane->previousPosition.x, 40.0f);
    EXPECT_EQ(plane->previousPosition.y, -30.0f);
  }
}

// A plane from row 0 halts after 100 ticks and opens fire: the swooper at
// once, a spreader away from the centre column 32 ticks later, one in the
// centre column at once.
TEST_F(PlaneWorld, GunshipsOpenFireWhenTheirDescentEnds) {
  struct Case {
    const char* name;
    std::function<PathEnemy*(Vec2)> make;
    Vec2 start;
    // The halt comes at (50 - 0) / 0.5 = 100; the spreader at x 100 adds its 32 ticks, giving 132.
    int firstShotTick;
  };
  const Case cases[] = {
      {"swooper", [](Vec2 at) { return new PlaneSwooper(at); }, Vec2(100.0f, 0.0f), 100},
      {"spreader", [](Vec2 at) { return new PlaneSpreader(at); }, Vec2(100.0f, 0.0f), 132},
      {"spreader in the centre", [](Vec2 at) { return new PlaneSpreader(at); }, Vec2(160.0f, 0.0f), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    PathEnemy* plane = c.make(c.start);
    ASSERT_NE(plane, nullptr);
    // Merged before the first step, so that the plane updates on tick 1 and its age matches the
    // tick count.
    world().MergePending();
    // Stays -1 if no bullet comes within 200 ticks, which fails the comparison after the loop.
    int firstShot = -1;
    for (int tick = 1; tick <= 200 && firstShot < 0; ++tick) {
      // Read before the step: whatever the step creates gets this serial or a later one, which is
      // how MadeSince finds it.
      const u32 since = world().nextSerial;
      Step();
      if (!MadeSince<Bullet>(since).empty()) firstShot = tick;
    }
    EXPECT_EQ(firstShot, c.firstShotTick);
  }
}

TEST_F(PlaneWorld, DiverFliesACurveWithAnAimedGunFromItsFirstPoint) {
  const Vec2 p0(60.0f, -20.0f), p1(100.0f, 120.0f), p2(300.0f, 60.0f);
  PlaneDiver* diver = new PlaneDiver(p0, p1, p2);
  ASSERT_NE(diver, nullptr);
  CurveMover* mover = dynamic_cast<CurveMover*>(diver->mover);
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->p1.x, p1.x);
  EXPECT_EQ(mover->p2.y, p2.y);
  EXPECT_NE(dynamic_cast<FastAimedGun*>(diver->gun), nullptr);
  EXPECT_EQ(diver->position.x, p0.x);
  EXPECT_EQ(diver->position.y, p0.y);
}

// The diver dies through its own steps: they must still convert its
// bullets and make homing gems for a kill by the thrown option.
TEST_F(PlaneWorld, DiverKilledByTheThrownOptionTurnsItsOwnBulletsIntoGems) {
  PlaneDiver* diver = new PlaneDiver(Vec2(60, 40), Vec2(100, 120), Vec2(300, 60));
  // Stands in as a second owner, so that one bullet in the world does not belong to the diver.
  Probe* other = new Probe(DrawOrderEnemy, GroupEnemies);
  ASSERT_NE(diver, nullptr);
  ASSERT_NE(other, nullptr);
  BulletOf(diver, Vec2(10, 10));
  BulletOf(diver, Vec2(20, 10));
  Bullet* foreign = BulletOf(other, Vec2(30, 10));
  // The bullets must be among the merged objects before the kill; the gems dropped by the kill are
  // then the ones left pending.
  world().MergePending();

  // Exactly the diver's 4 hit points; its gem value of 2 then scores 20 x 2 = 40.
  diver->TakeDamage(4, DamageThrownOption);
  EXPECT_TRUE(diver->dead);
  EXPECT_EQ(TheGame->score, 40);
  int converted = 0;
  int dropped = 0;
  for (GameObject* o : world().objects) {
    if (Gem* g = dynamic_cast<Gem*>(o)) {
      EXPECT_EQ(g->kind, GemThrownOption);
      ++converted;
    }
  }
  for (Gem* g : Pending<Gem>()) {
    EXPECT_EQ(g->kind, GemThrownOption);
    EXPECT_EQ(g->value, 1);
    ++dropped;
  }
  EXPECT_EQ(converted, 2) << "the diver's two bullets";
  EXPECT_EQ(dropped, 2) << "its own two 1-gems";
  EXPECT_FALSE(foreign->dead);
  // Going through GameObject forces a check of the object's real type; a cast from Bullet to
  // Bullet would pass without looking.
  EXPECT_EQ(dynamic_cast<Bullet*>(static_cast<GameObject*>(foreign)), foreign);
}

}  // namespace
