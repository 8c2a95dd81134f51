/*
 * Checks a boss that turns a two-part arm and fires one set of patterns while its plate holds and
 * another once damage has broken it. The tests work out the arm again from the age alone and
 * compare each step's shots with it. A serial number noted before an action tells which objects
 * the action made, even while they are still pending. Spawning leaves the boss pending too, so a
 * test merges it before its first step. Explosion sounds are counted by a call that also clears
 * them, so the order of those calls matters.
 */
#include "enemies/bosses/shield_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "enemies/base/health_bar.h"
#include "enemies/stages/boss_table.h"
#include "enemies/stages/stage_director.h"
#include "engine/audio/sound.h"
#include "engine/audio/voices.h"
#include "engine/core/angle.h"
#include "engine/core/options.h"
#include "engine/core/pools.h"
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

// Where the arm and the sub-arm stand at age a, worked out apart from the boss.
Vec2 TipAt(const Vec2& body, i32 a) {
  // The tip goes round once in 59.1 ticks at a distance of 40. Age 0 points right, so a body at
  // (160, 40) has its tip at (200, 40). Working from the age and not from the last position keeps
  // rounding from building up.
  const double t = 2.0 * M_PI * double(a) / 59.1;
  return Vec2(f32(body.x + 40.0 * std::cos(t)), f32(body.y + 40.0 * std::sin(t)));
}
Vec2 SubArmAt(const Vec2& body, i32 a) {
  const Vec2 tip = TipAt(body, a);
  // Half a turn in 15.1 ticks is a full one in 30.2, nearly twice as fast as the arm. The angle is
  // measured from the screen, not from the arm. At age 0 the end is at (220, 40).
  const double t = M_PI * double(a) / 15.1;
  return Vec2(f32(tip.x + 20.0 * std::cos(t)), f32(tip.y + 20.0 * std::sin(t)));
}

bool Near(const Vec2& a, const Vec2& b, double within = 1e-3) {
  // The axes are compared separately, so the accepted area is a square around the point. A NaN on
  // either axis fails.
  return std::fabs(double(a.x) - double(b.x)) < within && std::fabs(double(a.y) - double(b.y)) < within;
}

class ShieldBossWorld : public BossWorld {
 protected:
  using Shot = BossShot;
  struct Blast {
    f32 scale;
    Vec2 at;
  };
  // One world step: the age the boss's Think saw and what the step made.
  struct Tick {
    i32 age;
    std::vector<Shot> shots;
    std::vector<Blast> blasts;
  };

  void SetUp() override {
    BossWorld::SetUp();
    // A fatal failure inside the base SetUp returns from that function alone, so it has to be
    // asked for here before going on.
    if (HasFatalFailure()) return;
    // No audio thread: every voice started stays listed.
    Options.soundEffects = 1;
    SoundsMuted = false;
    ResetVoices();
  }
  void TearDown() override {
    // The voices are dropped before their pool is replaced, so that the list does not go on
    // pointing into the old one.
    ResetVoices();
    VoicePool = BlockPool{};
    Options.soundEffects = 0;
    BossWorld::TearDown();
  }

  // Explosion sounds started since the last call.
  int ExplosionSounds() {
    int n = 0;
    // typeid matches the exact class, so a voice derived from FractalNoiseVoice would not count.
    // The reset then forgets voices of other kinds too, which is why tests also call this just to
    // clear what earlier steps started.
    for (Voice* v = VoiceList; v != nullptr; v = v->next) n += typeid(*v) == typeid(FractalNoiseVoice) ? 1 : 0;
    ResetVoices();
    return n;
  }

  std::vector<Blast> BlastsSince(u32 firstSerial) {
    std::vector<Blast> blasts;
    for (GameObject* o : MadeSince(firstSerial))
      if (const Explosion* e = dynamic_cast<Explosion*>(o)) blasts.push_back({e->scale, e->position});
    return blasts;
  }

  // Built as the stage director builds it; the age-0 shots are pending.
  ShieldBoss* Spawn() {
    // Noted before the build, because the boss already fires while it is being built and those
    // shots must be found as well.
    firstSerial = world().nextSerial;
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. The
    // caller asserts the pointer instead.
    EXPECT_TRUE(CreateBoss(BossShield));
    const std::vector<ShieldBoss*> made = Pending<ShieldBoss>();
    EXPECT_EQ(made.size(), 1u);
    return made.empty() ? nullptr : made[0];
  }

  Tick Step(ShieldBoss* boss) {
    // Read before the step, since the step counts the age and the patterns depend on the value
    // from before.
    Tick t{boss->age, {}, {}};
    const u32 first = world().nextSerial;
    TheGame->StepWorld();
    world().MergePending();
    t.shots = ShotsAmong(MadeSince(first));
    t.blasts = BlastsSince(first);
    return t;
  }

