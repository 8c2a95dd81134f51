/*
 * Runs the two-form level 2 boss in a headless world and checks its descent, the attacks of both
 * forms, the change between them and its death. Tests start it above the screen or place it at its
 * resting height in a chosen form, attack and timer. Each step is logged with the attack state
 * going in and the bullets and explosions that came out. A table function says what a given state
 * and timer should fire, and the cycle tests compare it with the log tick by tick before checking
 * muzzles and headings. The later tests follow the hit points through damage, the change of form
 * with its new health bar, and the wreck left behind.
 */
#include "enemies/bosses/level2_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "enemies/base/health_bar.h"
#include "enemies/bosses/level1_boss.h"
#include "enemies/bosses/wreck_cover.h"
#include "enemies/ground/wreck_piece.h"
#include "enemies/stages/boss_table.h"
#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "engine/core/sfmt.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/enemies/bosses/boss_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"
#include "world/effects/thrown_option.h"
#include "world/level/game_over_screen.h"
#include "world/level/level_complete.h"

namespace {

// Offsets from the boss's centre: 0 to 2 run down the right side, 3 to 5 down the left. Attacks
// that use every second turret take 0, 2, 4 or 1, 3, 5, so each set has turrets on both sides.
const Vec2 kTurrets[6] = {Vec2(17, -19), Vec2(27, 0), Vec2(17, 17), Vec2(-17, -19), Vec2(-27, 0), Vec2(-17, 17)};

// The player stands at (160, 200), straight below the boss.
class Level2BossWorld : public BossWorld {
 protected:
  struct Shot {
    int type;
    Vec2 at;
    f32 heading;
    f32 speed;
    bool ownedByBoss;
  };
  struct Blast {
    f32 scale;
    Vec2 at;
  };
  // One world step as the boss ran it: the attack state, timer and age
  // going in, the boss coming out, and what the step made, oldest first.
  struct Tick {
    int index;  // 1 for the boss's first update
    i32 state;
    i32 timer;
    i32 age;
    Vec2 boss;
    f32 spin;
    std::vector<Shot> shots;
    std::vector<Blast> blasts;
  };

  Level2Boss* Spawn() { return SpawnBoss<Level2Boss>(); }

  // Sunk to its resting height with the given attack about to run at
  // `timer`, so a test can start anywhere in either form.
  Level2Boss* SpawnAt(i32 form, i32 attack, i32 timer = 0) {
    Level2Boss* boss = Spawn();
    if (boss == nullptr) return nullptr;
    boss->SetPosition(Vec2(160.0f, Level2Boss::kRestY));
    boss->previousPosition = boss->position;
    boss->form = form;
    boss->attack = attack;
    boss->phaseTimer = timer;
    // The constructor gives the 700 hit points of the first form, so a boss placed straight in the
    // second needs its own amount.
    if (form == Level2Boss::FormSecond) boss->hitPoints = Level2Boss::kSecondFormHitPoints;
    return boss;
  }

