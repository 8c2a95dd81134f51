/*
 * Tests a boss fought as a linked pair: the joint volleys, the change to spraying when their
 * combined hit points drop below 750, and the lone survivor's attacks. Spawn builds both twins
 * through CreateBoss and keeps them as left and right; Step runs the world once and returns the
 * new bullets, which From divides by twin and ExpectVolley compares in firing order. Damage takes
 * effect at once, while an emptied twin dies only at its next update, so the checks fall on both
 * sides of a Step. The last test plays the same fight as a level.
 */
#include "enemies/bosses/twin_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/base/health_bar.h"
#include "enemies/stages/boss_table.h"
#include "enemies/stages/stage_director.h"
#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "tests/enemies/bosses/boss_fixture.h"
#include "tests/enemies/stages/stage_world.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"
#include "world/level/level_complete.h"

namespace {

double Distance(const Vec2& a, const Vec2& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The headings of one sector volley: three of the nine 40-degree sectors,
// k mod 3 and every third one on, the places in thirtieths of a sector,
// the whole turned by wrap(0.1 k).
std::vector<double> SectorHeadings(i32 k, const std::vector<int>& places) {
  // The headings go sector by sector with the places in order inside each, because ExpectVolley
  // matches bullets by index.
  std::vector<double> out;
  const double base = NormalizeAngle(f32(0.1 * k));
  // With k = 4 the base is 0.4 and the sectors are 1, 4 and 7, so place 15 in the first lies at
  // 1.5 sectors, 60 degrees, plus 0.4 radians.
  for (int j = 0; j < 3; ++j)
    for (int i : places) out.push_back(2.0 * M_PI * (i / 30.0 + k % 3 + 3 * j) / 9.0 + base);
  return out;
}

class TwinBossWorld : public BossWorld {
 protected:
  using Shot = BossShot;

  // The pair as the stage director builds it, merged.
  void Spawn() {
    // A failed ASSERT leaves only this function, so callers check HasFatalFailure before they use
    // left and right.
    ASSERT_TRUE(CreateBoss(BossTwin));
    const std::vector<TwinBoss*> made = Pending<TwinBoss>();
    ASSERT_EQ(made.size(), 2u);
    // The twin made first stands on the left. The tests also rely on it updating first.
    left = made[0];
    right = made[1];
    world().MergePending();
  }

  // One world step; the bullets it made, oldest first.
  std::vector<Shot> Step() {
    // Read before the step, so that bullets from earlier steps stay out of the result.
    const u32 first = world().nextSerial;
    TheGame->StepWorld();
    world().MergePending();
    return ShotsAmong(MadeSince(first));
  }

  static std::vector<Shot> From(const std::vector<Shot>& shots, const TwinBoss* twin) {
    // A bullet is matched to its twin by exact position, which works because it is still at the
    // twin's centre when the step ends. The firing order is kept.
    std::vector<Shot> out;
    for (const Shot& s : shots)
      if (s.at.x == twin->position.x && s.at.y == twin->position.y) out.push_back(s);
    return out;
  }

  static void ExpectVolley(const std::vector<Shot>& shots, int type, f32 speed, const std::vector<double>& headings) {
    // The counts must agree before the loop indexes both lists.
    ASSERT_EQ(shots.size(), headings.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(shots[i].type, type);
      EXPECT_NEAR(shots[i].speed, speed, 1e-4);
      // The expected headings are not wrapped: place 30 of sector 8 is a full turn plus the base.
      // The gap therefore has to be measured round the circle.
      EXPECT_LT(AngleGap(shots[i].heading, headings[i]), 1e-5);
    }
  }

  HealthBar* BarOf(const TwinBoss* twin) {
    for (HealthBar* b : Merged<HealthBar>())
      if (b->boss.Get() == twin) return b;
    return nullptr;
  }

  // These are plain pointers that go stale once a dead twin is destroyed, so a test has to stop
  // using them by then.
  TwinBoss* left = nullptr;
  TwinBoss* right = nullptr;
};

TEST_F(TwinBossWorld, TheTableBuildsTheLinkedPairEachReseedingTheGenerator) {
  TheGame->syncSeed = 31337;
  // Replays the chain of seeds by hand: the first twin seeds the generator with 31337 and its
  // first draw becomes the sync seed, from which the second twin does the same.
  Sfmt expected;
  expected.Seed(31337);
  const u32 firstReseed = expected.NextU32();
  expected.Seed(firstReseed);
  const u32 secondReseed = expected.NextU32();

  Spawn();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(TheGame->syncSeed, secondReseed);
  // The shared generator must now stand one draw past the second twin's seed, just like the copy.
  EXPECT_EQ(Random(), expected.NextU32());
  EXPECT_EQ(left->position.x, 40.0f);
  EXPECT_EQ(left->position.y, 40.0f);
  EXPECT_EQ(right->position.x, 280.0f);
  EXPECT_EQ(right->position.y, 40.0f);
  EXPECT_EQ(left->partner.Get(), right);
  EXPECT_EQ(right->partner.Get(), left);
  for (TwinBoss* t : {left, right}) {
    EXPECT_EQ(t->hitPoints, 500);
    EXPECT_EQ(t->shape, Circle24Shape);
    EXPECT_EQ(t->sprayStarted, 0);
    EXPECT_EQ(t->gemValue, -1);
  }
  // Two twins with three sectors of six places each make 36 bullets.
  EXPECT_TRUE(Step().size() == 36u) << "both fire their first volley";
}

TEST_F(TwinBossWorld, BothFireSectorVolleysEveryThirtyTicksWhileBothLive) {
  Spawn();
  ASSERT_FALSE(HasFatalFailure());
  // The places crowd both edges of a sector, 0 to 8 and 32 to 40 degrees, and leave the 24 degrees
  // between them open.
  const std::vector<int> places = {0, 3, 6, 24, 27, 30};
  int volleys = 0;
  // HasFatalFailure is part of the condition because an ASSERT inside ExpectVolley returns from
  // the helper without stopping this loop.
  for (int n = 0; n < 200 && !HasFatalFailure(); ++n) {
    // The age is read before the step, since that is the value the twin fires by.
    const i32 a = left->age;
    ASSERT_EQ(right->age, a);
    const std::vector<Shot> shots = Step();
    SCOPED_TRACE(a);
    if (a % 30 != 0) {
      ASSERT_TRUE(shots.empty());
      continue;
    }
    ++volleys;
    for (TwinBoss* t : {left, right}) ExpectVolley(From(shots, t), 5, 2.7f, SectorHeadings(a / 30, places));
  }
  // Ages 0 to 199 contain seven multiples of 30, from 0 to 180.
  EXPECT_EQ(volleys, 7);
}

TEST_F(TwinBossWorld, BelowSevenHundredFiftyTogetherTheAgesRestartAndAfter75TicksBothSpray) {
  Spawn();
  ASSERT_FALSE(HasFatalFailure());
  // Eleven steps put the ages well between the volleys due at 0 and 30, so a silent step here says
  // nothing but that the spray has not begun.
  for (int i = 0; i < 11; ++i) Step();
  // This leaves 300 and 450 hit points, exactly 750 together.
  left->TakeDamage(200, DamageHit);
  right->TakeDamage(50, DamageHit);
  ASSERT_EQ(left->hitPoints + right->hitPoints, 750);
  EXPECT_EQ(Step().size(), 0u);
  EXPECT_EQ(left->sprayStarted, 0) << "750 is not below 750";
  right->TakeDamage(1, DamageHit);

  // The tick that sees 749 restarts both ages; 75 silent ticks in all.
  for (int n = 0; n < 75; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(Step().empty());
    ASSERT_EQ(left->sprayStarted, 1);
    ASSERT_EQ(right->sprayStarted, 1);
    // The age already reads 2 after the tick that restarts it, and 76 after the last silent one.
    ASSERT_EQ(left->age, n + 2);
    ASSERT_EQ(right->age, n + 2);
  }
  // Then one random type-6 bullet from each twin every tick, the shared
  // generator drawn once each in update order.
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE(n);
    // Both generators are seeded afresh for each tick, so one tick's draws cannot upset the check
    // of the next.
    generator.Seed(u32(1000 + n));
    reference.Seed(u32(1000 + n));
    // The two draws are separate statements to fix their order: left twin first, then right.
    const f32 firstDraw = ReferenceRange(-kPi, kPi);
    const f32 secondDraw = ReferenceRange(-kPi, kPi);
    const std::vector<Shot> shots = Step();
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_EQ(From(shots, left).size(), 1u);
    ASSERT_EQ(From(shots, right).size(), 1u);
    EXPECT_EQ(shots[0].type, 6);
    EXPECT_EQ(shots[1].type, 6);
    EXPECT_EQ(shots[0].heading, firstDraw);
    EXPECT_EQ(shots[1].heading, secondDraw);
    EXPECT_EQ(generator.NextU32(), reference.NextU32()) << "no other draw";
  }
  // Further losses restart nothing.
  left->TakeDamage(100, DamageHit);
  // The pair is now down to 649 together, and an age that moves on by just one shows that the
  // restart happens once.
  const i32 age = left->age;
  Step();
  EXPECT_EQ(left->age, age + 1);
}

TEST_F(TwinBossWorld, EachBarSitsOnItsOwnHalfAndTheFirstDeathSendsTheSurvivorToTheCentre) {
  TheGame->multiplier = 3;
  Spawn();
  ASSERT_FALSE(HasFatalFailure());
  Step();
  HealthBar* leftBar = BarOf(left);
  HealthBar* rightBar = BarOf(right);
  ASSERT_NE(leftBar, nullptr);
  ASSERT_NE(rightBar, nullptr);
  EXPECT_EQ(Merged<HealthBar>().size(), 2u);
  // The bars cover x 5 to 155 and 165 to 315, mirror images about x 160.
  EXPECT_EQ(leftBar->position.x, 5.0f);
  EXPECT_EQ(rightBar->position.x, 165.0f);
  for (HealthBar* b : {leftBar, rightBar}) {
    EXPECT_EQ(b->position.y, 13.0f);
    EXPECT_EQ(b->fullWidth, 150);
    EXPECT_EQ(b->maxHitPoints, 500);
  }

  // The first twin emptied: bullets to gems, the partner forgets it, no end.
  for (int i = 0; i < 30; ++i) Step();
  // There must be bullets on the field first, or finding none after the death would prove nothing.
  ASSERT_FALSE(Merged<Bullet>().empty());
  left->TakeDamage(5000, DamageThrownOption);
  // The 5000 passed in is ignored for this kind of damage: 500 - 90 = 410.
  EXPECT_EQ(left->hitPoints, 410) << "a thrown option takes 90";
  left->TakeDamage(5000, DamageHit);
  EXPECT_EQ(left->hitPoints, 0);
  // No step has run since the hit, so the bullets are cleared and the partner link is cut within
  // TakeDamage itself.
  EXPECT_TRUE(Merged<Bullet>().empty());
  EXPECT_FALSE(Merged<Gem>().empty());
  EXPECT_EQ(right->partner.Get(), nullptr);
  EXPECT_FALSE(left->dead);
  EXPECT_EQ(TheGame->levelFinished, 0);

  // Its next update: 250 x the multiplier and a big explosion, then gone.
  WeakRef<TwinBoss> gone = left;
  // Position and serial are taken before the step, to place the explosion and to tell it from
  // older ones.
  const Vec2 at = left->position;
  const u32 first = world().nextSerial;
  Step();
  EXPECT_TRUE(left->dead);
  EXPECT_EQ(TheGame->score, 750);
  EXPECT_EQ(TheGame->levelFinished, 0);
  EXPECT_TRUE(Merged<LevelComplete>().empty());
  std::vector<Explosion*> blasts;
  for (Explosion* e : Merged<Explosion>())
    if (e->serial >= first) blasts.push_back(e);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->scale, 4.0f);
  EXPECT_EQ(blasts[0]->position.x, at.x);
  EXPECT_EQ(blasts[0]->position.y, at.y);
  Step();
  // The dead twin can still be read after the step in which it dies. The following step destroys
  // it.
  EXPECT_EQ(gone.Get(), nullptr);