  u32 firstSerial = 0;
};

TEST_F(ShieldBossWorld, TheTableBuildsItAtTheTopCentreAndItsAgeZeroShotsComeTwice) {
  TheGame->syncSeed = 777;
  Sfmt expected;
  expected.Seed(777);
  const u32 reseed = expected.NextU32();

  ShieldBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(TheGame->syncSeed, reseed);
  EXPECT_EQ(boss->position.x, 160.0f);
  EXPECT_EQ(boss->position.y, 40.0f);
  EXPECT_EQ(boss->hitPoints, 600);
  EXPECT_EQ(boss->shape, Circle24Shape);
  EXPECT_EQ(boss->gemValue, -1);
  EXPECT_EQ(boss->group, GroupEnemies);
  EXPECT_EQ(boss->order, DrawOrderEnemy);
  EXPECT_EQ(boss->coverBroken, 0);
  EXPECT_EQ(boss->age, 0) << "the table's Think does not count the age";
  // Arm at angle 0: the tip straight to the right, the sub-arm beyond it.
  EXPECT_EQ(boss->tip.x, 200.0f);
  EXPECT_EQ(boss->tip.y, 40.0f);

  // Both ways along the arm from the body, then the triple from the tip
  // toward the sub-arm, faster bullet by bullet.
  const std::vector<Shot> expectedShots = {
      {2, Vec2(160, 40), kPi / 2, 3.5f}, {2, Vec2(160, 40), -kPi / 2, 3.5f}, {7, Vec2(200, 40), kPi / 2, 2.0f},
      {7, Vec2(200, 40), kPi / 2, 2.1f}, {7, Vec2(200, 40), kPi / 2, 2.2f},
  };
  const std::vector<Shot> built = ShotsAmong(MadeSince(firstSerial));
  world().MergePending();
  const Tick first = Step(boss);
  EXPECT_EQ(first.age, 0);
  // With the age still at 0, the first world step runs the same tick again, so one list of five
  // shots serves for the build and for the step.
  for (const std::vector<Shot>* shots : {&built, &first.shots}) {
    ASSERT_EQ(shots->size(), expectedShots.size());
    for (size_t i = 0; i < shots->size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ((*shots)[i].type, expectedShots[i].type);
      EXPECT_TRUE(Near((*shots)[i].at, expectedShots[i].at));
      EXPECT_LT(AngleGap((*shots)[i].heading, expectedShots[i].heading), 1e-5);
      EXPECT_NEAR((*shots)[i].speed, expectedShots[i].speed, 1e-4);
    }
  }
  // The standard bar, made on the first update.
  HealthBar* bar = boss->healthBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->position.x, 5.0f);
  EXPECT_EQ(bar->fullWidth, 310);
  EXPECT_EQ(bar->maxHitPoints, 600);
}

TEST_F(ShieldBossWorld, CoveredItFiresAlongTheArmTowardTheSubArmAndInRingsFromTheTip) {
  ShieldBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  world().MergePending();
  const Vec2 body = boss->position;
  int triples = 0;
  int rings = 0;
  // Ages 0 to 759 take in triples up to 249, rings up to 499, triples again from 500 and rings
  // once more from 750, so the wrap at 500 is passed.
  for (int n = 0; n < 760 && !HasFatalFailure(); ++n) {
    const Tick t = Step(boss);
    const i32 a = t.age;
    SCOPED_TRACE(a);
    const Vec2 tip = TipAt(body, a);
    ASSERT_TRUE(Near(boss->tip, tip)) << boss->tip.x << ", " << boss->tip.y;
    const bool alongArm = a % 2 == 0;
    const bool triple = a % 500 < 250 && a % 2 == 0;
    const bool ring = a % 500 >= 250 && a % 7 == 0;
    // Age 4 gives 2 + 3 = 5 shots. Age 252 is even and a multiple of 7, so it gives 2 + 8 = 10,
    // while age 259 has the ring's 8 alone. The shots are listed in this order, which lets i walk
    // on from one group to the next.
    ASSERT_EQ(t.shots.size(), size_t((alongArm ? 2 : 0) + (triple ? 3 : 0) + (ring ? 8 : 0)));
    size_t i = 0;
    if (alongArm) {
      EXPECT_EQ(t.shots[0].type, 2);
      EXPECT_TRUE(Near(t.shots[0].at, body));
      EXPECT_LT(AngleGap(t.shots[0].heading, AimAt(body, tip)), 1e-4);
      EXPECT_LT(AngleGap(t.shots[1].heading, AimAt(tip, body)), 1e-4);
      i = 2;
    }
    if (triple) {
      ++triples;
      const f32 toSubArm = AimAt(tip, SubArmAt(body, a));
      for (int k = 0; k < 3; ++k, ++i) {
        EXPECT_EQ(t.shots[i].type, 7);
        EXPECT_TRUE(Near(t.shots[i].at, tip));
        EXPECT_LT(AngleGap(t.shots[i].heading, toSubArm), 1e-4);
        // The three speeds are 2.0, 2.1 and 2.2.
        EXPECT_NEAR(t.shots[i].speed, 2.0 * (1.0 + 0.05 * k), 1e-4);
      }
    }
    if (ring) {
      ++rings;
      const f32 outward = AimAt(body, tip);
      for (int k = 0; k < 8; ++k, ++i) {
        EXPECT_EQ(t.shots[i].type, 5);
        EXPECT_TRUE(Near(t.shots[i].at, tip));
        EXPECT_LT(AngleGap(t.shots[i].heading, double(outward) + k * M_PI / 4.0), 1e-4);
      }
    }
  }
  EXPECT_GT(triples, 0);
  EXPECT_GT(rings, 0);
  EXPECT_EQ(boss->coverBroken, 0);
}