  // State, timer and age are read before the step because the update advances them. The boss must
  // still exist when the step returns, so the step that deletes it has to be taken without this
  // helper.
  Tick Step(Level2Boss* boss) {
    Tick t{++ticks, boss->AttackStateNow(), boss->phaseTimer, boss->age, Vec2(), 0.0f, {}, {}};
    const u32 firstSerial = world().nextSerial;
    TheGame->StepWorld();
    t.boss = boss->position;
    t.spin = boss->spin.value;
    for (GameObject* o : MadeSince(firstSerial)) {
      if (o->group == GroupEnemyBullets) {
        Bullet* b = static_cast<Bullet*>(o);
        t.shots.push_back(
            {BulletTypeIndex(b->type), b->position, b->angle.value, b->velocity.Length(), b->owner.Get() == boss});
      } else if (Explosion* e = dynamic_cast<Explosion*>(o)) {
        t.blasts.push_back({e->scale, e->position});
      }
    }
    return t;
  }
};

// The seed is set before the spawn because the constructor reads it. The first draw after seeding
// with 777 becomes the new sync seed, and the game's generator must then go on with the second.
TEST_F(Level2BossWorld, IsBuiltAboveTheScreenWithItsTurretsAndBoxAndReseedsTheGenerator) {
  TheGame->syncSeed = 777;
  Sfmt expected;
  expected.Seed(777);
  const u32 firstDraw = expected.NextU32();

  Level2Boss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(TheGame->syncSeed, firstDraw);
  EXPECT_EQ(Random(), expected.NextU32()) << "the generator runs on from the reseeding";

  EXPECT_EQ(boss->position.x, 160.0f);
  EXPECT_EQ(boss->position.y, -32.0f);
  EXPECT_EQ(boss->hitPoints, 700);
  EXPECT_EQ(boss->gemValue, -1);
  EXPECT_EQ(boss->group, GroupEnemies);
  EXPECT_EQ(boss->order, DrawOrderEnemy);
  EXPECT_EQ(boss->form, 0);
  EXPECT_EQ(boss->attack, 0);
  EXPECT_EQ(boss->phaseTimer, 0);
  EXPECT_EQ(boss->spin.value, 0.0f);
  EXPECT_EQ(boss->aimPoint.x, 0.0f);
  EXPECT_EQ(boss->aimPoint.y, 0.0f);
  EXPECT_EQ(boss->healthBar.Get(), nullptr);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(boss->turrets[i].x, kTurrets[i].x) << i;
    EXPECT_EQ(boss->turrets[i].y, kTurrets[i].y) << i;
  }
  ASSERT_EQ(boss->shape, &boss->hitShape);
  ASSERT_EQ(boss->hitShape.polygon.count, 4);
  const Vec2 corners[] = {Vec2(-48, -32), Vec2(48, -32), Vec2(48, 32), Vec2(-48, 32)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(boss->hitShape.polygon[i].x, corners[i].x) << i;
    EXPECT_EQ(boss->hitShape.polygon[i].y, corners[i].y) << i;
  }
}

TEST_F(Level2BossWorld, StartsAttackingAtSixteenWhileStillSinkingToFortyEight) {
  Level2Boss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  int firstShotTick = 0;
  for (int i = 1; i <= 220; ++i) {
    const Tick t = Step(boss);
    ASSERT_EQ(t.boss.x, 160.0f) << "it never moves sideways";
    // Half a pixel per tick from -32: tick 96 reaches 16, tick 160 reaches 48, and from there the
    // height is held.
    ASSERT_EQ(t.boss.y, std::min(-32.0f + 0.5f * f32(i), 48.0f)) << i;
    if (i < 96) {
      ASSERT_EQ(boss->attack, 0) << i;
    }
    if (i == 96) {
      // The tick that reaches 16 starts the attack for the next tick.
      EXPECT_EQ(t.boss.y, 16.0f);
      EXPECT_EQ(boss->AttackStateNow(), Level2Boss::StateBurstsAndRings);
      EXPECT_EQ(boss->phaseTimer, 0);
    }
    // Looks only at the first volley, which tick 97 fires with timer 0: six burst bullets, then a
    // ring of eight at the lowest speed factor, 0.8.
    if (firstShotTick == 0 && !t.shots.empty()) {
      firstShotTick = i;
      // An aimed burst from turret 0, then the first growing ring.
      ASSERT_EQ(t.shots.size(), 14u);
      for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(t.shots[k].type, 8);
        EXPECT_EQ(t.shots[k].at.x, t.boss.x + 17.0f);
        EXPECT_EQ(t.shots[k].at.y, t.boss.y - 19.0f);
      }
      for (int k = 6; k < 14; ++k) {
        EXPECT_EQ(t.shots[k].type, 5);
        EXPECT_NEAR(t.shots[k].speed, 3.0f * 0.8f, 1e-5);
        EXPECT_TRUE(t.shots[k].ownedByBoss);
      }
    }
  }
  EXPECT_EQ(firstShotTick, 97);
  EXPECT_EQ(boss->position.y, 48.0f);
  // By tick 220 the attack has run 124 of its 240 ticks, so reaching the resting height in between
  // has not restarted or replaced it.
  EXPECT_EQ(boss->AttackStateNow(), Level2Boss::StateBurstsAndRings) << "still in its first attack at 48";
}

// What one tick of an attack fires, as (bullet type, count) in firing
// order; the boss's age matters only to hard mode's state 5.
struct Group {
  // A run of bullets of one type within a tick. The table and the log are both brought to this
  // form so they can be compared directly.
  int type;
  int count;
  bool operator==(const Group& o) const { return type == o.type && count == o.count; }
};

