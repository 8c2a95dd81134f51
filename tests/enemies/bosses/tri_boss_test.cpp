/*
 * Runs a TriBoss step by step and compares its position, bullets, explosions and random draws with
 * values worked out in the tests. Step notes the boss's phase and timer, runs the world once and
 * sorts out what was made; Holes then turns a ring of bullets into the set of places left empty.
 * The first test records one whole attack cycle and checks it afterwards against the reference
 * generator, so its volleys have to be replayed in the order they were fired. The others take the
 * boss through both of its lives, once alone in a bare world and once in a played level.
 */
#include "enemies/bosses/tri_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "enemies/base/health_bar.h"
#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "tests/enemies/bosses/boss_fixture.h"
#include "tests/enemies/stages/stage_world.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"
#include "world/level/level_complete.h"

namespace {

// The places (0 to count - 1) of a ring from `start` that the n bullets
// from `first` on leave empty.
std::set<int> Holes(const std::vector<BossShot>& shots, size_t first, size_t n, f32 start, int count) {
  // Starts with each place empty and strikes out those a bullet fills. Two bullets on one place
  // strike it only once, so a doubled bullet shows up as an extra hole.
  std::set<int> empty;
  for (int i = 0; i < count; ++i) empty.insert(i);
  const double step = double(kTwoPi) / count;
  for (size_t k = first; k < first + n && k < shots.size(); ++k) {
    const double turn = NormalizeAngle(f32(double(shots[k].heading) - double(start)));
    // The turn can be negative, so count is added before the modulo: with 12 places, a bullet 30
    // degrees before the start rounds to -1 and becomes place 11.
    const int place = (int(std::lround(turn / step)) + count) % count;
    // The comparison has to go round the circle, since place 11 lies at 330 degrees while the turn
    // may read -30.
    EXPECT_NEAR(AngleGap(f32(turn), f32(place * step)), 0.0, 1e-4) << "on the ring's spacing";
    empty.erase(place);
  }
  return empty;
}

class TriBossWorld : public BossWorld {
 protected:
  // One world step as the boss ran it: phase and timer going in; position,
  // spin and the bullets made, oldest first, coming out.
  struct Tick {
    int index;  // 1 for the boss's first update
    i32 phase;
    i32 timer;
    Vec2 boss;
    f32 spin;
    std::vector<BossShot> shots;
    std::vector<Explosion*> blasts;
  };

  TriBoss* Spawn() { return SpawnBoss<TriBoss>(); }

  Tick Step(TriBoss* boss) {
    // Phase and timer are copied before the world steps because the update may change both, and
    // the checks need the values the boss fired by.
    Tick t{++ticks, boss->phase, boss->phaseTimer, Vec2(), 0.0f, {}, {}};
    // Serials from this one on belong to objects made during the step, which separates new bullets
    // from those already in flight.
    const u32 firstSerial = world().nextSerial;
    TheGame->StepWorld();
    t.boss = boss->position;
    t.spin = boss->spin.value;
    for (GameObject* o : MadeSince(firstSerial)) {
      if (o->group == GroupEnemyBullets) {
        Bullet* b = static_cast<Bullet*>(o);
        // Each new enemy bullet must name the boss as its owner, so a stray shot from elsewhere
        // fails here.
        EXPECT_EQ(b->owner.Get(), boss);
        t.shots.push_back({BulletTypeIndex(b->type), b->position, b->angle.value, b->velocity.Length()});
      } else if (Explosion* e = dynamic_cast<Explosion*>(o)) {
        t.blasts.push_back(e);
      }
    }
    return t;
  }
};

TEST_F(TriBossWorld, DropsInThenLoopsItsThreePatternsWithTheirPauses) {
  TheGame->syncSeed = 97;
  // The reference gets the same seed as the game, so its draws can later be set beside those of
  // the shared generator.
  reference.Seed(97);
  SkipReference(1);  // the boss's draw of the next sync seed

  TriBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->position.y, -60.0f);
  EXPECT_EQ(boss->hitPoints, 1200);
  ASSERT_EQ(boss->shape, &boss->hitShape);
  // The expected radius is the diagonal of a 100 by 80 box, about 128.06.
  EXPECT_NEAR(boss->hitShape.boundRadius, std::sqrt(100.0 * 100.0 + 80.0 * 80.0), 1e-4);

