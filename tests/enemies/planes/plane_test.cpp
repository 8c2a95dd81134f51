/*
 * Checks the rules the planes share by running tables of them through the same steps: starting
 * values, damage, score and drops, sprite frames and gun muzzles. Small maker functions hide the
 * different constructors, and planes that take a mover get one that holds them still, so that
 * positions can be compared exactly. Kills and shots happen without stepping the world, so their
 * gems, explosions, debris and bullets are read from the pending list. NextCase starts a new world
 * between rows wherever leftovers would spoil a count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enemies/base/enemy.h"
#include "enemies/guns/single_shot_gun.h"
#include "enemies/planes/big_plane.h"
#include "enemies/planes/carrier.h"
#include "enemies/planes/medium_plane.h"
#include "enemies/planes/plane_diver.h"
#include "enemies/planes/plane_spreader.h"
#include "enemies/planes/plane_swooper.h"
#include "enemies/planes/small_plane.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/enemies/planes/plane_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet_type.h"
#include "world/effects/debris.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"

namespace {

using MakePlane = std::function<Enemy*(Vec2 at)>;

// The first three makers pass a StandMover, as these planes take their path from outside; the rest
// are given points and bring their own.
Enemy* MakeSmall(Vec2 at) { return new SmallPlane(new StandMover(at)); }
Enemy* MakeMedium(Vec2 at) { return new MediumPlane(new StandMover(at)); }
Enemy* MakeBig(Vec2 at) { return new BigPlane(new StandMover(at)); }
Enemy* MakeCarrier(Vec2 at) { return new Carrier(at); }
Enemy* MakeSwooper(Vec2 at) { return new PlaneSwooper(at); }
Enemy* MakeSpreader(Vec2 at) { return new PlaneSpreader(at); }
// The curve is laid out relative to the start: from (100, 80) it goes by way of (100, 140) to
// (160, 200).
Enemy* MakeDiver(Vec2 at) { return new PlaneDiver(at, at + Vec2(0, 60), at + Vec2(60, 120)); }

TEST_F(PlaneWorld, EveryPlaneStartsWithItsOwnValues) {
  struct Case {
    const char* name;
    MakePlane make;
    i32 hitPoints;
    i16 gemValue;
    // Shapes are shared objects, so the test compares the pointers and not the outlines.
    const CollisionShape* shape;
    i32 order;
  };
  const Case cases[] = {
      {"small plane", MakeSmall, 5, 2, Circle24Shape, 4000}, {"medium plane", MakeMedium, 30, 5, Circle24Shape, 4000},
      {"big plane", MakeBig, 15, 4, PlaneBoxShape, 4000},    {"carrier", MakeCarrier, 70, 10, Circle32Shape, 4000},
      {"swooper", MakeSwooper, 60, 5, PlaneBoxShape, 7000},  {"spreader", MakeSpreader, 60, 5, PlaneBoxShape, 7000},
      {"diver", MakeDiver, 4, 2, Level2BoxShape, 7001},
  };
  const Vec2 at(120.0f, 90.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy* plane = c.make(at);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->hitPoints, c.hitPoints);
    EXPECT_EQ(plane->gemValue, c.gemValue);
    EXPECT_EQ(plane->shape, c.shape);
    EXPECT_EQ(plane->order, c.order);
    EXPECT_EQ(plane->group, GroupEnemies);
    EXPECT_EQ(plane->state, 0);
    EXPECT_EQ(plane->age, 0);
    // Nothing has been updated, so the constructor must already have placed the plane. With a
    // StandMover the point is known only to the mover, which therefore has to be asked during
    // construction.
    EXPECT_EQ(plane->position.x, at.x);
    EXPECT_EQ(plane->position.y, at.y);
    EXPECT_EQ(plane->angle.value, 0.0f);
  }
}

// Score 20 x gem value x multiplier, the gems of the gem value, one
// explosion and, for the level-2 planes, a ring of debris.
TEST_F(PlaneWorld, ShotDownPlaneScoresAndLeavesItsGemsExplosionAndDebris) {
  struct Case {
    const char* name;
    MakePlane make;
    i64 score;  // at multiplier 1
    // The values add up to the plane's gem value, with fives used before ones: 10 gives 5 and 5,
    // while 4 gives four ones.
    std::vector<int> gems;
    f32 explosionScale;
    int debris;  // 3 inner + 2 outer for a ring of size 1, 6 + 6 for size 2
  };
  const Case cases[] = {
      {"small plane", MakeSmall, 40, {1, 1}, 2.0f, 0},   {"medium plane", MakeMedium, 100, {5}, 2.0f, 0},
      {"big plane", MakeBig, 80, {1, 1, 1, 1}, 2.0f, 0}, {"carrier", MakeCarrier, 200, {5, 5}, 2.0f, 0},
      {"swooper", MakeSwooper, 100, {5}, 2.0f, 12},      {"spreader", MakeSpreader, 100, {5}, 2.0f, 12},
      {"diver", MakeDiver, 40, {1, 1}, 1.0f, 5},
  };
  // The multiplier scales the score alone: a carrier brings 200 or 600, but drops two 5-gems
  // either way.
  for (const i32 multiplier : {1, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", multiplier " << multiplier);
      // Without a new world the gems and explosions of the last kill would still be pending and be
      // counted again.
      NextCase();
      TheGame->multiplier = multiplier;
      Enemy* plane = c.make(Vec2(100.0f, 80.0f));
      ASSERT_NE(plane, nullptr);
      // Leaves one hit point, so a small plane with 5 takes 4: damage short of a kill must score
      // nothing.
      plane->TakeDamage(plane->hitPoints - 1, DamageHit);
      EXPECT_FALSE(plane->dead);
      EXPECT_EQ(TheGame->score, 0);
      // Far more than is left, to show that the hit points stop at 0 and do not go negative.
      plane->TakeDamage(1000, DamageHit);
      EXPECT_TRUE(plane->dead);
      EXPECT_EQ(plane->hitPoints, 0);
      EXPECT_EQ(TheGame->score, c.score * multiplier);

      std::vector<int> values;
      for (Gem* g : Pending<Gem>()) {
        values.push_back(g->value);
        EXPECT_EQ(g->kind, GemDropped);
      }
      EXPECT_EQ(values, c.gems);
      const std::vector<Explosion*> explosions = Pending<Explosion>();
      // Exactly one, and checked with ASSERT because the lines below read the first entry.
      ASSERT_EQ(explosions.size(), 1u);
      EXPECT_EQ(explosions[0]->scale, c.explosionScale);
      EXPECT_EQ(explosions[0]->position.x, 100.0f);
      EXPECT_EQ(explosions[0]->position.y, 80.0f);
      EXPECT_EQ(int(Pending<Debris>().size()), c.debris);

      // Dead planes only flash: no second score, no second set of gems.
      plane->TakeDamage(1000, DamageHit);
      EXPECT_EQ(TheGame->score, c.score * multiplier);
      EXPECT_EQ(Pending<Gem>().size(), c.gems.size());
    }
  }
}

TEST_F(PlaneWorld, CarrierDropsItsTwoFiveGemsLeftAndRight) {
  Enemy* carrier = MakeCarrier(Vec2(100.0f, 80.0f));
  ASSERT_NE(carrier, nullptr);
  // The carrier's full 70 hit points in one hit; its gem value of 10 then makes two fives.
  carrier->TakeDamage(70, DamageHit);
  const std::vector<Gem*> gems = Pending<Gem>();
  ASSERT_EQ(gems.size(), 2u);
  // The gem made first lies on the right: 100 + 16 = 116, and the second at 100 - 16 = 84.
  EXPECT_NEAR(gems[0]->position.x, 116.0f, 1e-4);
  EXPECT_NEAR(gems[0]->position.y, 80.0f, 1e-4);
  EXPECT_NEAR(gems[1]->position.x, 84.0f, 1e-4);
  EXPECT_NEAR(gems[1]->position.y, 80.0f, 1e-4);
}

// Which set and frame a plane shows, with and without its hit flash.
class PlaneSprites : public PlaneWorld {
 protected:
  // A frame named by its set and index, so that the tables can state expectations without frame
  // addresses.
  struct Shown {
    const SpriteSet* set;
    int index;
    bool operator==(const Shown& o) const { return set == o.set && index == o.index; }
  };
  // Finds the set whose array the pointer falls into; the distance from the array's start is the
  // index, so data + 5 gives 5. A null pointer or one outside the three sets gives {nullptr, -1},
  // which matches no row of the table.
  Shown Where(const SpriteFrame* f) const {
    for (const SpriteSet* set : {&Plane1Sprites, &Plane2Sprites, &Plane2FlashSprites}) {
      if (f != nullptr && f >= set->data && f < set->data + set->count) return {set, int(f - set->data)};
    }
    return {nullptr, -1};
  }

  // Six frames in each set, because the highest index expected below is the diver's 5. As fixture
  // members they exist before the test body runs and go away after it.
  ScopedSpriteSet plane1{Plane1Sprites, 6};
  ScopedSpriteSet plane2{Plane2Sprites, 6};
  ScopedSpriteSet plane2Flash{Plane2FlashSprites, 6};
};

TEST_F(PlaneSprites, EachPlaneShowsItsFrameAndItsFlashFrame) {
  using FrameOf = std::function<const SpriteFrame*(Enemy*)>;
  struct Case {
    const char* name;
    MakePlane make;
    // Each row casts to a concrete class to reach its Frame. The spreader is read through
    // PlaneSwooper and must still show its own frames.
    FrameOf frame;
    Shown normal;
    Shown flashing;
  };
  // Most rows flash with the same index in the flash set. The swooper and the spreader instead
  // have their flash pictures in Plane1Sprites, at 2 and 3.
  const Case cases[] = {
      {"small plane",
       MakeSmall,
       [](Enemy* e) { return static_cast<SmallPlane*>(e)->Frame(); },
       {&Plane2Sprites, 0},
       {&Plane2FlashSprites, 0}},
      {"medium plane",
       MakeMedium,
       [](Enemy* e) { return static_cast<MediumPlane*>(e)->Frame(); },
       {&Plane2Sprites, 1},
       {&Plane2FlashSprites, 1}},
      {"big plane",
       MakeBig,
       [](Enemy* e) { return static_cast<BigPlane*>(e)->Frame(); },
       {&Plane2Sprites, 2},
       {&Plane2FlashSprites, 2}},
      {"swooper",
       MakeSwooper,
       [](Enemy* e) { return static_cast<PlaneSwooper*>(e)->Frame(); },
       {&Plane1Sprites, 1},
       {&Plane1Sprites, 2}},
      {"spreader",
       MakeSpreader,
       [](Enemy* e) { return static_cast<PlaneSwooper*>(e)->Frame(); },
       {&Plane1Sprites, 0},
       {&Plane1Sprites, 3}},
      {"diver",
       MakeDiver,
       [](Enemy* e) { return static_cast<PlaneDiver*>(e)->Frame(); },
       {&Plane2Sprites, 5},
       {&Plane2FlashSprites, 5}},
      // The tutorial's target plane borrows the medium plane's picture.
      {"any plane drawn as a medium one",
       MakeSmall,
       [](Enemy* e) { return MediumPlane::FrameFor(*e); },
       {&Plane2Sprites, 1},
       {&Plane2FlashSprites, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy* plane = c.make(Vec2(100.0f, 80.0f));
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(Where(c.frame(plane)) == c.normal);
    // This hit and the blast below take 2 points in all, so even the diver with its 4 survives to
    // the end of the row.
    plane->TakeDamage(1, DamageHit);
    EXPECT_TRUE(Where(c.frame(plane)) == c.flashing);
    plane->Update();  // the flash of a shot lasts until the next update
    EXPECT_TRUE(Where(c.frame(plane)) == c.normal);
    // The blast's flash outlasts a shot's: it still shows after seven updates and is gone after
    // the eighth.
    plane->TakeDamage(1, DamageBlast);
    for (int tick = 0; tick < 7; ++tick) plane->Update();
    EXPECT_TRUE(Where(c.frame(plane)) == c.flashing) << "a blast flashes for 8 ticks";
    plane->Update();
    EXPECT_TRUE(Where(c.frame(plane)) == c.normal);
  }
}

TEST_F(PlaneSprites, CarrierSwitchesToTheFlashSetWhileFlashing) {
  Carrier* carrier = new Carrier(Vec2(100.0f, 80.0f));
  ASSERT_NE(carrier, nullptr);
  // The carrier is asked for its whole set rather than for one frame, and the address tells which
  // set it returned.
  EXPECT_EQ(&carrier->Sprites(), &Plane2Sprites);
  carrier->TakeDamage(1, DamageHit);
  EXPECT_EQ(&carrier->Sprites(), &Plane2FlashSprites);
  carrier->Update();
  EXPECT_EQ(&carrier->Sprites(), &Plane2Sprites);
}

// The nose gun sits 12 pixels below the centre; bullets at any other t
// than the gun's are not fired.
TEST_F(PlaneWorld, SmallAndMediumPlanesFireFromTheirNose) {
  struct Case {
    const char* name;
    MakePlane make;
    i32 hardMode;
    size_t bullets;  // at t = 0
  };
  const Case cases[] = {
      {"small plane", MakeSmall, 0, 1},
      {"small plane, hard", MakeSmall, 1, 3},
      {"medium plane", MakeMedium, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    // Set after NextCase, which starts the game world anew. It raises the small plane's volley
    // from 1 bullet to 3.
    TheGame->hardMode = c.hardMode;
    // The downcast holds because both makers in this table return path enemies.
    PathEnemy* plane = static_cast<PathEnemy*>(c.make(Vec2(70.0f, 50.0f)));
    ASSERT_NE(plane, nullptr);
    // Fire runs with the plane as the current object, as in a real update, and only bullets added
    // by this call are returned.
    const std::vector<Bullet*> shots = BulletsFiredBy(plane, [&] { plane->Fire(0); });
    ASSERT_EQ(shots.size(), c.bullets);
    for (Bullet* b : shots) {
      EXPECT_EQ(b->position.x, 70.0f);
      // 12 below the centre: 50 + 12 = 62.
      EXPECT_EQ(b->position.y, 62.0f);
      EXPECT_EQ(b->owner.Get(), plane);
    }
    EXPECT_TRUE(BulletsFiredBy(plane, [&] { plane->Fire(1); }).empty());
  }
}

TEST_F(PlaneWorld, NoseGunServesAnyPathEnemyAndAPlaneWithoutGunStaysQuiet) {
  // A plain path enemy, not a plane: FireFromNose needs only the enemy's position and its gun.
  PathEnemy* target = new PathEnemy(new StandMover(Vec2(30.0f, 40.0f)), new SingleShotGun());
  ASSERT_NE(target, nullptr);
  const std::vector<Bullet*> shots = BulletsFiredBy(target, [&] { SmallPlane::FireFromNose(*target, 0); });
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->position.x, 30.0f);
  EXPECT_EQ(shots[0]->position.y, 52.0f);

  SmallPlane* small = new SmallPlane(new StandMover(Vec2(30.0f, 40.0f)));
  BigPlane* big = new BigPlane(new StandMover(Vec2(30.0f, 40.0f)));
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);
  delete small->gun;
  // Cleared after the delete, since Fire looks at this pointer next and must find null, not freed
  // memory.
  small->gun = nullptr;
  delete big->gun;
  big->gun = nullptr;
  EXPECT_TRUE(BulletsFiredBy(small, [&] { small->Fire(0); }).empty());
  // Tick 10 is when the left wing would fire its first shot, so the silence comes from the missing
  // gun and not from the timing.
  EXPECT_TRUE(BulletsFiredBy(big, [&] { big->Fire(10); }).empty());
}

// The right wing fires the slow aimed gun's pattern, the left wing the
// same 10 ticks later.
TEST_F(PlaneWorld, BigPlaneFiresRightThenLeftWing) {
  struct Case {
    const char* name;
    i32 hardMode;
    std::vector<std::pair<int, f32>> shots;  // firing tick, muzzle x offset
  };
  // The right wing fires at t 0 and 20, the left at the same times plus 10, so the sides
  // alternate; hard mode goes on to 70.
  const Case cases[] = {
      {"normal", 0, {{0, 7.0f}, {10, -7.0f}, {20, 7.0f}, {30, -7.0f}}},
      {"hard", 1, {{0, 7.0f}, {10, -7.0f}, {20, 7.0f}, {30, -7.0f}, {40, 7.0f}, {50, -7.0f}, {60, 7.0f}, {70, -7.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    TheGame->hardMode = c.hardMode;
    BigPlane* plane = new BigPlane(new StandMover(Vec2(100.0f, 60.0f)));
    ASSERT_NE(plane, nullptr);
    std::vector<std::pair<int, f32>> seen;
    // Runs well past the last expected shot at 70, so an extra late one would show up in the list.
    for (int t = 0; t < 100; ++t) {
      for (Bullet* b : BulletsFiredBy(plane, [&] { plane->Fire(t); })) {
        // Whole numbers this small are exact in f32, so 107 - 100 gives exactly 7 and the lists
        // can be compared with ==.
        seen.push_back({t, b->position.x - 100.0f});
        EXPECT_EQ(b->position.y, 64.0f);
        EXPECT_EQ(b->type, BulletTypes[8]);
      }
    }
    EXPECT_EQ(seen, c.shots);
  }
}

}  // namespace
