/*
 * Tests gems, bullets turned into gems, debris and screen fades by building real objects and
 * comparing their fields with values worked out by hand. Some tests call Update on one object
 * alone; others merge the pending objects and step the whole world, so that group lists, deletion
 * and update order take part too. A new object waits in the pending list until a merge files it
 * under its group, so a test sets its group and other starting fields before that. All tests share
 * TheGame, and those with several world setups end and restart the world for each case. Random
 * spawning is checked against a reference generator that must make the same number of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/core/weak_ref.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/world/world_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/debris.h"
#include "world/effects/gem.h"
#include "world/effects/screen_fade.h"

namespace {

// A fresh manager (over fresh pools unless a test asks for the heap), the
// shared Game with clean fields, and a seeded generator that a reference
// generator can follow draw by draw.
class GemWorld : public SharedGameWorld {
 protected:
  // The ship stands at (160, 100); the homing tests choose their gem positions and expected
  // distances from this point.
  GemWorld() : SharedGameWorld(99, Vec2(160.0f, 100.0f)) {}

  // A bullet fired by `owner` (null: by nobody), as if during its update.
  Bullet* FireFrom(GameObject* owner, Vec2 at) {
    // A bullet takes its owner from currentObject while it is being built, so this must be set
    // before the new. It is cleared afterwards, or objects the test builds later would count as
    // fired by the same owner.
    TheGame->currentObject = owner;
    Bullet* b = new Bullet(BulletTypes[7], at, 0.0f);
    TheGame->currentObject = nullptr;
    return b;
  }

  // Every merged object with a group sits at its groupIndex, and the
  // ordered list is in order.
  void ExpectListsConsistent() {
    ExpectGroupListsMatchObjects(world());
    EXPECT_TRUE(std::is_sorted(world().objects.begin(), world().objects.end(),
                               [](const GameObject* a, const GameObject* b) { return ObjectOrderLess(a, b); }));
  }
};

// ---- Gems -----------------------------------------------------------------

TEST_F(GemWorld, GemIsBuiltForItsKindAndValue) {
  struct Case {
    int kind;
    int value;
    i32 order;
    i16 homing;
  };
  const Case cases[] = {{GemDropped, 1, 5001, 0}, {GemDropped, 5, 5005, 0}, {GemThrownOption, 1, 5001, 1},
                        {GemBossBullet, 1, 5001, 0}};
  for (const Case& c : cases) {
    // Puts kind and value into one number for the failure message; this stays readable because the
    // values here are single digits.
    SCOPED_TRACE(c.kind * 10 + c.value);
    Gem* g = new Gem(Vec2(10, 20), c.kind, c.value);
    // For these classes new can give null when the pool or the world is full, so the pointer is
    // checked before use.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->order, c.order);
    EXPECT_EQ(g->homing, c.homing);
    EXPECT_EQ(g->group, GroupGems);
    EXPECT_EQ(g->shape, GemShape);
    EXPECT_EQ(g->angle.value, 0.0f);
    EXPECT_EQ(g->age, 0);
  }
}

TEST_F(GemWorld, OnlyADroppedGemFallsAfterLying) {
  // Dropped: 15 ticks still, then 0.75 a tick, gone once y passes 256:
  // 200 + 75 x 0.75 = 256.25 at update 90.
  Gem* dropped = new Gem(Vec2(100, 200), GemDropped, 1);
  Gem* waiting = new Gem(Vec2(100, 200), GemBossBullet, 1);  // not yet homing: lies for good
  for (int u = 1; u <= 90; ++u) {
    dropped->Update();
    waiting->Update();
    // Update 15 is the last still one and update 16 gives 200.75. At update 89 the gem is at 255.5
    // and still alive; at 90 it reaches 256.25 and dies.
    const f32 expected = u <= 15 ? 200.0f : 200.0f + 0.75f * f32(u - 15);
    ASSERT_NEAR(dropped->position.y, expected, 1e-3) << u;
    ASSERT_EQ(dropped->dead, u == 90) << u;
  }
  EXPECT_EQ(waiting->position.y, 200.0f);
  EXPECT_FALSE(waiting->dead);
}

TEST_F(GemWorld, HomingGemGainsSpeedUpToTwelveAndBrakesPastTheShip) {
  Gem* g = new Gem(Vec2(160, 200), GemDropped, 1);  // 100 straight below the ship
  g->homing = 1;
  // Each update adds 0.65 to the speed first and then moves by the new speed, so the very first
  // update already covers 0.65.
  const f32 steps[] = {0.65f, 1.3f, 1.95f, 2.6f};
  for (f32 step : steps) {
    const f32 before = g->position.y;
    g->Update();
    EXPECT_NEAR(before - g->position.y, step, 1e-5);
    EXPECT_EQ(g->position.x, 160.0f);
  }
  // Starts 2900 away so that it cannot arrive during the test: 40 updates at no more than 12 cover
  // at most 480. The limit is reached at update 19, where 19 x 0.65 = 12.35 is cut to 12.
  Gem* far = new Gem(Vec2(160, 3000), GemDropped, 1);
  far->homing = 1;
  f32 fastest = 0;
  for (int u = 0; u < 40; ++u) {
    far->Update();
    fastest = std::max(fastest, far->velocity.Length());
  }
  EXPECT_EQ(fastest, 12.0f);

  // One pixel short of the ship at speed 5: it overshoots, then keeps
  // going with 0.65 less speed.
  Gem* fast = new Gem(Vec2(160, 101), GemDropped, 1);
  fast->homing = 1;
  fast->velocity = Vec2(0, -5);
  fast->Update();
  // The gem still pulls towards the ship here, so its speed rises to 5.65 and carries it from 101
  // to 95.35, past the ship at 100. The next pull points back down and leaves -5.65 + 0.65 = -5.
  EXPECT_NEAR(fast->position.y, 101 - 5.65f, 1e-5);
  fast->Update();
  EXPECT_NEAR(fast->velocity.y, -5.0f, 1e-5);
}

TEST_F(GemWorld, HomingGemsWaitByKind) {
  struct Case {
    const char* name;
    int kind;
    int stillUpdates;
  };
  const Case cases[] = {{"dropped, magnet on", GemDropped, 0},
                        {"thrown option", GemThrownOption, 10},
                        {"boss bullet", GemBossBullet, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gem* g = new Gem(Vec2(50, 50), c.kind, 1);
    g->homing = 1;
    for (int u = 1; u <= c.stillUpdates; ++u) {
      g->Update();
      ASSERT_EQ(g->position.x, 50.0f) << u;
      ASSERT_EQ(g->position.y, 50.0f) << u;
    }
    // The first update after the wait must move the gem. The still updates count towards its age
    // as well, so a boss bullet's gem is at age 21 here.
    g->Update();
    EXPECT_NE(g->position.x, 50.0f);
    EXPECT_EQ(g->age, c.stillUpdates + 1);
  }
}

TEST_F(GemWorld, GemOnTheShipStaysButAges) {
  // At distance zero there is no direction to home in. A division by that distance would give NaN,
  // which the equality checks below would catch.
  Gem* g = new Gem(TheGame->playerPos, GemDropped, 5);
  g->homing = 1;
  for (int u = 0; u < 3; ++u) g->Update();
  EXPECT_EQ(g->position.x, TheGame->playerPos.x);
  EXPECT_EQ(g->position.y, TheGame->playerPos.y);
  EXPECT_EQ(g->age, 3);
}

TEST_F(GemWorld, CollectedGemIsMissedByLaterQueriesAndGoneAtItsNextUpdate) {
  Gem* g = new Gem(Vec2(80, 80), GemDropped, 1);
  world().MergePending();
  const CollisionShape ship(8.0f);
  const Vec2 at(80, 84);
  const Angle none;
  ASSERT_EQ(world().QueryShape(&ship, &at, &none, GroupGems, false, -1).count, 1);
  // Collecting takes effect in stages: queries miss the gem at once, its next update marks it
  // dead, and the step after that takes it out of the lists. The gem must not be read after that
  // second step.
  g->TakeDamage(1, DamageHit);
  EXPECT_EQ(world().QueryShape(&ship, &at, &none, GroupGems, false, -1).count, 0);
  EXPECT_FALSE(g->dead);
  TheGame->StepWorld();
  EXPECT_TRUE(g->dead);
  TheGame->StepWorld();
  EXPECT_EQ(world().groups[GroupGems].count, 0);
  EXPECT_EQ(world().objects.count, 0);
}

TEST_F(GemWorld, GemFramesFollowKindValueAndAge) {
  ScopedSpriteSet sprites(GemSprites, 7);
  struct Case {
    const char* name;
    int kind;
    int value;
    i16 age;
    u32 serial;
    int frame;
  };
  const Case cases[] = {
      {"1-gem flash", GemDropped, 1, 33, 0, 1},
      {"1-gem", GemDropped, 1, 3, 0, 0},
      {"5-gem flash", GemThrownOption, 5, 64, 0, 3},
      {"5-gem", GemDropped, 5, 40, 0, 2},
      {"boss gem, first ticks", GemBossBullet, 1, 2, 4, 5},
      {"boss gem, sparkle", GemBossBullet, 1, 15, 1, 6},  // (15 + 1) mod 16 = 0
      {"boss gem, plain", GemBossBullet, 1, 20, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gem* g = new Gem(Vec2(), c.kind, c.value);
    g->age = c.age;
    // The serial shifts the sparkle, so boss gems of equal age need not sparkle together. With
    // serial 1, age 15 sums to 16 and sparkles, while age 20 sums to 21, which leaves 5 and stays
    // plain.
    g->serial = c.serial;
    EXPECT_EQ(sprites.IndexOf(g->Frame()), c.frame);
  }
}

// ---- Bullets turned into gems ---------------------------------------------

TEST_F(GemWorld, BossOutOfHitPointsTurnsEveryEnemyBulletIntoAHomingGemInPlace) {
  Probe* boss = new Probe(DrawOrderEnemy, GroupEnemies);
  const Vec2 spots[] = {Vec2(10, 10), Vec2(20, 30), Vec2(40, 50)};
  std::vector<Bullet*> bullets;
  for (const Vec2& at : spots) bullets.push_back(FireFrom(boss, at));
  bullets.push_back(FireFrom(nullptr, Vec2(70, 70)));  // owner-less ones too
  Bullet* shot = FireFrom(nullptr, Vec2(5, 5));
  // Regrouped while still pending, so the merge files it with the player shots. Changing the group
  // after the merge would leave it in the wrong list.
  shot->group = GroupPlayerShots;
  world().MergePending();
  // The gem is built at the bullet's own address, so a plain pointer could not tell them apart.
  // The weak reference must turn null because the bullet itself has ended.
  WeakRef<GameObject> watch(bullets[0]);
  Bullet* firedThisTick = nullptr;
  u32 firedSerial = 0;
  // Runs inside the boss's update, before the bullets have had their turn in the same step. The
  // bullet fired here is still pending when the conversion starts, which covers bullets that are
  // in no group list yet.
  boss->onUpdate = [&](Probe& self) {
    if (firedThisTick != nullptr) return;
    firedThisTick = new Bullet(BulletTypes[5], self.position, 0.0f);
    firedSerial = firedThisTick->serial;
    ConvertBulletsToGems(nullptr);
  };

  TheGame->StepWorld();

  EXPECT_EQ(watch.Get(), nullptr);
  EXPECT_EQ(world().groups[GroupEnemyBullets].count, 0);
  ASSERT_EQ(world().groups[GroupGems].count, 4);
  for (size_t i = 0; i < bullets.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject* o = bullets[i];  // the same storage, now a gem
    ASSERT_EQ(o->group, GroupGems);
    const Gem* g = static_cast<const Gem*>(o);
    EXPECT_EQ(g->kind, GemBossBullet);
    EXPECT_EQ(g->homing, 1);
    EXPECT_EQ(g->value, 1);
    EXPECT_EQ(g->order, 5001);
    EXPECT_EQ(g->age, 1);  // updated in the same step, at the bullet's turn
    const Vec2 at = i < 3 ? spots[i] : Vec2(70, 70);
    EXPECT_EQ(g->position.x, at.x);  // still waiting: not moved
    EXPECT_EQ(g->position.y, at.y);
    // Each gem gets a new serial instead of keeping the bullet's, so it is higher than that of the
    // bullet fired just before the conversion.
    EXPECT_GT(g->serial, firedSerial);
  }
  // Only the address is looked up here; the bullet may already be deleted and must not be read.
  EXPECT_EQ(world().objects.Find(firedThisTick), -1);  // vanished at the merge
  EXPECT_EQ(shot->group, GroupPlayerShots);
  EXPECT_FALSE(shot->dead);
  // The boss, four gems and the player's shot.
  EXPECT_EQ(world().objects.count, 6);
  ExpectListsConsistent();
}

TEST_F(GemWorld, EnemyKilledByTheThrownOptionTurnsOnlyItsOwnBullets) {
  Probe* gone = new Probe(DrawOrderEnemy, GroupEnemies);
  Probe* victim = new Probe(DrawOrderEnemy, GroupEnemies);
  Probe* other = new Probe(DrawOrderEnemy, GroupEnemies);
  // Filed in this order, so converting the first brings the last one to
  // its index: the walk must look there again.
  Bullet* own1 = FireFrom(victim, Vec2(10, 10));
  Bullet* others = FireFrom(other, Vec2(20, 20));
  Bullet* orphan = FireFrom(gone, Vec2(30, 30));
  // The enemy bullets now lie as own1, others, orphan, own2 at indices 0 to 3. Converting own1
  // moves own2 from index 3 to index 0, so a walk that went straight on to index 1 would miss it.
  Bullet* own2 = FireFrom(victim, Vec2(40, 40));
  world().MergePending();
  gone->dead = true;
  Bullet* firedThisTick = nullptr;
  // Stays false for the first step, so that the victim converts nothing until the gone enemy is
  // deleted and its bullet has no owner.
  bool armed = false;
  victim->onUpdate = [&](Probe& self) {
    if (!armed) return;
    armed = false;
    firedThisTick = new Bullet(BulletTypes[5], self.position, 0.0f);
    ConvertBulletsToGems(&self);
  };
  TheGame->StepWorld();  // the gone enemy is deleted; its bullet loses its owner
  // A bullet whose owner is gone must not match the victim. Only a conversion called with null
  // takes bullets without an owner.
  ASSERT_EQ(orphan->owner.Get(), nullptr);
  armed = true;
  TheGame->StepWorld();

  for (GameObject* o : {static_cast<GameObject*>(own1), static_cast<GameObject*>(own2)}) {
    ASSERT_EQ(o->group, GroupGems);
    const Gem* g = static_cast<const Gem*>(o);
    // The argument also decides the gem's kind: an enemy gives GemThrownOption, null gives
    // GemBossBullet. These gems therefore wait 10 updates before homing instead of 20.
    EXPECT_EQ(g->kind, GemThrownOption);
    EXPECT_EQ(g->homing, 1);
    EXPECT_EQ(g->age, 1);
  }
  EXPECT_EQ(others->group, GroupEnemyBullets);
  EXPECT_EQ(orphan->group, GroupEnemyBullets);
  EXPECT_FALSE(others->dead);
  EXPECT_FALSE(orphan->dead);
  EXPECT_EQ(world().groups[GroupEnemyBullets].count, 2);
  EXPECT_EQ(world().groups[GroupGems].count, 2);
  EXPECT_EQ(world().objects.Find(firedThisTick), -1);
  ExpectListsConsistent();
}

TEST_F(GemWorld, BulletVanishesWhenTheGemListIsFull) {
  // Uses the heap so that the limit of the gem group is what stops the conversion, not a pool
  // running out of blocks.
  RestartOnHeap();
  for (i32 i = 0; i < ObjectManager::MaxGroupObjects; ++i) ASSERT_NE(new Probe(DrawOrderGem, GroupGems), nullptr);
  Bullet* b = FireFrom(nullptr, Vec2(50, 50));
  world().MergePending();
  ASSERT_EQ(world().groups[GroupGems].count, ObjectManager::MaxGroupObjects);

  // Called outside a step, so the bullet is only marked dead and can still be read. It must keep
  // its group, because it is still filed in the enemy bullet list until the next step removes it.
  ConvertBulletsToGems(nullptr);

  EXPECT_TRUE(b->dead);
  EXPECT_EQ(b->group, GroupEnemyBullets);  // never half rebuilt
  TheGame->StepWorld();
  EXPECT_EQ(world().groups[GroupEnemyBullets].count, 0);
  EXPECT_EQ(world().objects.Find(b), -1);
  ExpectListsConsistent();
}

// ---- Debris ---------------------------------------------------------------

TEST_F(GemWorld, DebrisLivesUntilAgeEighty) {
  struct Case {
    i32 startAge;
    int updates;
  };
  // Start age and updates add up to 80, except in the last case: a piece already past 80 dies at
  // its first update, so the test is for reaching the age, not for hitting it exactly.
  const Case cases[] = {{0, 80}, {31, 49}, {79, 1}, {200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startAge);
    Debris* d = new Debris(Vec2(100, 100), Vec2(), 4);
    d->age = c.startAge;
    for (int u = 1; u < c.updates; ++u) {
      d->Update();
      ASSERT_FALSE(d->dead) << u;
    }
    d->Update();
    EXPECT_TRUE(d->dead);
  }
}

TEST_F(GemWorld, DebrisDriftsSlowsSinksAndSpins) {
  Debris* d = new Debris(Vec2(50, 50), Vec2(1, -2), 1);
  d->spin = -0.5f;
  d->phase = 0.25f;
  d->Update();
  // The piece moves by its old velocity, and only then is the velocity scaled by 0.992 and 0.03
  // added to its y: -2 becomes -1.984 and then -1.954.
  EXPECT_EQ(d->position.x, 51.0f);
  EXPECT_EQ(d->position.y, 48.0f);
  EXPECT_NEAR(d->velocity.x, 0.992, 1e-6);
  EXPECT_NEAR(d->velocity.y, -1.984 + 0.03, 1e-6);
  // The spin is added to the phase: 0.25 - 0.5 = -0.25, and adding 1000 gives 999.75. The phase
  // picks the sprite row, so a negative one would point before the first row.
  EXPECT_NEAR(d->phase, 999.75, 1e-3);  // wrapped to stay positive
  EXPECT_EQ(d->previousPosition.x, 50.0f);
}

TEST_F(GemWorld, DebrisFramesAndScale) {
  ScopedSpriteSet sprites(DebrisSprites, 63);  // nine rows of seven columns
  struct Case {
    const char* name;
    int kind;
    f32 phase;
    i32 age;
    int frame;
  };
  // A frame is row x 7 + column. The row is the whole part of the phase modulo 9, so 10.5 gives
  // row 1 and, for kind 4, frame 11. The later cases have phase 0, so their frame is the column
  // alone.
  const Case cases[] = {
      {"row from the phase", 0, 2.7f, 10, 2 * 7 + 0},
      {"row wraps at nine", 4, 10.5f, 10, 1 * 7 + 4},
      {"kind 0 near its end", 0, 0, 74, 1},
      {"kind 0, later", 0, 0, 76, 2},
      {"kind 0, last ticks", 0, 0, 78, 3},
      {"kind 1, last ticks", 1, 0, 78, 3},
      {"kind 2, last ticks", 2, 0, 78, 3},
      {"kind 3 keeps its column", 3, 0, 79, 3},
      {"kind 4, last ticks", 4, 0, 78, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Debris* d = new Debris(Vec2(), Vec2(), c.kind);
    d->phase = c.phase;
    d->age = c.age;
    EXPECT_EQ(sprites.IndexOf(d->Frame()), c.frame);
  }
  struct ScaleCase {
    int kind;
    i32 age;
    f32 scale;
  };
  // Kind 6 shrinks by 0.02 a tick after age 40: at age 60 it is 1 - 20 x 0.02 = 0.6. Kind 1 keeps
  // its full size to the end.
  const ScaleCase scales[] = {{6, 10, 1.0f}, {6, 40, 1.0f}, {6, 60, 0.6f}, {6, 80, 0.2f}, {1, 80, 1.0f}};
  for (const ScaleCase& c : scales) {
    Debris* d = new Debris(Vec2(), Vec2(), c.kind);
    d->age = c.age;
    EXPECT_NEAR(d->Scale(), c.scale, 1e-6) << c.kind << " " << c.age;
  }
}

TEST_F(GemWorld, DebrisRingPiecesAndTheirDraws) {
  struct Case {
    const char* name;
    int size;
    int blocksFree;  // -1: room
    int inner;
    int outer;
    int draws;  // a0, one angle per step, six per piece made
  };
  // The angle of a step is drawn even if its pieces cannot be made, but a failed piece draws
  // nothing of its own. A small ring makes 34 draws with room for all, 10 with room for one piece
  // and 4 with none.
  const Case cases[] = {
      {"small ring", 1, -1, 3, 2, 1 + 3 + 5 * 6},
      {"large ring", 2, -1, 6, 6, 1 + 6 + 12 * 6},
      {"small ring, room for one", 1, 1, 1, 0, 1 + 3 + 1 * 6},
      {"small ring, no room", 1, 0, 0, 0, 1 + 3},
  };
  const Vec2 centre(150, 90);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndWorld();
    StartWorld(true);
    if (c.blocksFree >= 0) FillPoolClass(sizeof(Debris), c.blocksFree);

    SpawnDebrisRing(centre, c.size);

    int inner = 0;
    int outer = 0;
    // Nothing is merged here, so the pieces are still pending in the order they were made. The
    // world is fresh and holds only debris, which makes the cast valid.
    for (GameObject* o : world().pending) {
      const Debris* d = static_cast<const Debris*>(o);
      const f32 r = (d->position - centre).Length();
      if (d->kind == 4) {
        ++inner;
        EXPECT_NEAR(r, c.size == 1 ? 8.0f : 12.0f, 1e-4);
      } else {
        ++outer;
        EXPECT_EQ(d->kind, 1);
        EXPECT_NEAR(r, c.size == 1 ? 12.0f : 16.0f, 1e-4);
      }
      EXPECT_GE(d->order, 10996);
      EXPECT_LE(d->order, 11003);
      EXPECT_GE(d->age, 0);
      EXPECT_LE(d->age, 31);
      // The sign of the spin comes from the serial, odd being negative, and costs no draw; only
      // its size is random.
      EXPECT_EQ(d->spin < 0, (d->serial & 1u) != 0);
      EXPECT_GE(std::fabs(d->spin), 0.2f);
    }
    EXPECT_EQ(inner, c.inner);
    EXPECT_EQ(outer, c.outer);

    if (c.inner > 0) {
      // The first piece, drawn in order: a0, its angle, then speed, phase,
      // order, angle, age and spin.
      const int n = 3 * c.size;
      const f32 a0 = ReferenceRange(-kPi, kPi);
      // Repeats the spawn's mix of double and float arithmetic, because the velocity is compared
      // exactly below and another rounding would fail. For a small ring n is 3, so the first angle
      // lies up to 60 degrees past a0.
      const f32 a = NormalizeAngle(f32(double(a0) + double(ReferenceRange(0.0f, f32(double(kPi) / n)))));
      const f32 speed = ReferenceRange(1.0f, 2.5f);
      const f32 phase = f32(ReferenceDraw() % 12u);
      const i32 order = 10996 + i32(ReferenceDraw() % 8u);
      // One of 32 directions, pi / 16 apart, brought back into range: draw 31 gives 31 pi / 16,
      // which becomes -pi / 16.
      const f32 angle = NormalizeAngle(f32(double(ReferenceDraw() % 32u) * double(kPi) / 16.0));
      const i32 age = i32(ReferenceDraw() % 32u);
      const f32 spin = ReferenceRange(0.2f, 0.7f);
      const Debris* d = static_cast<const Debris*>(world().pending[0]);
      const Vec2 v = Angle::Raw(a).ToVector(speed);
      EXPECT_EQ(d->velocity.x, v.x);
      EXPECT_EQ(d->velocity.y, v.y);
      EXPECT_EQ(d->phase, phase);
      EXPECT_EQ(d->order, order);
      EXPECT_EQ(d->angle.value, angle);
      EXPECT_EQ(d->age, age);
      EXPECT_EQ(std::fabs(d->spin), spin);
      // Eight draws are already used: a0, the first angle and the six of the first piece. A full
      // small ring leaves 34 - 8 = 26 to skip.
      SkipReference(c.draws - 8);
    } else {
      SkipReference(c.draws);
    }
    // The next numbers agree only if the spawn made exactly the expected number of draws. One draw
    // too many or too few would also shift every later random choice in a game.
    EXPECT_EQ(generator.NextU32(), reference.NextU32());
  }
}

// ---- Screen fades ---------------------------------------------------------

TEST_F(GemWorld, FadesHandOverTheirCommandOnceAtTheirEnd) {
  struct Case {
    const char* name;
    bool fadeOut;
    i32 command;
    i32 duration;  // 0: the default
    int handOverAt;  // update that writes the command, 0 for none
  };
  const Case cases[] = {
      {"fade-out", true, CommandArcadeGame, 0, 15},
      {"stretched fade-out", true, CommandHowToPlay, LongFadeTicks, 40},
      {"game creation's fade-in", false, 0, StartupFadeTicks, 0},
      {"fade-in", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndWorld();
    StartWorld(true);
    ScreenFade* fade = c.fadeOut ? CreateFadeOut(c.command) : CreateFadeIn();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration, DefaultFadeTicks);
    EXPECT_EQ(fade->order, DrawOrderScreenFade);
    EXPECT_EQ(fade->reverse, !c.fadeOut);
    // A fade starts with the default length; whoever creates it may change the duration before its
    // first update.
    if (c.duration != 0) fade->duration = c.duration;
    // The control object: it must get no update while the world is frozen, which shows that the
    // fade alone keeps running.
    Probe* below = new Probe(DrawOrderPlayerShip);
    world().MergePending();
    // The world is frozen throughout: fades run regardless.
    TheGame->frozen = 1;
    // A fade outlives its last tick by one update. With duration 15 the command is written at
    // update 15 and the fade dies at 16.
    const int life = fade->duration + 1;
    for (int u = 1; u <= life; ++u) {
      // Cleared before each step, so that a command written a second time would show up.
      TheGame->pendingCommand = 0;
      TheGame->StepWorld();
      ASSERT_EQ(TheGame->pendingCommand, u == c.handOverAt ? c.command : 0) << u;
      ASSERT_EQ(fade->dead, u == life) << u;
      ASSERT_EQ(fade->ticks, u);
    }
    EXPECT_EQ(below->updates, 0);
  }
}

// Keeps what the fade would draw.
class RecordingFade : public ScreenFade {
 public:
  using ScreenFade::ScreenFade;
  void DrawOverlay(float alpha) override { drawn = alpha; }
  // Lies outside the 0 to 1 range of alpha, so a Draw that never reaches DrawOverlay fails the
  // comparison.
  f32 drawn = -1;
};

TEST_F(GemWorld, FadeAlphaRunsWithTicksAndTheFraction) {
  struct Case {
    bool reverse;
    i32 ticks;
    f32 t;
    i32 duration;
    f32 alpha;
  };
  // Alpha is (ticks + t) / duration, limited to 1, and a reversed fade takes it from 1. So 7.5 /
  // 15 gives 0.5 and 15.9 / 15 is cut to 1.
  const Case cases[] = {
      {false, 0, 0.0f, 15, 0.0f}, {true, 0, 0.0f, 15, 1.0f},  {true, 15, 0.0f, 15, 0.0f},
      {false, 7, 0.5f, 15, 0.5f}, {false, 15, 0.9f, 15, 1.0f}, {false, 0, 0.0f, 0, 1.0f},  // no division by 0
  };
  for (const Case& c : cases) {
    RecordingFade* fade = new RecordingFade(0, c.reverse);
    ASSERT_NE(fade, nullptr);
    fade->ticks = c.ticks;
    fade->duration = c.duration;
    fade->Draw(c.t);
    EXPECT_FLOAT_EQ(fade->drawn, c.alpha) << c.reverse << " " << c.ticks << " " << c.t;
  }
}

TEST_F(GemWorld, FadeOutThatCannotBeMadeHandsItsCommandOverAtOnce) {
  struct Case {
    const char* name;
    bool worldFull;  // else the pool class is full
  };
  const Case cases[] = {{"pool full", false}, {"world full", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndWorld();
    // Filling the world uses the heap, so that the object limit is reached before any pool runs
    // out. The restart also clears the command left by the case before.
    StartWorld(!c.worldFull);
    if (c.worldFull) {
      // Stops at the first null. The bound allows one attempt more than the limit, so the loop
      // ends even if new never fails.
      for (int i = 0; i <= ObjectManager::MaxObjects && new Probe() != nullptr; ++i) {
      }
    } else {
      FillPoolClass(sizeof(FadeToBlack), 0);
    }
    EXPECT_EQ(CreateFadeIn(), nullptr);
    EXPECT_EQ(TheGame->pendingCommand, 0);
    EXPECT_EQ(CreateFadeOut(CommandMainMenu), nullptr);
    // The command must not depend on the fade: if it were lost with the failed object, the game
    // would never go on to the main menu. A fade-in carries no command, so its failure writes
    // nothing.
    EXPECT_EQ(TheGame->pendingCommand, CommandMainMenu);
  }
}

TEST_F(GemWorld, DefaultFrameIsCopiedFromTheOldEnemies) {
  // The default frame is a global that outlives this test, so it is put back at the end for the
  // tests that follow.
  const SpriteFrame saved = DefaultSpriteFrame;
  {
    ScopedSpriteSet sprites(OldEnemiesSprites, 2);
    CopyDefaultSpriteFrame();
    EXPECT_EQ(DefaultSpriteFrame.width, saved.width);  // no frame 2: left alone
  }
  {
    // Three frames make index 2 exist; its width of 3 shows that this frame was the one copied.
    ScopedSpriteSet sprites(OldEnemiesSprites, 3);
    CopyDefaultSpriteFrame();
    EXPECT_EQ(DefaultSpriteFrame.width, 3);
  }
  DefaultSpriteFrame = saved;
  ResetMissingFrames();
}

}  // namespace