std::vector<Group> ExpectedFire(i32 state, i32 t, i32 age, bool hard) {
  std::vector<Group> g;
  // Negative timers are the idle ticks between attacks. Returning here also keeps state 5's burst,
  // which goes by age, from being expected during a pause.
  if (t < 0) return g;
  switch (state) {
    case 1:
      if (t % 20 == 0) g.push_back({8, hard ? 10 : 6});
      // The window is taken from the timer modulo 100 but the step of 3 from the timer itself. The
      // first window in normal mode gives 0, 3, 6, 9, 12, 15, six rings, while the one from 100 on
      // gives 102, 105, 108, 111, 114, only five.
      if (t % 100 < (hard ? 23 : 17) && t % 3 == 0) g.push_back({5, 8});
      break;
    case 2:
      if (t <= 100 && t % 10 == 0) g.push_back({3, hard ? 3 : 1});
      break;
    case 3:
    case 4:
      if (t < 40 && t % 5 == 0) g.push_back({4, 15});
      // In hard mode timer 30 is due for both, so the ring follows the fans in the same tick;
      // timer 45 comes after the last fan at 35 and gives a ring alone.
      if (t == 60 || (hard && (t == 30 || t == 45))) g.push_back({5, 12});
      break;
    case 5:
      if (hard && age % 80 == 0) g.push_back({8, 10});
      if (t <= 80 && t % 10 == 0) g.push_back({5, 12});
      break;
    case 11:
      if (t < 150 && t % 2 == 0) g.push_back({2, hard ? 6 : 4});
      break;
    case 12:
      // Works in steps of 4 ticks, seven to a round: the first three are silent and the next four
      // fire. Timers 0, 4 and 8 give nothing, 12 to 24 give four volleys, and 28 starts the next
      // round. Up to 250 that makes nine rounds and 36 volleys.
      if (t < 250 && t % 4 == 0 && (t / 4) % 7 >= 3) {
        g.push_back({8, 11});
        g.push_back({7, 15});
      }
      break;
    default:
      break;
  }
  return g;
}

class Level2BossCycle : public Level2BossWorld, public ::testing::WithParamInterface<bool> {
 protected:
  // Joins neighbouring bullets of the same type into one entry and keeps the firing order: six of
  // type 8 followed by eight of type 5 become {8, 6}, {5, 8}.
  static std::vector<Group> Grouped(const Tick& t) {
    std::vector<Group> g;
    for (const Shot& s : t.shots) {
      if (!g.empty() && g.back().type == s.type) {
        ++g.back().count;
      } else {
        g.push_back({s.type, 1});
      }
    }
    return g;
  }

  // Steps `n` ticks; every tick's volley must be the table's. Returns the
  // tick index at which each state's timer 0 came, in order.
  std::vector<std::pair<i32, int>> RunChecked(Level2Boss* boss, int n, bool hard, std::vector<Tick>* log) {
    std::vector<std::pair<i32, int>> starts;
    // Stops at the first failing tick, since one slip in timing would make nearly all later ticks
    // fail too.
    for (int i = 0; i < n && !HasFailure(); ++i) {
      const Tick t = Step(boss);
      // Idle ticks count up from a negative timer, so timer 0 marks the real start of an attack,
      // and the distance between two starts includes the pause.
      if (t.timer == 0) starts.push_back({t.state, t.index});
      const std::vector<Group> expected = ExpectedFire(t.state, t.timer, t.age, hard);
      std::vector<Group> fired = Grouped(t);
      // A burst of type 8 right before rings of type 8 would merge; none of
      // the tables has that.
      EXPECT_EQ(fired.size(), expected.size()) << "state " << t.state << " timer " << t.timer;
      // The entries are compared only when the counts match, which keeps the index inside both
      // lists.
      if (fired.size() == expected.size()) {
        for (size_t k = 0; k < fired.size(); ++k)
          EXPECT_EQ(fired[k], expected[k]) << "state " << t.state << " timer " << t.timer << " group " << k;
      }
      for (const Shot& s : t.shots) EXPECT_TRUE(s.ownedByBoss);
      if (log != nullptr) log->push_back(t);
    }
    return starts;
  }
};