  // The survivor flies to (160, 50) a pixel a tick, silent all the way.
  const Vec2 centre(160.0f, 50.0f);
  int flight = 0;
  while (Distance(right->position, centre) > 1.0 && flight < 400) {
    const Vec2 from = right->position;
    ASSERT_TRUE(Step().empty()) << flight;
    EXPECT_NEAR(Distance(from, right->position), 1.0, 1e-4);
    EXPECT_LT(Distance(right->position, centre), Distance(from, centre));
    ++flight;
  }
  // From (280, 40) the way is about 120.4 pixels. Two are already flown, and after 118 more about
  // 0.4 is left, under the loop's limit of 1.
  EXPECT_EQ(flight, 118) << "two pixels flown already while the other died";
  EXPECT_EQ(rightBar->position.x, 165.0f) << "the bar stays where it was put";
  EXPECT_EQ(rightBar->position.y, 13.0f);
  EXPECT_EQ(BarOf(right), rightBar);
}

TEST_F(TwinBossWorld, TheSurvivorFiresOpenSectorRingsAndSwayingAimedTriplesThenItsDeathEndsTheLevel) {
  Spawn();
  ASSERT_FALSE(HasFatalFailure());
  right->TakeDamage(500, DamageHit);
  Step();
  // The emptied twin is about to be destroyed, so the pointer is dropped.
  right = nullptr;
  // Puts the survivor straight at its station instead of waiting out the flight, with the previous
  // position set to match.
  left->SetPosition(Vec2(160.0f, 50.0f));
  left->previousPosition = left->position;
  const Vec2 player = TheGame->playerPos;
  // Headings count from straight up and grow to the right, hence x over negated y, as y grows
  // downwards.
  const double aim = std::atan2(double(player.x) - 160.0, -(double(player.y) - 50.0));

  std::vector<int> places;
  // Eighteen places per sector make 54 bullets a ring, with openings at the edges and between
  // places 11 and 19.
  for (int i = 3; i <= 11; ++i) places.push_back(i);
  for (int i = 19; i <= 27; ++i) places.push_back(i);
  int rings = 0;
  int triples = 0;
  for (int n = 0; n < 240 && !HasFatalFailure(); ++n) {
    const i32 a = left->age;
    SCOPED_TRACE(a);
    const std::vector<Shot> shots = Step();
    std::vector<Shot> ring;
    std::vector<Shot> triple;
    // Whatever is not type 7 goes to the triples, so a bullet of an unexpected type fails there.
    for (const Shot& s : shots) (s.type == 7 ? ring : triple).push_back(s);
    // Rings and triples keep separate clocks and can share a tick, as at age 210.
    if (a % 15 == 0) {
      ++rings;
      ExpectVolley(ring, 7, 2.0f, SectorHeadings(a / 15, places));
    } else {
      EXPECT_TRUE(ring.empty());
    }
    if (a % 14 != 0) {
      EXPECT_TRUE(triple.empty());
      continue;
    }
    ++triples;
    // The middle bullet sways about the aim with a period of 22 ticks, while the outer two stay
    // even on both sides of it. At age 28, w is 0.2 * sin(6 pi / 11), about 0.198, and the outer
    // ones stand about 0.646 off.
    const double w = 0.2 * std::sin(M_PI * (a % 22) / 11.0);
    const double wide = 2.0 * std::fabs(w) + 0.25;
    ExpectVolley(triple, 2, 3.5f, {aim + w, aim + wide, aim - wide});
  }
  // Without these counts the loop could pass though no volley was ever due.
  EXPECT_GT(rings, 0);
  EXPECT_GT(triples, 0);

  left->TakeDamage(10000, DamageHit);
  EXPECT_EQ(TheGame->levelFinished, 1);
  // The hit itself makes the level's end object, so it is counted whether or not it has been
  // merged yet.
  EXPECT_EQ(Merged<LevelComplete>().size() + Pending<LevelComplete>().size(), 1u);
  Step();
  EXPECT_TRUE(left->dead);
  EXPECT_EQ(TheGame->score, 500) << "250 for each twin";
}

