/*
 * Steps a boss and its two rings of four pods tick by tick and compares shots, positions and
 * object lifetimes with values worked out in the tests. A test either lets the boss sink in from
 * the top or places it at its arrival height with a chosen age, since the age decides what it does
 * next. Expected shots are worked out from the age read before a step, because the step itself
 * counts it. For the random shots a second generator is kept level with the game's, so the number
 * and order of draws matter as much as their values.
 */
#include "enemies/bosses/orbit_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/bosses/orbit_pod.h"
#include "enemies/guns/bullet_patterns.h"
#include "enemies/stages/boss_table.h"
#include "enemies/stages/stage_director.h"
#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "tests/enemies/bosses/boss_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"
#include "world/effects/thrown_option.h"
#include "world/level/level_complete.h"

namespace {

using Shot = BossShot;

class OrbitBossWorld : public BossWorld {
 protected:
  // Through the boss table, as a director builds it.
  OrbitBoss* Build() { return BuildBoss<OrbitBoss>(BossOrbit); }

  // Already arrived, `age` ticks into the cycle.
  OrbitBoss* BuildArrived(i32 age) {
    // The entry is skipped by moving a newly built boss to its arrival height, so its pod slots
    // are still empty and a test must fill those it needs. The previous position moves with it, so
    // the jump does not look like one tick of movement. A null from a failed build is passed on
    // for the caller to assert.
    OrbitBoss* boss = Build();
    if (boss == nullptr) return nullptr;
    boss->SetPosition(Vec2(160.0f, OrbitBoss::kArrivalY));
    boss->previousPosition = boss->position;
    boss->age = age;
    return boss;
  }

  std::vector<Shot> Step() { return StepCollectingShots(); }
  static int CountType(const std::vector<Shot>& shots, int type) { return CountShotsOfType(shots, type); }