TEST_P(Level2BossCycle, FirstFormLoopsItsFiveAttacks) {
  const bool hard = GetParam();
  TheGame->hardMode = hard ? 1 : 0;
  Level2Boss* boss = SpawnAt(Level2Boss::FormFirst, 1);
  ASSERT_NE(boss, nullptr);
  std::vector<Tick> log;
  // 643 ticks cover the whole loop and one tick more, so the list of starts also shows that state
  // 6 leads back to state 1.
  const std::vector<std::pair<i32, int>> starts = RunChecked(boss, 643, hard, &log);
  // 240, 19 idle, 101, 19 idle, 81, 81, 81, 19 idle, one tick in state 6.
  const std::vector<std::pair<i32, int>> expected = {{1, 1},   {2, 260}, {3, 380}, {4, 461},
                                                     {5, 542}, {6, 642}, {1, 643}};
  EXPECT_EQ(starts, expected);

  f32 fastestRing = 0.0f;
  int ringsInFirstBurst = 0;
  for (const Tick& t : log) {
    if (t.shots.empty()) continue;
    SCOPED_TRACE(testing::Message() << "state " << t.state << " timer " << t.timer);
    const Vec2 pos = t.boss;
    const f32 aim = AimAt(pos, TheGame->playerPos);
    switch (t.state) {
      case 1: {
        size_t k = 0;
        if (t.timer % 20 == 0) {
          // The turret moves on with each burst: timer 100 uses turret 5 and timer 120 is back at
          // turret 0.
          const Vec2 turret = pos + kTurrets[(t.timer / 20) % 6];
          EXPECT_EQ(t.shots[0].at.x, turret.x);
          EXPECT_EQ(t.shots[0].at.y, turret.y);
          // Skips the burst, which is fired first, so k points at the first ring bullet whether or
          // not a burst came in this tick.
          k = hard ? 10 : 6;
        }
        if (k < t.shots.size()) {
          // A ring from the body at this tick's spin, faster ring by ring.
          const f32 factor = f32(0.8 + 0.04 * double(t.timer % 100));
          EXPECT_EQ(t.shots[k].heading, t.spin);
          EXPECT_EQ(t.shots[k].at.x, pos.x);
          EXPECT_EQ(t.shots[k].at.y, pos.y);
          for (size_t j = k; j < t.shots.size(); ++j) EXPECT_NEAR(t.shots[j].speed, 3.0f * factor, 1e-4);
          // Leaves out tick 643, which is timer 0 of the second round and would add a ring to the
          // count.
          if (t.index < 643 && t.timer < 100) {
            fastestRing = std::max(fastestRing, t.shots[k].speed);
            ++ringsInFirstBurst;
          }
        }
        break;
      }
      case 2: {
        // Swaying about the aim, one way and the other ten ticks apart.
        const double sway = 0.3 * std::sin(0.05 * double(t.timer));
        // The middle bullet of three in hard mode, and the only one in normal mode.
        const f32 centre = t.shots[t.shots.size() / 2].heading;
        // The sign changes every ten ticks while the sway itself changes slowly: timer 10 is 0.144
        // to one side of the aim and timer 20 is 0.252 to the other.
        const double want = t.timer % 20 == 0 ? double(aim) + sway : double(aim) - sway;
        EXPECT_NEAR(AngleGap(centre, f32(want)), 0.0, 1e-5);
        break;
      }
      case 3:
      case 4: {
        if (t.timer < 40) {
          // State 3 fires from turrets 1, 3 and 5, state 4 from 0, 2 and 4. Each fan has five
          // bullets, so the fans begin at shots 0, 5 and 10.
          const int first = t.state == 3 ? 1 : 0;
          for (int n = 0; n < 3; ++n) {
            const Vec2 turret = pos + kTurrets[first + 2 * n];
            EXPECT_EQ(t.shots[5 * n].at.x, turret.x) << n;
            EXPECT_EQ(t.shots[5 * n].at.y, turret.y) << n;
          }
        }
        const Shot& last = t.shots.back();
        // A ring is fired last in its tick, so it is always the final twelve bullets, also when
        // hard mode puts it behind the fans at timer 30.
        if (last.type == 5) {
          EXPECT_NEAR(AngleGap(t.shots[t.shots.size() - 12].heading, aim), 0.0, 1e-6);
        }
        break;
      }
      case 5: {
        // Hard mode's burst by age can come on a tick without a ring.
        if (t.shots.back().type != 5) break;
        const Shot& lead = t.shots[t.shots.size() - 12];
        // 0.2617994 is pi / 12, half the step of an even ring of twelve, so alternate rings fill
        // the gaps the ring before left around the player.
        const double want = t.timer % 20 == 0 ? double(aim) : double(aim) + 0.2617994;
        EXPECT_NEAR(AngleGap(lead.heading, f32(want)), 0.0, 1e-6);
        EXPECT_EQ(lead.at.x, pos.x);
        break;
      }
      default:
        ADD_FAILURE() << "nothing fires in state " << t.state;
    }
  }
  // The first burst: six rings up to 1.40 times their speed, eight up to
  // 1.64 in hard mode. (Later bursts start at other remainders of 100.)
  EXPECT_EQ(ringsInFirstBurst, hard ? 8 : 6);
  EXPECT_NEAR(fastestRing, 3.0f * (hard ? 1.64f : 1.40f), 1e-4);
}