// Empties both twins with no step between, in either order, so that the end depends on which falls
// second and not on which updates first.
TEST_F(TwinBossWorld, BothEmptiedInOneTickTheSecondEndsTheLevelOnce) {
  struct Case {
    const char* name;
    bool leftFirst;
  };
  const Case cases[] = {{"left then right", true}, {"right then left", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    TheGame->levelFinished = 0;
    TheGame->score = 0;
    Spawn();
    ASSERT_FALSE(HasFatalFailure());
    Step();
    TwinBoss* first = c.leftFirst ? left : right;
    TwinBoss* second = c.leftFirst ? right : left;
    first->TakeDamage(500, DamageHit);
    EXPECT_EQ(TheGame->levelFinished, 0);
    EXPECT_TRUE(Pending<LevelComplete>().empty());
    second->TakeDamage(500, DamageHit);
    EXPECT_EQ(TheGame->levelFinished, 1);
    EXPECT_EQ(Pending<LevelComplete>().size(), 1u);
    // Hits on twins already at zero must not end the level a second time.
    first->TakeDamage(500, DamageHit);
    second->TakeDamage(500, DamageHit);
    Step();
    EXPECT_TRUE(left->dead);
    EXPECT_TRUE(right->dead);
    EXPECT_EQ(Merged<LevelComplete>().size(), 1u);
    EXPECT_EQ(TheGame->score, 500);
  }
}

TEST_F(TwinBossWorld, WithRoomForOneTwinItFightsAloneAndNoneIsNoBoss) {
  // Leaves room for a single twin: the left one is built, has no partner, and CreateBoss still
  // reports success.
  FillPoolClass(sizeof(TwinBoss), 1);
  ASSERT_TRUE(CreateBoss(BossTwin));
  const std::vector<TwinBoss*> made = Pending<TwinBoss>();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->position.x, 40.0f);
  EXPECT_EQ(made[0]->partner.Get(), nullptr);
  world().MergePending();
  // The lone twin now holds the last free place, so another attempt must find no room at all.
  ExpectNoRoomForBoss<TwinBoss>(BossTwin);
}