  static std::vector<OrbitPod*> Pods(const OrbitBoss* boss) {
    // An empty slot gives a null entry and is not dropped, so an index into the result is still
    // the slot number: 0 to 3 for the inner ring, 4 to 7 for the outer.
    std::vector<OrbitPod*> out;
    for (const WeakRef<OrbitPod>& p : boss->pods) out.push_back(p.Get());
    return out;
  }
};

TEST_F(OrbitBossWorld, IsBuiltAboveTheScreenWithEightFreeSlotsAndReseedsTheGenerator) {
  // The seed is set first because building the boss uses it. The generator is seeded with 515, its
  // first number becomes the next syncSeed, and play goes on from the second, which is why
  // Random() below must match the second draw of the test's own generator.
  TheGame->syncSeed = 515;
  Sfmt expected;
  expected.Seed(515);
  const u32 nextSeed = expected.NextU32();

  OrbitBoss* boss = Build();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(TheGame->syncSeed, nextSeed);
  EXPECT_EQ(Random(), expected.NextU32());
  EXPECT_EQ(boss->position.x, 160.0f);
  EXPECT_EQ(boss->position.y, -24.0f);
  EXPECT_EQ(boss->previousPosition.x, 160.0f);
  EXPECT_EQ(boss->previousPosition.y, -24.0f);
  EXPECT_EQ(boss->hitPoints, 1000);
  EXPECT_EQ(boss->group, GroupEnemies);
  ASSERT_EQ(boss->pods.count, 8);
  for (OrbitPod* pod : Pods(boss)) EXPECT_EQ(pod, nullptr);
  ASSERT_EQ(boss->shape, &boss->hitShape);
  EXPECT_TRUE(boss->hitShape.circleOnly);
  EXPECT_EQ(boss->hitShape.boundRadius, 24.0f);
}

TEST_F(OrbitBossWorld, EntrySinksToExactlyEightyGrowingTheInnerRingThenTheOuterOnArrival) {
  OrbitBoss* boss = Build();
  ASSERT_NE(boss, nullptr);
  f32 lastY = boss->position.y;
  int tick = 0;
  int innerAt = 0;
  int ringShots = 0;
  while (boss->position.y < 80.0f && tick < 1000) {
    ++tick;
    const i32 age = boss->age;
    const std::vector<Shot> shots = Step();
    const f32 y = boss->position.y;
    const double fall = double(y) - double(lastY);
    // 49 ticks at 1.0 take the boss from -24 to 25. The remaining 55 at 0.15 need about 367 ticks,
    // which gives the range of 366 to 368 below. The slow part has a tolerance because 0.15 has no
    // exact float value.
    if (tick <= 49) {
      EXPECT_EQ(fall, 1.0) << "tick " << tick;
    } else if (y < 80.0f) {
      EXPECT_NEAR(fall, 0.15, 1e-4) << "tick " << tick;
    }
    // Rings of 26 along the spin, only in the band 24 < y <= 75.
    const bool ring = y > 24.0f && y <= 75.0f && age % 24 == 0;
    // The tick of arrival is left out: the boss then stands at 80, its age has restarted and the
    // outer ring has been made.
    if (y < 80.0f) {
      ASSERT_EQ(shots.size(), ring ? 26u : 0u) << "tick " << tick;
      if (ring) {
        ++ringShots;
        EXPECT_EQ(CountType(shots, 6), 26);
        EXPECT_EQ(shots[0].heading, boss->angle.value);
      }
    }
    if (innerAt == 0 && boss->pods[0].Get() != nullptr) innerAt = tick;
    if (y < 80.0f) {
      for (int slot = 4; slot < 8; ++slot) EXPECT_EQ(boss->pods[slot].Get(), nullptr) << "tick " << tick;
    }
    lastY = y;
  }
  EXPECT_GT(ringShots, 0);
  EXPECT_EQ(innerAt, 251) << "made while the age is 250";
  EXPECT_GE(tick - 49, 366);
  EXPECT_LE(tick - 49, 368);
  EXPECT_EQ(boss->position.y, 80.0f);
  EXPECT_EQ(boss->age, 1) << "reset on arrival, then counted";
  for (OrbitPod* pod : Pods(boss)) EXPECT_NE(pod, nullptr);

  // The outer ring starts at the centre, each pod on its own axis.
  for (int slot = 4; slot < 8; ++slot) {
    const OrbitPod* pod = boss->pods[slot].Get();
    EXPECT_EQ(pod->extension, 0.0f);
    EXPECT_EQ(pod->position.x, 160.0f);
    EXPECT_EQ(pod->position.y, 80.0f);
    // The offset holds the full length of 144 from the start, while the extension of 0 keeps the
    // pod at the centre. Slot 5 gives 5 % 4 = 1, a quarter turn.
    const Vec2 axis = Angle(f32(double(slot % 4) * double(kPi) / 2.0)).ToVector(144.0f);
    EXPECT_EQ(pod->offset.x, axis.x);
    EXPECT_EQ(pod->offset.y, axis.y);
  }
}

TEST_F(OrbitBossWorld, OuterPodsTakeTwiceAsLongToReachTheirPlaceAndAllTurnWithTheBody) {
  OrbitBoss* boss = BuildArrived(0);
  ASSERT_NE(boss, nullptr);
  Step();  // c 0 makes the outer ring
  // Filled by hand right after the step that made the outer ring, so both rings start at extension
  // 0 and one tick count serves for both.
  boss->FillRing(OrbitBoss::kInnerRing);
  struct Case {
    int carries;
    double inner;
    double outer;
  };
  // The rows are running totals, not separate runs: going from 25 to 50 adds 25 ticks. An inner
  // pod gains 0.02 a tick and is full after 50, an outer one gains 0.01 and needs 100. The last
  // row goes one tick further to show that the extension stops at 1.
  const Case cases[] = {{1, 0.02, 0.01}, {25, 0.5, 0.25}, {50, 1.0, 0.5}, {75, 1.0, 0.75}, {101, 1.0, 1.0}};
  int carried = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carries);
    while (carried < c.carries) {
      Step();
      ++carried;
    }
    for (int slot = 0; slot < 8; ++slot) {
      SCOPED_TRACE(slot);
      const OrbitPod* pod = boss->pods[slot].Get();
      ASSERT_NE(pod, nullptr);
      const double ext = slot < 4 ? c.inner : c.outer;
      EXPECT_NEAR(pod->extension, ext, 1e-5);
      EXPECT_LE(pod->extension, 1.0f);
      EXPECT_EQ(pod->angle.value, boss->angle.value);
      // On its axis of the turning frame, at its share of the radius.
      const f32 radius = slot < 4 ? 72.0f : 144.0f;
      const Angle axis(f32(double(boss->angle.value) + double(slot % 4) * double(kPi) / 2.0));
      // For slot 5 after 25 ticks this is a quarter turn past the body's angle, at 144 x 0.25 = 36
      // from its centre.
      const Vec2 want = boss->position + axis.ToVector(f32(radius * ext));
      EXPECT_NEAR(pod->position.x, want.x, 2e-3);
      EXPECT_NEAR(pod->position.y, want.y, 2e-3);
    }
  }
}