// The second form has only two attacks, and 452 ticks run both and reach the start of the next
// round. Tick 452 is left out of the counts below, as it already belongs to that round.
TEST_P(Level2BossCycle, SecondFormAlternatesSpiralAndCounterRotatingRings) {
  const bool hard = GetParam();
  TheGame->hardMode = hard ? 1 : 0;
  Level2Boss* boss = SpawnAt(Level2Boss::FormSecond, 1);
  ASSERT_NE(boss, nullptr);
  std::vector<Tick> log;
  const std::vector<std::pair<i32, int>> starts = RunChecked(boss, 452, hard, &log);
  // The spiral 151 ticks, the rings 251 and 49 idle.
  const std::vector<std::pair<i32, int>> expected = {{11, 1}, {12, 152}, {11, 452}};
  EXPECT_EQ(starts, expected);

  int spiralRings = 0;
  int counterVolleys = 0;
  for (const Tick& t : log) {
    if (t.shots.empty() || t.index >= 452) continue;
    SCOPED_TRACE(testing::Message() << "state " << t.state << " timer " << t.timer);
    const double tt = double(t.timer);
    if (t.state == 11) {
      ++spiralRings;
      // The heading turns steadily by pi / 15.1 per tick with a slow swing of up to one radian
      // added. It runs past a full turn, so it is normalized before comparing.
      const f32 start = NormalizeAngle(f32(std::sin(0.1 * tt) + tt * double(kPi) / 15.1));
      EXPECT_NEAR(AngleGap(t.shots[0].heading, start), 0.0, 1e-5);
    } else {
      ++counterVolleys;
      const f32 a = NormalizeAngle(f32((hard ? 0.01 : 0.007) * tt));
      EXPECT_NEAR(AngleGap(t.shots[0].heading, a), 0.0, 1e-5);
      // Shot 11 is the first of the second ring, after the eleven bullets of type 8. That ring
      // turns the other way at 0.97 of the pace: in normal mode timer 100 gives 0.7 and -0.679.
      // The largest angle, 2.48 at timer 248 in hard mode, stays below pi, so it is not wrapped
      // before it is scaled.
      EXPECT_NEAR(AngleGap(t.shots[11].heading, NormalizeAngle(f32(-0.97 * double(a)))), 0.0, 1e-5);
    }
  }
  // The ending ticks (150 and 250) fire nothing.
  EXPECT_EQ(spiralRings, 75);
  EXPECT_EQ(counterVolleys, 36);
}