  // 2 pixels a tick from -60 to 60, silent.
  while (boss->phase == TriBoss::PhaseEntry && ticks < 200) EXPECT_TRUE(Step(boss).shots.empty());
  EXPECT_EQ(ticks, 60);
  EXPECT_EQ(boss->position.y, 60.0f);

  std::vector<Tick> volleys;
  int secondCycle = 0;
  i32 lastPhase = boss->phase;
  // secondCycle is both flag and result: 0 until the first pattern comes round again, then the
  // tick it did so. The cap of 2000 ends the loop if the boss never gets there.
  while (secondCycle == 0 && ticks < 2000) {
    Tick t = Step(boss);
    EXPECT_EQ(t.boss.x, 160.0f);
    EXPECT_EQ(t.boss.y, 60.0f);
    // A restart is a tick that goes into the first pattern from another phase after something has
    // been fired. Setting secondCycle before the line that stores volleys keeps the new cycle's
    // first ring out of the list.
    if (t.phase == TriBoss::PhaseGappedSpiral && lastPhase != t.phase && !volleys.empty()) secondCycle = t.index;
    lastPhase = t.phase;
    if (!t.shots.empty() && secondCycle == 0) volleys.push_back(t);
  }
  ASSERT_FALSE(volleys.empty());
  const int start = volleys.front().index;
  EXPECT_EQ(start, 61) << "the first ring the tick after the entry";
  // Phase 1 runs 301 ticks, phase 2 301, phase 3 401, each with 29 silent
  // ticks after it, and one tick in phase 4 restarts the cycle.
  EXPECT_EQ(secondCycle - start, 301 + 29 + 301 + 29 + 401 + 29 + 1);