TEST_F(OrbitBossWorld, PodsArePassedThroughAndShotAtWithoutEffect) {
  OrbitBoss* boss = BuildArrived(1);
  ASSERT_NE(boss, nullptr);
  // Starting at cycle tick 1 passes over tick 0, which would make this ring by itself. The 120
  // ticks that follow are more than the 100 an outer pod needs to get fully out.
  boss->FillRing(OrbitBoss::kOuterRing);
  for (int i = 0; i < 120; ++i) Step();
  OrbitPod* pod = boss->pods[4].Get();
  ASSERT_NE(pod, nullptr);
  ASSERT_EQ(pod->extension, 1.0f);
  for (OrbitPod* p : Pods(boss)) {
    if (p == nullptr) continue;
    EXPECT_EQ(p->group, GroupNone);
    EXPECT_EQ(p->order, DrawOrderOrbitPod);
    for (int g = 0; g < CollisionGroupCount; ++g) EXPECT_LT(world().groups[g].Find(p), 0);
  }

  // A thrown option bursting on the pod, far from the body.
  ThrownOption* throwIt = new ThrownOption(pod->position, pod->position);
  ASSERT_NE(throwIt, nullptr);
  // Start and target are the same point, so the option has no distance to cover. If it did not
  // burst, the limit of 5 would end the loop and the assert would report it.
  for (int i = 0; i < 5 && !throwIt->dead; ++i) Step();
  ASSERT_TRUE(throwIt->dead);
  Step();
  EXPECT_EQ(boss->pods[4].Get(), pod);
  EXPECT_FALSE(pod->dead);
  EXPECT_EQ(pod->hitPoints, 50);
  EXPECT_EQ(pod->hitFlash, 0);
  EXPECT_EQ(boss->hitPoints, 1000);
}

TEST_F(OrbitBossWorld, AttackCycleRunsAimedSpreadsTangentialSprayThenBodySpray) {
  TheGame->syncSeed = 99;
  reference.Seed(99);
  SkipReference(1);  // the boss's own draw of the next seed
  OrbitBoss* boss = Build();
  ASSERT_NE(boss, nullptr);
  for (int i = 0; i < 1000 && boss->position.y < 80.0f; ++i) Step();
  ASSERT_EQ(boss->age, 1);
  for (int i = 0; i < 100; ++i) Step();  // let the outer ring reach its place

  // The first 100 ticks of the cycle ran above; one more whole cycle here.
  for (i32 n = 0; n < 600; ++n) {
    const i32 a = boss->age;
    const i32 c = a % 600;
    SCOPED_TRACE(testing::Message() << "cycle tick " << c);
    const std::vector<Shot> shots = Step();
    if (c < 150) {
      // Pods 0 and 2, then 1 and 3, every 38 ticks; a spread of 3 each.
      const int pair = (c / 38) % 2;
      ASSERT_EQ(shots.size(), a % 8 == 0 ? 6u : 0u);
      for (size_t i = 0; i < shots.size(); ++i) {
        const OrbitPod* pod = boss->pods[pair + 2 * int(i / 3)].Get();
        EXPECT_EQ(shots[i].type, 4);
        EXPECT_EQ(shots[i].at.x, pod->position.x);
        EXPECT_EQ(shots[i].at.y, pod->position.y);
        if (i % 3 == 1) {
          EXPECT_NEAR(shots[i].heading, pod->aim.value, 1e-6);
        }
      }
      if (c % 38 == 0) {
        for (int k = pair; k < 4; k += 2) {
          const OrbitPod* pod = boss->pods[k].Get();
          EXPECT_EQ(pod->aim.value, AimFrom(pod->position)) << "pod " << k;
        }
      }
    } else if (c < 300) {
      // Two shots from each of the eight pods, then the body's ring of 4.
      ASSERT_EQ(shots.size(), a % 4 == 0 ? 20u : 0u);
      if (shots.empty()) continue;
      EXPECT_EQ(CountType(shots, 2), 20);
      const OrbitPod* pod = boss->pods[5].Get();
      const Vec2 d = pod->position - boss->position;
      // Heading 0 is up and grows clockwise, hence atan2(x, -y) for the way out from the body. A
      // quarter turn more gives the tangent: a pod straight to the right fires down, and up with
      // its second shot.
      const f32 along = NormalizeAngle(f32(std::atan2(double(d.x), -double(d.y)) + double(kPi) / 2.0));
      EXPECT_EQ(shots[10].at.x, pod->position.x);
      EXPECT_EQ(shots[10].heading, along);
      EXPECT_NEAR(std::fabs(double(NormalizeAngle(shots[11].heading - along))), double(kPi), 1e-5);
      EXPECT_EQ(shots[16].heading, boss->angle.value);
    } else {
      // One random shot on odd ticks, an aimed one at 24, 49, 74, 99.
      const bool aimed = a % 100 % 25 == 24;
      ASSERT_EQ(CountType(shots, 8), a % 2 == 1 ? 1 : 0);
      ASSERT_EQ(CountType(shots, 5), aimed ? 1 : 0);
      ASSERT_EQ(shots.size(), size_t(a % 2 + (aimed ? 1 : 0)));
      for (const Shot& s : shots) {
        EXPECT_EQ(s.at.y, 80.0f);
        if (s.type == 8) {
          // ReferenceRange takes a draw, so it must run once per random shot in the order fired.
          // One draw too many or too few would upset the later headings and the last check.
          EXPECT_EQ(s.heading, ReferenceRange(-kPi, kPi));
        } else {
          EXPECT_EQ(s.heading, AimFrom(Vec2(160.0f, 80.0f)));
        }
      }
    }
  }
  EXPECT_EQ(Random(), ReferenceDraw()) << "the body spray is the only user of the generator";
}