INSTANTIATE_TEST_SUITE_P(Modes, Level2BossCycle, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Hard" : "Normal"; });

// Moves the player after the attack's first tick, so the two kinds of aim can be told apart: the
// fans keep to the stored point and the ring follows the player's present position.
TEST_F(Level2BossWorld, TurretFansGoWhereThePlayerWasAsTheAttackBeganRingsWhereItIs) {
  struct Case {
    i32 attack;
    int firstTurret;  // then every second one
  };
  const Case cases[] = {{3, 1}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    NextCase();
    const Vec2 before(160.0f, 200.0f);
    const Vec2 after(40.0f, 230.0f);
    TheGame->playerPos = before;
    Level2Boss* boss = SpawnAt(Level2Boss::FormFirst, c.attack);
    ASSERT_NE(boss, nullptr);
    Step(boss);  // timer 0 takes the aim point
    EXPECT_EQ(boss->aimPoint.x, before.x);
    EXPECT_EQ(boss->aimPoint.y, before.y);
    TheGame->playerPos = after;
    // The fan of timer 0 was fired by the step above, so the count starts at one and the timers 5
    // to 35 add seven.
    int fans = 1;
    // The attack ends with timer 80. The second condition stops the loop if it fails to hand over,
    // and the check of the attack number afterwards then reports it.
    while (boss->attack == c.attack && boss->phaseTimer <= 80) {
      const Tick t = Step(boss);
      if (t.shots.empty()) continue;
      SCOPED_TRACE(t.timer);
      if (t.timer < 40) {
        ++fans;
        ASSERT_EQ(t.shots.size(), 15u);
        for (int n = 0; n < 3; ++n) {
          const Vec2 turret = t.boss + kTurrets[c.firstTurret + 2 * n];
          // Five across 1.5 radians about the heading to the old point.
          EXPECT_NEAR(AngleGap(t.shots[5 * n + 2].heading, AimAt(turret, before)), 0.0, 1e-5) << n;
          EXPECT_NEAR(AngleGap(t.shots[5 * n].heading, t.shots[5 * n + 4].heading), 1.5, 1e-5) << n;
          for (int k = 0; k < 5; ++k) EXPECT_EQ(t.shots[5 * n + k].type, 4);
        }
      } else {
        EXPECT_EQ(t.timer, 60);
        ASSERT_EQ(t.shots.size(), 12u);
        EXPECT_NEAR(AngleGap(t.shots[0].heading, AimAt(t.boss, after)), 0.0, 1e-6);
      }
    }
    EXPECT_EQ(fans, 8);
    EXPECT_EQ(boss->attack, c.attack + 1);
  }
}

// Follows the change of form in order: empty hit points, the big explosion, six turret bursts,
// then a new health bar once the old one has gone. The boss is hit again during the change to show
// that the new bar measures from the hit points at the moment it is made.
TEST_F(Level2BossWorld, FirstFormBurstsIntoTheSecondUnderANewBarWithTheHitPointsOfThen) {
  Level2Boss* boss = SpawnAt(Level2Boss::FormFirst, 1);
  ASSERT_NE(boss, nullptr);
  // Long enough for the bar to have grown to its full width.
  for (int i = 0; i < 40; ++i) Step(boss);
  std::vector<HealthBar*> bars = Merged<HealthBar>();
  ASSERT_EQ(bars.size(), 1u);
  HealthBar* first = bars[0];
  EXPECT_EQ(first->maxHitPoints, 700);
  EXPECT_EQ(first->width, kHealthBarWidth);
  ASSERT_FALSE(Merged<Bullet>().empty());

  boss->TakeDamage(700, DamageHit);
  EXPECT_EQ(boss->hitPoints, 0);
  EXPECT_TRUE(Merged<Bullet>().empty()) << "every bullet turned into a gem";
  EXPECT_FALSE(Merged<Gem>().empty());

  // The next update turns it: big explosion, then state 10's first turret.
  const Vec2 at = boss->position;
  // One step does the change and already runs timer 0 of the turret bursts, hence two explosions:
  // the large one at the boss and a small one at turret 0.
  const Tick turn = Step(boss);
  EXPECT_FALSE(boss->dead);
  EXPECT_EQ(boss->form, 1);
  EXPECT_EQ(boss->hitPoints, 300);
  EXPECT_EQ(boss->AttackStateNow(), Level2Boss::StateTurretBursts);
  ASSERT_EQ(turn.blasts.size(), 2u);
  EXPECT_EQ(turn.blasts[0].scale, 4.0f);
  EXPECT_EQ(turn.blasts[0].at.x, at.x);
  EXPECT_EQ(turn.blasts[0].at.y, at.y);
  EXPECT_EQ(turn.blasts[1].scale, 1.0f);
  EXPECT_EQ(turn.blasts[1].at.x, at.x + 17.0f);
  EXPECT_EQ(turn.blasts[1].at.y, at.y - 19.0f);
  EXPECT_EQ(TheGame->score, 0);
  EXPECT_EQ(TheGame->levelFinished, 0);
  EXPECT_TRUE(Merged<LevelComplete>().empty());
  EXPECT_TRUE(Merged<WreckPiece>().empty());
  EXPECT_EQ(first->boss.Get(), nullptr) << "the old bar lets go of the boss";

  // Damage while the old bar shrinks away; the new bar starts from what
  // is left, so it does not show as lost.
  boss->TakeDamage(50, DamageHit);
  std::vector<int> burstTimers;
  for (int i = 0; i < 15; ++i) {
    const Tick t = Step(boss);
    for (const Blast& b : t.blasts) {
      EXPECT_EQ(b.scale, 1.0f);
      // One turret every three ticks: timer 3 bursts turret 1 and timer 15 turret 5. Turret 0 went
      // in the tick of the change.
      const Vec2 turret = t.boss + kTurrets[t.timer / 3];
      EXPECT_EQ(b.at.x, turret.x);
      EXPECT_EQ(b.at.y, turret.y);
      burstTimers.push_back(t.timer);
    }
  }
  EXPECT_EQ(burstTimers, (std::vector<int>{3, 6, 9, 12, 15}));
  EXPECT_EQ(boss->AttackStateNow(), Level2Boss::StateSpiral);
  // The tick of timer 15 has already switched to the spiral, whose first nine ticks are idle.
  EXPECT_EQ(boss->phaseTimer, -9);

  // The old bar is deleted during the loop below, so it is held by a weak reference that then
  // reads null; the plain pointer must not be used after that.
  WeakRef<HealthBar> old = first;
  // The tick of the change counts as 1 and the fifteen steps above as 2 to 16.
  int tick = 16;
  HealthBar* second = nullptr;
  while (second == nullptr && tick < 60) {
    Step(boss);
    ++tick;
    for (HealthBar* b : Merged<HealthBar>())
      if (b != old.Get()) second = b;
    if (second == nullptr) {
      // Only the old bar, shrinking, or nothing once it is marked dead.
      EXPECT_LE(Merged<HealthBar>().size(), 1u) << tick;
      // Holds through the deletion as well: both references read null in the tick between the two
      // bars.
      EXPECT_EQ(boss->healthBar.Get(), old.Get()) << tick;
    }
  }
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(old.Get(), nullptr) << "the first bar is gone before the second comes";
  // 31 updates of shrinking (the first in the tick of the turn), one more
  // tick until it is deleted at its turn, then the boss's next update.
  EXPECT_EQ(tick, 33);
  EXPECT_EQ(second->boss.Get(), boss);
  EXPECT_EQ(boss->healthBar.Get(), second);
  // The second form began with 300 and lost 50 before this bar was made. The fraction checked
  // below is therefore full at 250.
  EXPECT_EQ(second->maxHitPoints, 250);
  for (int i = 0; i < 40; ++i) Step(boss);
  EXPECT_EQ(second->fraction, 1.0f);
  EXPECT_EQ(second->width, kHealthBarWidth);
}

TEST_F(Level2BossWorld, SecondFormDeathLeavesTheWreckScoresAndEndsTheLastLevel) {
  struct Case {
    const char* name;
    i32 level;
    i32 multiplier;
    i32 lives;
    i64 score;
  };
  const Case cases[] = {
      {"500 points on the last level", 2, 1, 2, 500},
      {"times the multiplier", 2, 4, 1, 2000},
      {"on level 1 the same", 1, 3, 2, 1500},
  };
  // Provides six sprites so that the wreck objects have frames whose index in the set can be
  // checked.
  ScopedSpriteSet sprites(DoorBossSprites, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    TheGame->score = 0;
    TheGame->levelFinished = 0;
    TheGame->level = c.level;
    TheGame->multiplier = c.multiplier;
    TheGame->lives = c.lives;
    Level2Boss* boss = SpawnAt(Level2Boss::FormSecond, 1);
    ASSERT_NE(boss, nullptr);
    Step(boss);
    // Lets the test see that the boss has been deleted without reading the boss itself.
    WeakRef<Level2Boss> ref = boss;
    boss->TakeDamage(1000, DamageHit);
    EXPECT_EQ(boss->hitPoints, 0);
    EXPECT_FALSE(boss->dead) << "it dies at its next update";

    const Vec2 at = boss->position;
    const Tick death = Step(boss);
    EXPECT_TRUE(boss->dead);
    EXPECT_TRUE(death.shots.empty());
    EXPECT_EQ(TheGame->score, c.score);
    EXPECT_EQ(TheGame->levelFinished, 1);
    EXPECT_EQ(Merged<LevelComplete>().size(), 1u);
    ASSERT_EQ(death.blasts.size(), 1u);
    EXPECT_EQ(death.blasts[0].scale, 4.0f);

    // The cover first, then the piece, both where the boss died, standing.
    const std::vector<WreckPiece*> wreck = Merged<WreckPiece>();
    ASSERT_EQ(wreck.size(), 2u);
    ASSERT_NE(dynamic_cast<WreckCover*>(wreck[0]), nullptr);
    EXPECT_EQ(dynamic_cast<WreckCover*>(wreck[1]), nullptr);
    EXPECT_EQ(sprites.IndexOf(wreck[0]->frame), 5);
    EXPECT_EQ(sprites.IndexOf(wreck[1]->frame), 4);
    for (WreckPiece* w : wreck) {
      EXPECT_EQ(w->speed, 0.0f);
      EXPECT_EQ(w->order, DrawOrderWreckDecal);
      EXPECT_EQ(w->position.x, at.x);
      EXPECT_EQ(w->position.y, at.y);
      // With no group and no shape the wreck takes no part in collisions by either.
      EXPECT_EQ(w->group, GroupNone);
      EXPECT_EQ(w->shape, nullptr);
    }

    TheGame->StepWorld();
    EXPECT_EQ(ref.Get(), nullptr);
    // Only the last level goes on to the final table; the level 1 case ends with the score and the
    // wreck.
    if (c.level != 2) continue;
    // The last level: the lives bonus, then the final table; the wreck
    // stays all the while.
    for (int i = 0; i < 700 && Merged<GameOverScreen>().empty(); ++i) TheGame->StepWorld();
    const std::vector<GameOverScreen*> screens = Merged<GameOverScreen>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->final, 1);
    // Each life left is worth 500 times the multiplier on top of the score for the boss: two lives
    // at 1 make 500 + 1000 = 1500, one life at 4 makes 2000 + 2000 = 4000.
    EXPECT_EQ(TheGame->score, c.score + i64(c.lives) * 500 * c.multiplier);
    EXPECT_EQ(Merged<WreckPiece>().size(), 2u);
  }
}