class TwinBossLevel : public StageWorld {
 public:
  TwinBossLevel() : StageWorld("twin_boss_level") {}
};

TEST_F(TwinBossLevel, LevelTwentyFourIsThePairAndEndsOnlyWithTheSecond) {
  game().NewGame(24);
  // The pair is there straight after NewGame, before any tick, and no stage director is made for
  // this level.
  EXPECT_EQ(Find<StageDirector>(), nullptr);
  const std::vector<TwinBoss*> twins = All<TwinBoss>();
  ASSERT_EQ(twins.size(), 2u);
  EXPECT_EQ(twins[0]->position.x, 40.0f);
  EXPECT_EQ(twins[1]->position.x, 280.0f);
  Ticks(100);
  EXPECT_EQ(game().levelFinished, 0);

  // Far more damage than one twin has, and none of it may pass to the other.
  twins[0]->TakeDamage(10000, DamageHit);
  Ticks(2);
  ASSERT_EQ(Count<TwinBoss>(), 1);
  EXPECT_EQ(game().levelFinished, 0);
  EXPECT_EQ(Count<LevelComplete>(), 0);
  Ticks(100);
  EXPECT_EQ(game().levelFinished, 0);

  twins[1]->TakeDamage(10000, DamageHit);
  Ticks(2);
  EXPECT_EQ(Count<TwinBoss>(), 0);
  EXPECT_EQ(game().levelFinished, 1);
  EXPECT_EQ(Count<LevelComplete>(), 1);
}

}  // namespace