TEST_F(OrbitBossWorld, AnInnerSlotLeftEmptyByAFullWorldIsRefilledAtTheNextRefill) {
  OrbitBoss* boss = Build();
  ASSERT_NE(boss, nullptr);
  Step();  // its health bar
  boss->SetPosition(Vec2(160.0f, 60.0f));
  boss->age = 250;
  // Leaves room for two more pods. The bar already exists, and 250 % 24 = 10 means no ring of
  // bullets on this tick, so neither takes one of the two places.
  FillPoolClass(sizeof(OrbitPod), 2);
  Step();
  ReleasePoolClass();
  std::vector<OrbitPod*> pods = Pods(boss);
  EXPECT_NE(pods[0], nullptr);
  EXPECT_NE(pods[1], nullptr);
  EXPECT_EQ(pods[2], nullptr);
  EXPECT_EQ(pods[3], nullptr);

  boss->SetPosition(Vec2(160.0f, 80.0f));
  boss->age = 300;
  Step();
  pods = Pods(boss);
  for (int k = 0; k < 4; ++k) ASSERT_NE(pods[k], nullptr) << k;
  // Pod 2 is new and still at 0, while pod 0 has moved out, which shows that the refill kept it
  // and did not build it again.
  EXPECT_EQ(pods[2]->extension, 0.0f);
  EXPECT_GT(pods[0]->extension, 0.0f);
  for (int k = 4; k < 8; ++k) EXPECT_EQ(pods[k], nullptr) << "the outer ring waits for cycle tick 0";
}

TEST_F(OrbitBossWorld, DirectorTwentyOneEndsTheLevelOnlyWhenTheBossIsDestroyedThenThePodsGo) {
  TheGame->multiplier = 3;
  StageDirector* director = new StageDirector(21);
  ASSERT_NE(director, nullptr);
  world().MergePending();
  director->Finish();
  EXPECT_TRUE(director->dead);
  Step();
  const std::vector<OrbitBoss*> bosses = Find<OrbitBoss>();
  ASSERT_EQ(bosses.size(), 1u);
  OrbitBoss* boss = bosses[0];
  EXPECT_EQ(boss->position.y, -24.0f);

  // The entry takes about 416 ticks, so by 700 the boss is well into its cycle with both rings
  // made.
  for (int i = 0; i < 700; ++i) Step();
  EXPECT_EQ(TheGame->levelFinished, 0);
  EXPECT_TRUE(Find<LevelComplete>().empty());
  EXPECT_EQ(Find<OrbitPod>().size(), 8u);
  EXPECT_EQ(TheGame->score, 0);

  boss->TakeDamage(5000, DamageHit);
  EXPECT_EQ(TheGame->levelFinished, 0) << "the boss dies at its next update";
  Step();
  EXPECT_TRUE(boss->dead);
  EXPECT_EQ(TheGame->levelFinished, 1);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
  EXPECT_EQ(TheGame->score, 500 * 3);

  // Each pod goes at its first update after the boss has been removed.
  WeakRef<OrbitBoss> gone(boss);
  std::vector<WeakRef<OrbitPod>> pods;
  for (OrbitPod* p : Find<OrbitPod>()) pods.emplace_back(p);
  int steps = 0;
  while (gone.Get() != nullptr && steps < 5) {
    Step();
    ++steps;
  }
  ASSERT_EQ(gone.Get(), nullptr);
  for (const WeakRef<OrbitPod>& p : pods) ASSERT_NE(p.Get(), nullptr) << "updated before the boss's removal";
  // Serials grow as objects are made, so the number noted here separates the pods' explosions from
  // those of the boss's own death.
  const u32 firstNew = world().nextSerial;
  Step();
  for (const WeakRef<OrbitPod>& p : pods) {
    ASSERT_NE(p.Get(), nullptr);
    EXPECT_TRUE(p->dead);
  }
  int explosions = 0;
  for (Explosion* e : Find<Explosion>()) explosions += e->serial >= firstNew ? 1 : 0;
  EXPECT_EQ(explosions, 8);
  EXPECT_EQ(TheGame->score, 500 * 3) << "the pods are worth nothing";
}

}  // namespace