TEST_F(ShieldBossWorld, HitsCountTheSameWithThePlateOrWithoutAndOnlyCrossing300BreaksIt) {
  struct Case {
    const char* name;
    i32 hitPoints;
    i32 coverBroken;
    int amount;
    int kind;
    i32 left;
    bool breaks;
  };
  // A thrown option takes a fixed 90 whatever amount is passed: 600 - 90 = 510 for 5000, and 350 -
  // 90 = 260 for 5. The plate goes when the health falls below 300, so 300 itself keeps it. A boss
  // already without the plate does not break again, though 250 is under the line.
  const Case cases[] = {
      {"a hit above the line", 600, 0, 100, DamageHit, 500, false},
      {"the hit that takes it to 299", 300, 0, 1, DamageHit, 299, true},
      {"from 301 to 300 stays covered", 301, 0, 1, DamageHit, 300, false},
      {"a thrown option takes 90 covered", 600, 0, 5000, DamageThrownOption, 510, false},
      {"a thrown option crossing the line", 350, 0, 5, DamageThrownOption, 260, true},
      {"the same hit without the plate", 250, 1, 100, DamageHit, 150, false},
      {"a thrown option without the plate", 250, 1, 5000, DamageThrownOption, 160, false},
      {"a smart bomb", 320, 0, 40, DamageBlast, 280, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    ShieldBoss* boss = Spawn();
    ASSERT_NE(boss, nullptr);
    world().MergePending();
    // Five steps bring the age to 5, so the restart at 1 that a break causes can be told from an
    // age left alone.
    for (int i = 0; i < 5; ++i) Step(boss);
    boss->hitPoints = c.hitPoints;
    boss->coverBroken = c.coverBroken;
    const i32 age = boss->age;
    const Vec2 tip = boss->tip;
    // Called to clear the sounds so far; the count is not needed.
    ExplosionSounds();
    const u32 first = world().nextSerial;

    boss->TakeDamage(c.amount, c.kind);
    EXPECT_EQ(boss->hitPoints, c.left);
    EXPECT_EQ(boss->hitFlash, c.kind == DamageBlast ? 8 : 1);
    EXPECT_EQ(boss->coverBroken, c.coverBroken + (c.breaks ? 1 : 0));
    EXPECT_EQ(boss->age, c.breaks ? 1 : age);
    const std::vector<Blast> blasts = BlastsSince(first);
    // A break makes two explosions but starts one sound.
    EXPECT_EQ(ExplosionSounds(), c.breaks ? 1 : 0);
    ASSERT_EQ(blasts.size(), c.breaks ? 2u : 0u);
    if (c.breaks) {
      EXPECT_EQ(blasts[0].scale, 1.0f);
      EXPECT_EQ(blasts[1].scale, 2.0f);
      for (const Blast& b : blasts) {
        EXPECT_EQ(b.at.x, tip.x);
        EXPECT_EQ(b.at.y, tip.y);
      }
    }
  }
}

TEST_F(ShieldBossWorld, OneHitFromAbove300StraightToNothingBreaksThePlateAndKillsIt) {
  TheGame->multiplier = 2;
  ShieldBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  world().MergePending();
  for (int i = 0; i < 3; ++i) Step(boss);
  // Without bullets here, finding none after the hit would prove nothing.
  ASSERT_FALSE(Merged<Bullet>().empty());
  const u32 first = world().nextSerial;
  ExplosionSounds();

  // This hit crosses both 300 and 0, and one call has to deal with both: the health stops at 0
  // instead of going to -400, and the plate still breaks with its two explosions. The death itself
  // waits for the next update.
  boss->TakeDamage(1000, DamageHit);
  EXPECT_EQ(boss->hitPoints, 0);
  EXPECT_EQ(boss->coverBroken, 1);
  EXPECT_EQ(ExplosionSounds(), 1);
  EXPECT_EQ(BlastsSince(first).size(), 2u);
  // The new gems are pending until this merge, and Merged would not find them before it.
  world().MergePending();
  EXPECT_TRUE(Merged<Bullet>().empty()) << "every bullet became a gem";
  EXPECT_FALSE(Merged<Gem>().empty());
  EXPECT_FALSE(boss->dead);
  EXPECT_EQ(TheGame->levelFinished, 0);

  // Its next update is its death: the level ends, 500 x the multiplier.
  WeakRef<ShieldBoss> ref = boss;
  // This step marks the boss dead but leaves the object in place, so its flag can still be read.
  // The step after it removes the boss, and from then on the weak reference is what can be asked.
  const Tick death = Step(boss);
  EXPECT_TRUE(boss->dead);
  EXPECT_TRUE(death.shots.empty());
  ASSERT_EQ(death.blasts.size(), 1u);
  EXPECT_EQ(death.blasts[0].scale, 4.0f);
  EXPECT_EQ(ExplosionSounds(), 1);
  EXPECT_EQ(TheGame->score, 1000);
  EXPECT_EQ(TheGame->levelFinished, 1);
  EXPECT_EQ(Merged<LevelComplete>().size(), 1u);
  TheGame->StepWorld();
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ShieldBossWorld, AfterTheBreakNinetyNineSilentTicksThenSixWayRingsFromTheBody) {
  ShieldBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  world().MergePending();
  // The break comes at age 37, well away from 1, so the ages that follow show a real restart.
  for (int i = 0; i < 37; ++i) Step(boss);
  boss->TakeDamage(400, DamageHit);
  ASSERT_EQ(boss->coverBroken, 1);
  ASSERT_EQ(boss->hitPoints, 200);
  const Vec2 body = boss->position;

  int silent = 0;
  int rings = 0;
  for (int n = 0; n < 560 && !HasFatalFailure(); ++n) {
    const Tick t = Step(boss);
    const i32 a = t.age;
    SCOPED_TRACE(a);
    ASSERT_EQ(a, n + 1) << "the age restarted at 1";
    ASSERT_TRUE(Near(boss->tip, TipAt(body, a))) << "the arm goes on turning";
    // The first ring comes at age 100. Ages 450 to 499 are a second pause, as 450 % 450 = 0 and
    // 499 % 450 = 49, and the rings return at 500. The 560 steps run past that point.
    const bool fires = a > 99 && a % 450 > 49 && a % 2 == 0;
    if (a <= 99) silent += t.shots.empty() ? 1 : 0;
    ASSERT_EQ(t.shots.size(), fires ? 6u : 0u);
    if (!fires) continue;
    ++rings;
    // Without the plate the rings start at the body and point at the end of the sub-arm, so their
    // heading follows both turning parts.
    const f32 h = AimAt(body, SubArmAt(body, a));
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(t.shots[size_t(k)].type, 2);
      EXPECT_TRUE(Near(t.shots[size_t(k)].at, body));
      EXPECT_LT(AngleGap(t.shots[size_t(k)].heading, double(h) + k * M_PI / 3.0), 1e-4);
    }
  }
  EXPECT_EQ(silent, 99);
  EXPECT_GT(rings, 0);
}