TEST_F(Level2BossWorld, AThrownPodTakesNinetyInEitherForm) {
  struct Case {
    const char* name;
    i32 form;
    i32 hitPoints;
    i32 left;
  };
  const Case cases[] = {
      {"first form", 0, 700, 610},
      {"second form", 1, 300, 210},
      {"the last hit points", 1, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    // The very low timer keeps the boss idle throughout, so it fires nothing and only the pod
    // acts.
    Level2Boss* boss = SpawnAt(c.form, 1, -100000);
    ASSERT_NE(boss, nullptr);
    boss->hitPoints = c.hitPoints;
    // With the boss resting at (160, 48) the pod lands at (10, 12) from its centre, well inside
    // the box.
    ThrownOption* pod = new ThrownOption(Vec2(160, 200), Vec2(170, 60));
    ASSERT_NE(pod, nullptr);
    // Ends on the tick the pod dies, before it is deleted, and gives up after 40 ticks.
    for (int i = 0; i < 40 && !pod->dead; ++i) Step(boss);
    ASSERT_TRUE(pod->dead);
    EXPECT_EQ(boss->hitPoints, c.left);
    EXPECT_FALSE(boss->dead);
  }
}

TEST_F(Level2BossWorld, BossTableRowsOneAndElevenGiveThisBossTwoAndTwelveTheFirst) {
  struct Case {
    i32 id;
    bool level2;
  };
  const Case cases[] = {{1, true}, {11, true}, {2, false}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    NextCase();
    ASSERT_TRUE(CreateBoss(BossFor(c.id)));
    // The boss is looked for among the pending objects because nothing has merged it yet.
    const std::vector<Level2Boss*> level2 = Pending<Level2Boss>();
    const std::vector<Level1Boss*> level1 = Pending<Level1Boss>();
    EXPECT_EQ(level2.size(), c.level2 ? 1u : 0u);
    EXPECT_EQ(level1.size(), c.level2 ? 0u : 1u);
    if (c.level2 && !level2.empty()) {
      EXPECT_EQ(level2[0]->hitPoints, 700);
      EXPECT_EQ(level2[0]->position.y, -32.0f);
    }
    // Moves the boss into the world's list, from which the next case clears it.
    world().MergePending();
  }
  // No room for the boss: the caller ends the level without a fight.
  NextCase();
  ExpectNoRoomForBoss<Level2Boss>(BossLevel2);
}

}  // namespace