  for (const Tick& t : volleys) {
    SCOPED_TRACE(testing::Message() << "phase " << t.phase << " timer " << t.timer);
    // The holes move on once in ten ticks: timers 10 and 15 both give g = 1 and so share their
    // holes.
    const i32 g = t.timer / 10;
    const Vec2 centre(160.0f, 60.0f);
    switch (t.phase) {
      case TriBoss::PhaseGappedSpiral: {
        EXPECT_EQ(t.index, start + t.timer);
        const size_t gapped = t.timer % 5 == 0 ? 10 : 0;
        // Both rings fall together when the timer is a multiple of 90, giving 22 bullets with the
        // gapped ring's ten in front.
        const size_t plain = t.timer % 18 == 0 ? 12 : 0;
        ASSERT_EQ(t.shots.size(), gapped + plain);
        for (size_t i = 0; i < t.shots.size(); ++i) {
          EXPECT_EQ(t.shots[i].type, i < gapped ? 4 : 8);
          EXPECT_EQ(t.shots[i].at.x, centre.x);
        }
        if (gapped != 0) {
          // The two holes lie opposite each other: at timer 35, g is 3 and places 3 and 9 are
          // empty. After six steps the same pair comes back.
          EXPECT_EQ(Holes(t.shots, 0, 10, t.spin, 12), (std::set<int>{g % 6, g % 6 + 6}));
        }
        if (plain != 0) {
          EXPECT_TRUE(Holes(t.shots, gapped, 12, -t.spin, 12).empty());
        }
        break;
      }
      case TriBoss::PhaseSideSpreads: {
        // 330 is the first pattern's 301 ticks and the 29 silent ones after it.
        EXPECT_EQ(t.index, start + 330 + t.timer);
        ASSERT_EQ(t.timer % 5, 0);
        ASSERT_EQ(t.shots.size(), 5u);
        // The side changes every 25 ticks: timers 0 to 20 fire from x 80, timers 25 to 45 from x
        // 240.
        const Vec2 muzzle(t.timer % 50 < 25 ? 80.0f : 240.0f, 60.0f);
        for (const BossShot& s : t.shots) {
          EXPECT_EQ(s.type, 5);
          EXPECT_EQ(s.at.x, muzzle.x);
        }
        // Each switch of side draws one aim error from the shared generator.
        if (t.timer % 25 == 0) {
          // The aim starts at the muzzle, not at the boss's centre. Each call moves the reference
          // on by one draw, so it must run once per switch and in firing order. The player's
          // position is read after the run, so the player must not have moved meanwhile.
          const f32 aim = NormalizeAngle(AimAt(muzzle, TheGame->playerPos) + 0.25f * ReferenceRange(-1.0f, 1.0f));
          EXPECT_NEAR(t.spin, aim, 1e-6);
        }
        // The middle bullet of the five follows the spin, and the first is 0.75 radians from it.
        EXPECT_NEAR(AngleGap(t.shots[2].heading, t.spin), 0.0, 1e-5);
        EXPECT_NEAR(AngleGap(t.shots[0].heading, t.spin), 0.75, 1e-5);
        break;
      }
      case TriBoss::PhaseTwinGappedRings: {
        EXPECT_EQ(t.index, start + 660 + t.timer);
        // Period 8 on 12: two holes while g mod 8 is 0 to 3, one after.
        const size_t each = g % 8 < 4 ? 10 : 11;
        ASSERT_EQ(t.shots.size(), 2 * each);
        std::set<int> holes = {g % 8};
        if (g % 8 < 4) holes.insert(g % 8 + 8);
        // The right ring's bullets come first in the list and the left ring's start at index
        // `each`.
        EXPECT_EQ(t.shots[0].at.x, 240.0f);
        EXPECT_EQ(t.shots[each].at.x, 80.0f);
        EXPECT_EQ(Holes(t.shots, 0, each, t.spin, 12), holes);
        EXPECT_EQ(Holes(t.shots, each, each, -t.spin, 12), holes) << "the left ring turns the other way";
        break;
      }
      default:
        ADD_FAILURE() << "fired outside the attack phases";
    }
  }
  EXPECT_EQ(volleys.back().phase, TriBoss::PhaseTwinGappedRings);
  EXPECT_EQ(volleys.back().timer, 400);
  // The replay above used one reference draw per side switch, so the next draws agree only if the
  // run made no others. It has to come after the loop over the volleys.
  EXPECT_EQ(Random(), ReferenceDraw()) << "only the side switches drew from the generator";
}