TEST_F(ShieldBossWorld, WithNoRoomForItTheTableReportsNoBoss) { ExpectNoRoomForBoss<ShieldBoss>(BossShield); }

class ShieldBossLevel : public StageWorld {
 public:
  ShieldBossLevel() : StageWorld("shield_boss_level") {}
};

TEST_F(ShieldBossLevel, LevelTwentyThreeIsTheBossAloneAndEndsOnlyWithIt) {
  game().NewGame(23);
  EXPECT_EQ(Find<StageDirector>(), nullptr);
  ASSERT_EQ(Count<ShieldBoss>(), 1);
  ShieldBoss* boss = Find<ShieldBoss>();
  EXPECT_EQ(boss->position.x, 160.0f);
  EXPECT_EQ(boss->position.y, 40.0f);
  Ticks(200);
  // Comparing the pointer shows that it is still the same boss and not a second one.
  ASSERT_EQ(Find<ShieldBoss>(), boss);
  EXPECT_EQ(game().levelFinished, 0);
  EXPECT_EQ(Count<LevelComplete>(), 0);

  boss->TakeDamage(10000, DamageHit);
  // The first tick is the boss's death and the second removes it, so the pointer must not be used
  // after this.
  Ticks(2);
  EXPECT_EQ(Count<ShieldBoss>(), 0);
  EXPECT_EQ(game().levelFinished, 1);
  EXPECT_EQ(Count<LevelComplete>(), 1);
}

}  // namespace