// Ends the first life at tick 10, while the boss is still dropping in, then follows the second
// life from its pause to its death.
TEST_F(TriBossWorld, FirstLifeEndingInTheEntryStartsTheSecondWhereItStands) {
  TheGame->multiplier = 3;
  TriBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  for (int i = 0; i < 10; ++i) Step(boss);
  ASSERT_EQ(boss->position.y, -40.0f);
  // A weak reference lets the test see later that the first bar has been destroyed.
  WeakRef<HealthBar> firstBar = boss->healthBar.Get();
  ASSERT_NE(firstBar.Get(), nullptr);

  // The damage only empties the hit points, which stop at 0. The change of life comes with the
  // boss's next update.
  boss->TakeDamage(5000, DamageHit);
  EXPECT_EQ(boss->hitPoints, 0);
  const Tick turn = Step(boss);
  EXPECT_FALSE(boss->dead);
  EXPECT_EQ(boss->phase, TriBoss::PhaseSecondLife);
  EXPECT_EQ(boss->hitPoints, 600);
  EXPECT_TRUE(turn.shots.empty());
  ASSERT_EQ(turn.blasts.size(), 1u);
  EXPECT_EQ(turn.blasts[0]->scale, 3.0f);
  EXPECT_EQ(turn.blasts[0]->order, DrawOrderEnemy + 1);
  EXPECT_EQ(turn.blasts[0]->position.y, -40.0f);
  // A new bar for the second life, growing in from nothing.
  HealthBar* secondBar = boss->healthBar.Get();
  ASSERT_NE(secondBar, nullptr);
  EXPECT_NE(secondBar, firstBar.Get());
  EXPECT_EQ(secondBar->maxHitPoints, 600);
  EXPECT_EQ(secondBar->boss.Get(), boss);
  EXPECT_EQ(TheGame->levelFinished, 0);
  EXPECT_EQ(TheGame->score, 0);
  EXPECT_TRUE(Merged<LevelComplete>().empty());

  // 59 silent ticks; the entry is not resumed.
  for (int i = 0; i < 59; ++i) {
    const Tick t = Step(boss);
    EXPECT_TRUE(t.shots.empty()) << "tick " << i;
    EXPECT_EQ(t.boss.y, -40.0f);
  }
  EXPECT_EQ(firstBar.Get(), nullptr) << "the first bar is gone";
  EXPECT_EQ(Merged<HealthBar>().size(), 1u);

  // Then only the second life's pattern, for as long as it lives.
  for (int i = 0; i < 130; ++i) {
    const Tick t = Step(boss);
    SCOPED_TRACE(testing::Message() << "timer " << t.timer);
    EXPECT_EQ(t.phase, TriBoss::PhaseSecondLife);
    // The timer starts again at 0 after the pause and runs on through these 130 ticks without a
    // reset.
    EXPECT_EQ(t.timer, i);
    EXPECT_EQ(t.boss.y, -40.0f);
    // Here the plain ring comes before the gapped pair. At timer 120 both are due, so 12 + 2 * 6 =
    // 24 bullets appear.
    const size_t plain = t.timer % 24 == 0 ? 12 : 0;
    const size_t gapped = t.timer % 5 == 0 ? 6 : 0;
    ASSERT_EQ(t.shots.size(), plain + 2 * gapped);
    for (size_t k = 0; k < plain; ++k) EXPECT_EQ(t.shots[k].type, 7);
    if (gapped == 0) continue;
    // On a ring of eight the holes are four places apart: at timer 25 they are 2 and 6.
    const std::set<int> holes = {(t.timer / 10) % 4, (t.timer / 10) % 4 + 4};
    EXPECT_EQ(t.shots[plain].at.x, 240.0f);
    EXPECT_EQ(t.shots[plain + gapped].at.x, 80.0f);
    EXPECT_EQ(Holes(t.shots, plain, gapped, t.spin, 8), holes);
    EXPECT_EQ(Holes(t.shots, plain + gapped, gapped, -t.spin, 8), holes);
  }

  // The end of the second life ends the level.
  boss->TakeDamage(5000, DamageHit);
  const Tick death = Step(boss);
  EXPECT_TRUE(boss->dead);
  EXPECT_TRUE(death.shots.empty());
  ASSERT_EQ(death.blasts.size(), 1u);
  EXPECT_EQ(death.blasts[0]->scale, 4.0f);
  // The score was still 0 after the first life, so the whole 1500 comes from this death.
  EXPECT_EQ(TheGame->score, 1500);
  EXPECT_EQ(TheGame->levelFinished, 1);
  EXPECT_EQ(Merged<LevelComplete>().size(), 1u);
}

class TriBossStage : public StageWorld {
 public:
  TriBossStage() : StageWorld("tri_boss_stage") {}
};

TEST_F(TriBossStage, LevelThirteenEndsOnlyWithTheBossesSecondLife) {
  game().NewGame(13);
  Tick();
  TriBoss* boss = Find<TriBoss>();
  ASSERT_NE(boss, nullptr);
  // 120 ticks outlast the 60 of the entry, so here the first life ends during the attacks.
  Ticks(120);
  ASSERT_EQ(Find<TriBoss>(), boss);
  EXPECT_EQ(game().levelFinished, 0);

  boss->TakeDamage(5000, DamageHit);
  Ticks(2);
  ASSERT_EQ(Find<TriBoss>(), boss) << "the second life";
  EXPECT_EQ(game().levelFinished, 0);
  EXPECT_EQ(Count<LevelComplete>(), 0);

  // The second life is only two ticks old and still in its silent pause, yet damage already
  // counts.
  boss->TakeDamage(5000, DamageHit);
  Tick();
  EXPECT_EQ(game().levelFinished, 1);
  EXPECT_EQ(Count<LevelComplete>(), 1);
  EXPECT_EQ(Find<TriBoss>(), nullptr);
}

}  // namespace
