/*
 * Runs the level 1 boss in a headless world and checks its entry, attack cycle, movement, death
 * and behaviour when bullets run out. Most tests spawn the boss, either above the screen or
 * already hovering at a chosen phase and timer, and then advance it through a helper that steps
 * the world once. That helper notes the phase and timer before the step and gathers the bullets
 * made during it, so a volley can be matched to the timer value that fired it. Expected volleys
 * are computed from the timer and compared in firing order. Tables of cases clear the world
 * between rows but set the game's own fields, such as hard mode or score, themselves.
 */
#include "enemies/bosses/level1_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/base/health_bar.h"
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
#include "world/effects/gem.h"
#include "world/effects/thrown_option.h"
#include "world/level/level_complete.h"

namespace {

// The player stands at (160, 200), where the boss, following it, stays at
// x 160 throughout.
class Level1BossWorld : public BossWorld {
 protected:
  // One bullet as the step left it. The velocity is kept as a vector because the entry and closing
  // row tests check its direction as well as its size.
  struct Shot {
    int type;
    Vec2 at;
    f32 heading;
    Vec2 velocity;
    bool ownedByBoss;
  };
  // One world step as the boss ran it: its phase and timer going in, its
  // position coming out, and the bullets it made, in creation order.
  struct Tick {
    int index;  // 1 for the boss's first update
    i32 phase;
    i32 timer;
    i32 cycle;
    Vec2 boss;
    std::vector<Shot> shots;
  };

  Level1Boss* Spawn() { return SpawnBoss<Level1Boss>(); }

  // Straight to the hover height with the given phase about to run at
  // timer 0, so a test can start at any phase.
  Level1Boss* SpawnHovering(i32 phase, i32 timer = 0) {
    // A new boss starts at y -32 in the entry phase, so the lines below overwrite position, phase
    // and timer before its first update. The caller still has to test for null, since the spawn
    // helper only records a failure and goes on.
    Level1Boss* boss = Spawn();
    if (boss == nullptr) return nullptr;
    boss->SetPosition(Vec2(160.0f, Level1Boss::kHoverY));
    // Keeps the jump from the spawn point to the hover height from looking like one tick of
    // movement.
    boss->previousPosition = boss->position;
    boss->phase = phase;
    boss->phaseTimer = timer;
    return boss;
  }

  // Phase, timer and cycle are copied before the world moves because the update may change all
  // three: the tick that ends a phase is logged under the phase it ran. The boss is read again
  // after the step, so this must not be used for the step that deletes it.
  Tick Step(Level1Boss* boss) {
    Tick t{++ticks, boss->phase, boss->phaseTimer, boss->cycleCount, Vec2(), {}};
    // Serials rise as objects are created, so whatever carries this number or a higher one after
    // the step was made by it.
    const u32 firstSerial = world().nextSerial;
    TheGame->StepWorld();
    t.boss = boss->position;
    for (GameObject* o : MadeSince(firstSerial)) {
      if (o->group != GroupEnemyBullets) continue;
      const Bullet* b = static_cast<Bullet*>(o);
      t.shots.push_back({BulletTypeIndex(b->type), b->position, b->angle.value, b->velocity, b->owner.Get() == boss});
    }
    return t;
  }

  // Steps until the boss leaves the entry; every tick is kept.
  std::vector<Tick> RunEntry(Level1Boss* boss) {
    // The limit of 1000 ticks turns a boss that never leaves the entry into a failed check below
    // instead of an endless loop.
    std::vector<Tick> log;
    while (boss->phase == Level1Boss::PhaseEntry && log.size() < 1000) log.push_back(Step(boss));
    EXPECT_EQ(boss->phase, Level1Boss::PhaseAimedRings);
    return log;
  }

  // Every merged object of class T, dead or not: one still listed after
  // the step that should have removed it fails the check.
  template <typename T>
  std::vector<T*> Listed() {
    // Unlike Merged, this keeps dead objects and the order of the world's own list, so use it for
    // counts and single objects rather than for creation order.
    std::vector<T*> out;
    for (GameObject* o : world().objects)
      if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }
};

// The seed has to be set before the spawn, because construction reads it. A second generator
// seeded with the same 4242 gives the numbers to expect: its first draw becomes the new sync seed
// and its second is what the game's generator returns next.
TEST_F(Level1BossWorld, IsBuiltAboveTheScreenWithItsBoxAndReseedsTheGenerator) {
  TheGame->syncSeed = 4242;
  Sfmt expected;
  expected.Seed(4242);
  const u32 firstDraw = expected.NextU32();

  Level1Boss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(TheGame->syncSeed, firstDraw);
  EXPECT_EQ(Random(), expected.NextU32()) << "the generator runs on from the reseeding";

  EXPECT_EQ(boss->position.x, 160.0f);
  EXPECT_EQ(boss->position.y, -32.0f);
  EXPECT_EQ(boss->hitPoints, 1000);
  EXPECT_EQ(boss->gemValue, -1);
  EXPECT_EQ(boss->group, GroupEnemies);
  EXPECT_EQ(boss->order, DrawOrderEnemy);
  EXPECT_EQ(boss->phase, Level1Boss::PhaseEntry);
  EXPECT_EQ(boss->phaseTimer, 0);
  EXPECT_EQ(boss->bobCounter, 0);
  EXPECT_EQ(boss->cycleCount, 0);
  EXPECT_EQ(boss->velocity.x, 0.0f);
  EXPECT_EQ(boss->velocity.y, 0.0f);
  // The bar is made by the first update, not by the constructor; the next test finds it after one
  // step.
  EXPECT_EQ(boss->healthBar.Get(), nullptr);

  // 240 wide, from 64 above to 12 below the position.
  ASSERT_EQ(boss->shape, &boss->hitShape);
  EXPECT_FALSE(boss->hitShape.circleOnly);
  EXPECT_EQ(boss->hitShape.circles.count, 0);
  ASSERT_EQ(boss->hitShape.polygon.count, 4);
  const Vec2 corners[] = {Vec2(-120, -64), Vec2(120, -64), Vec2(120, 12), Vec2(-120, 12)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(boss->hitShape.polygon[i].x, corners[i].x) << i;
    EXPECT_EQ(boss->hitShape.polygon[i].y, corners[i].y) << i;
  }
}

TEST_F(Level1BossWorld, EntryComesDownToHoverHeightUnderItsHealthBar) {
  Level1Boss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  Step(boss);
  const std::vector<HealthBar*> bars = Listed<HealthBar>();
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->boss.Get(), boss);
  EXPECT_EQ(bars[0]->maxHitPoints, 1000);
  EXPECT_EQ(boss->healthBar.Get(), bars[0]);

  std::vector<Tick> log = RunEntry(boss);
  ASSERT_FALSE(log.empty());
  // The first step was taken outside the log, so the first logged height is compared with the
  // spawn height and must already lie below it on the screen.
  f32 lastY = -32.0f;
  for (const Tick& t : log) {
    EXPECT_GT(t.boss.y, lastY) << "it only ever comes down, tick " << t.index;
    lastY = t.boss.y;
  }
  // The tick that reaches the hover height ends the entry and fires nothing.
  EXPECT_EQ(boss->position.y, 66.0f);
  // The last logged tick still carries the entry phase, as the phase was read before the step that
  // changed it.
  EXPECT_TRUE(log.back().shots.empty());
  EXPECT_EQ(boss->phaseTimer, 0);
  EXPECT_EQ(Listed<HealthBar>().size(), 1u) << "one bar for the whole fight";

  // The aimed rings begin on the very next tick.
  const Tick first = Step(boss);
  EXPECT_EQ(first.phase, Level1Boss::PhaseAimedRings);
  EXPECT_EQ(first.timer, 0);
  EXPECT_EQ(first.shots.size(), 13u);
}

// Checks each entry volley against the timer, and the height at which firing starts in both modes.
// Hard mode must fire above y 50 as well, while normal mode must stay silent until the boss has
// passed it.
TEST_F(Level1BossWorld, EntryFiresSinglesDownOnceLowEnough) {
  struct Case {
    const char* name;
    i32 hard;
    f32 fromY;  // no entry shot before the boss is below this
    bool firesAboveFifty;
  };
  const Case cases[] = {
      {"normal mode waits for y 50", 0, 50.0f, false},
      {"hard mode fires from y 10", 1, 10.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    TheGame->hardMode = c.hard;
    Level1Boss* boss = Spawn();
    ASSERT_NE(boss, nullptr);
    // Starts far below the screen, so a boss that never fires fails the check against 66 after the
    // loop. As the boss only descends, the minimum is the height of its first volley.
    f32 firstShotY = 1000.0f;
    for (const Tick& t : RunEntry(boss)) {
      if (t.shots.empty()) continue;
      firstShotY = std::min(firstShotY, t.boss.y);
      EXPECT_GT(t.boss.y, c.fromY) << t.index;
      // Three box bullets from the nose every 20 ticks, one ball from each
      // inner wing point at t mod 30 = 8 and each outer one at 16.
      std::vector<std::pair<int, f32>> expected;
      // The three conditions cannot hold together: multiples of 20 end in 0, while the other two
      // give timers ending in 8 and in 6. Timer 40 expects three box bullets, 38 the inner pair
      // and 46 the outer pair. A volley at another timer meets an empty list and fails on its
      // size.
      if (t.timer % 20 == 0) expected = {{2, 0.0f}, {2, 10.0f}, {2, -10.0f}};
      if (t.timer % 30 == 8) expected = {{5, -48.0f}, {5, 48.0f}};
      if (t.timer % 30 == 16) expected = {{5, -96.0f}, {5, 96.0f}};
      ASSERT_EQ(t.shots.size(), expected.size()) << "timer " << t.timer;
      for (size_t i = 0; i < expected.size(); ++i) {
        const Shot& s = t.shots[i];
        EXPECT_EQ(s.type, expected[i].first);
        EXPECT_EQ(s.at.x, 160.0f + expected[i].second);
        // Headings are measured from straight up, so pi points down the screen and the whole speed
        // shows up as positive y velocity.
        EXPECT_EQ(s.heading, kPi) << "straight down";
        EXPECT_NEAR(s.velocity.y, BulletTypes[s.type]->speed, 1e-5);
        EXPECT_TRUE(s.ownedByBoss);
      }
    }
    EXPECT_LT(firstShotY, 66.0f) << "it fires during the entry";
    EXPECT_EQ(firstShotY <= 50.0f, c.firesAboveFifty) << firstShotY;
  }
}

// One volley of the attack cycle as a test expects it.
struct Volley {
  i32 cycle;  // 0 or 1 (every later cycle is like 1)
  i32 phase;
  i32 timer;
  std::vector<std::pair<int, int>> groups;  // (bullet type, count), in firing order
  f32 dx;                                   // the first bullet's muzzle from the boss
};

// Builds the full timetable of two cycles in firing order. The first cycle has 5 rings, 10 sweep
// volleys, 51 rows and 5 rotating volleys, 71 in all; the second has only 3 opening rings and so
// 69. The cycle test therefore expects 140 volleys.
std::vector<Volley> ExpectedCycles(bool hard) {
  std::vector<Volley> out;
  for (i32 cycle = 0; cycle < 2; ++cycle) {
    const i32 lastRing = cycle == 0 ? 120 : 60;
    for (i32 t = 0; t <= lastRing; t += 30)
      out.push_back({cycle, 1, t, {{5, hard ? 16 : 13}}, (t / 30) % 2 ? 96.0f : -96.0f});  // left first
    const i32 period = cycle == 0 ? 15 : 10;
    for (i32 k = 0; k < 10; ++k) {
      // The muzzle walks across the hull twice: k = 0 to 4 gives -96, -48, 0, 48, 96, and k = 5 to
      // 9 repeats it with bursts in place of rings. With period 15 the last volley falls at timer
      // 135, with period 10 at 90.
      const f32 dx = f32((k % 5) * 48 - 96);
      if (k < 5) {
        out.push_back({cycle, 2, k * period, {{5, hard ? 16 : 12}}, dx});
      } else {
        out.push_back({cycle, 2, k * period, {{8, hard ? 10 : 6}}, dx});
      }
    }
    for (i32 t = 0; t <= 200; t += 4) {
      Volley row{cycle, 3, t, {{4, 5}}, -96.0f};
      // The extra ring shares the tick with a row and comes after it, so the first bullet is still
      // the row's leftmost one.
      if (hard && t == 140) row.groups.push_back({3, 8});
      out.push_back(row);
    }
    for (i32 t = 0; t <= 100; t += 25) {
      // In normal mode timers 25 and 75 fire from both wings, 24 bullets starting at the right
      // one, and 0, 50 and 100 fire 12 from the centre. Hard mode fires 36 each time, starting at
      // the right wing.
      const bool wings = (t / 25) % 2 == 1;
      if (hard) {
        out.push_back({cycle, 4, t, {{6, 36}}, 96.0f});
      } else {
        out.push_back({cycle, 4, t, {{6, wings ? 24 : 12}}, wings ? 96.0f : 0.0f});
      }
    }
  }
  return out;
}

class Level1BossCycle : public Level1BossWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(Level1BossCycle, RunsTheFourAttackPhasesInOrderAndLoops) {
  const bool hard = GetParam();
  TheGame->hardMode = hard ? 1 : 0;
  Level1Boss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  RunEntry(boss);

  std::vector<Tick> volleys;
  // Ticks at which timer 0 of each cycle runs. The entry has just ended, so the first cycle starts
  // on the very next tick.
  int cycleStart[3] = {ticks + 1, 0, 0};
  while (boss->cycleCount < 2 && ticks < 3000) {
    const i32 before = boss->cycleCount;
    Tick t = Step(boss);
    // The tick that ends a cycle leaves the timer at -19, so the following tick runs -19 and timer
    // 0 comes 20 ticks after this one.
    if (boss->cycleCount != before) cycleStart[boss->cycleCount] = t.index + 20;
    // The last volley of a cycle is fired in the same tick that raises the cycle count, so it is
    // stored before the loop ends. Its logged cycle is still the old one.
    if (!t.shots.empty()) volleys.push_back(t);
  }
  ASSERT_EQ(boss->cycleCount, 2);
  // 121 + 29 + 136 + 29 + 201 + 29 + 101 + 19 ticks, later 61 and 91 for
  // the first two phases.
  EXPECT_EQ(cycleStart[1] - cycleStart[0], 665);
  EXPECT_EQ(cycleStart[2] - cycleStart[1], 560);

  const std::vector<Volley> expected = ExpectedCycles(hard);
  ASSERT_EQ(volleys.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Volley& e = expected[i];
    const Tick& t = volleys[i];
    SCOPED_TRACE(testing::Message() << "cycle " << e.cycle << " phase " << e.phase << " timer " << e.timer);
    EXPECT_EQ(t.cycle, e.cycle);
    EXPECT_EQ(t.phase, e.phase);
    EXPECT_EQ(t.timer, e.timer);
    // Runs on across the groups of a volley, so it ends as the total the volley must hold.
    size_t at = 0;
    for (const auto& g : e.groups) {
      for (int n = 0; n < g.second; ++n, ++at) {
        ASSERT_LT(at, t.shots.size());
        EXPECT_EQ(t.shots[at].type, g.first);
        EXPECT_TRUE(t.shots[at].ownedByBoss);
      }
    }
    EXPECT_EQ(t.shots.size(), at);
    EXPECT_EQ(t.shots[0].at.x, t.boss.x + e.dx);
    EXPECT_EQ(t.shots[0].at.y, t.boss.y);
    // Every ring and burst goes for the player.
    if (e.phase == 1 || e.phase == 2) {
      const double within = e.groups[0].first == 8 ? 0.4001 : 1e-6;  // a burst scatters by 0.4
      // The aim is taken from the muzzle, not from the boss's centre: from a wing 96 to the side
      // the two headings differ clearly.
      EXPECT_NEAR(AngleGap(t.shots[0].heading, AimAt(t.shots[0].at, TheGame->playerPos)), 0.0, within);
    }
  }

  // The pause between phases: 29 silent ticks, 19 before a new cycle.
  for (size_t i = 1; i < volleys.size(); ++i) {
    // Only the first volley of a new phase is measured against the last one of the phase before.
    // Phase 1 turns up here once, between the two cycles, since the log starts with the first
    // cycle's phase 1.
    if (volleys[i].phase == volleys[i - 1].phase) continue;
    EXPECT_EQ(volleys[i].index - volleys[i - 1].index, volleys[i].phase == 1 ? 20 : 30)
        << "into phase " << volleys[i].phase;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, Level1BossCycle, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Hard" : "Normal"; });

TEST_F(Level1BossWorld, ClosingRowsFoldFromSidewaysToAStreamDown) {
  Level1Boss* boss = SpawnHovering(Level1Boss::PhaseClosingRows);
  ASSERT_NE(boss, nullptr);
  int rows = 0;
  while (boss->phase == Level1Boss::PhaseClosingRows) {
    const Tick t = Step(boss);
    if (t.shots.empty()) continue;
    ++rows;
    SCOPED_TRACE(testing::Message() << "timer " << t.timer);
    ASSERT_EQ(t.shots.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(t.shots[i].type, 4);
      EXPECT_EQ(t.shots[i].at.x, t.boss.x + 48.0f * f32(i - 2));
      EXPECT_EQ(t.shots[i].at.y, t.boss.y);
    }
    const f32 centre = t.shots[2].heading;
    // The sway moves the whole row, so the spread below is measured from the middle bullet and not
    // from straight down.
    EXPECT_LE(AngleGap(centre, kPi), 0.2 + 1e-6) << "the stream sways by up to 0.2";
    // Neighbours 0.01 x (100 - timer) apart, closed from timer 100 on.
    const double gap = double(std::max(0, 100 - t.timer)) * 0.01;
    // At timer 0 neighbours are 1 radian apart and the outermost 2 from the middle, still under
    // pi, so the short way round gives the true spread. At timer 40 the step is 0.6.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(AngleGap(t.shots[i].heading, centre), gap * std::abs(i - 2), 1e-5) << i;
    // Two radians off straight down is past the horizontal, one radian is not, and a sway of 0.2
    // changes neither.
    if (t.timer == 0) {
      // The outermost leave slightly upward, the next ones downward.
      EXPECT_LT(t.shots[0].velocity.x, 0.0f);
      EXPECT_LT(t.shots[0].velocity.y, 0.0f);
      EXPECT_GT(t.shots[4].velocity.x, 0.0f);
      EXPECT_LT(t.shots[4].velocity.y, 0.0f);
      EXPECT_LT(t.shots[1].velocity.x, 0.0f);
      EXPECT_GT(t.shots[1].velocity.y, 0.0f);
      EXPECT_GT(t.shots[3].velocity.x, 0.0f);
      EXPECT_GT(t.shots[3].velocity.y, 0.0f);
    }
  }
  // Timers 0 to 200 in steps of 4, both ends included.
  EXPECT_EQ(rows, 51);
  EXPECT_EQ(boss->phase, Level1Boss::PhaseRotatingRings);
}

// The side is chosen by comparing the player's x with the boss's 160. Only a player strictly to
// the left, as at 159.5, sends the ring to the right wing; an equal x of 160 counts as the right
// and gives the left wing.
TEST_F(Level1BossWorld, HardClosingRowsAddARingFromTheSideAwayFromThePlayer) {
  struct Case {
    f32 playerX;
    f32 dx;
  };
  const Case cases[] = {{20.0f, 96.0f}, {159.5f, 96.0f}, {160.0f, -96.0f}, {300.0f, -96.0f}};
  TheGame->hardMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerX);
    NextCase();
    TheGame->playerPos = Vec2(c.playerX, 200.0f);
    Level1Boss* boss = SpawnHovering(Level1Boss::PhaseClosingRows, 140);
    ASSERT_NE(boss, nullptr);
    const Tick t = Step(boss);
    ASSERT_EQ(t.shots.size(), 13u);
    // Bullets 0 to 4 are the row due at the same timer; the ring of eight follows from index 5.
    const Vec2 muzzle = t.shots[5].at;
    EXPECT_EQ(muzzle.x, t.boss.x + c.dx);
    for (size_t i = 5; i < 13; ++i) EXPECT_EQ(t.shots[i].type, 3);
    EXPECT_NEAR(AngleGap(t.shots[5].heading, AimAt(muzzle, TheGame->playerPos)), 0.0, 1e-6);
  }
  // Only at 140, and only in hard mode.
  for (i32 hard : {1, 0}) {
    NextCase();
    TheGame->hardMode = hard;
    // Both timers are multiples of 4, so a plain row of five is due in either case and a ring
    // would show up as extra bullets.
    Level1Boss* boss = SpawnHovering(Level1Boss::PhaseClosingRows, hard ? 136 : 140);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(Step(boss).shots.size(), 5u) << "hard " << hard;
  }
}

TEST_F(Level1BossWorld, RotatingRingsTurnWithTheTimer) {
  Level1Boss* boss = SpawnHovering(Level1Boss::PhaseRotatingRings);
  ASSERT_NE(boss, nullptr);
  int volleys = 0;
  while (boss->phase == Level1Boss::PhaseRotatingRings) {
    const Tick t = Step(boss);
    if (t.shots.empty()) continue;
    ++volleys;
    SCOPED_TRACE(testing::Message() << "timer " << t.timer);
    ASSERT_EQ(t.shots.size() % 12, 0u);
    for (size_t i = 0; i < t.shots.size(); ++i) {
      const f32 start = f32(double(t.timer) * 0.01);
      // The gap has no sign, so the expected offset is folded the same way: bullet 9 of a ring
      // lies 4.712 radians round, which becomes 1.571.
      EXPECT_NEAR(AngleGap(t.shots[i].heading, start), AngleGap(f32(double(i % 12) * kTwoPi / 12.0), 0.0f), 1e-5);
      EXPECT_EQ(t.shots[i].at.x, t.boss.x + (t.shots.size() == 12 ? 0.0f : i < 12 ? 96.0f : -96.0f));
    }
  }
  EXPECT_EQ(volleys, 5);
  // The last volley came before the switch; the new cycle waits 19 ticks.
  EXPECT_EQ(boss->phase, Level1Boss::PhaseAimedRings);
  EXPECT_EQ(boss->cycleCount, 1);
  EXPECT_EQ(boss->phaseTimer, -19);
}

// The boss follows a player more than 20 away and only while inside x 120 to 200. It brakes
// gradually, so the resting place is given as a range: starting at 125 with the player at 160 it
// stops pushing near 140 and may drift on as far as 150.
TEST_F(Level1BossWorld, SlidesAfterThePlayerOnlyInsideItsLaneAndCoastsToAStop) {
  struct Case {
    const char* name;
    i32 phase;
    f32 startX;
    f32 playerX;
    f32 lo;  // where it comes to rest
    f32 hi;
  };
  const Case cases[] = {
      {"within 20 of the player: stays", Level1Boss::PhaseAimedRings, 145.0f, 160.0f, 145.0f, 145.0f},
      {"within 20 on the right", Level1Boss::PhaseAimedRings, 180.0f, 160.0f, 180.0f, 180.0f},
      {"closes in to 20 of the player", Level1Boss::PhaseAimedRings, 125.0f, 160.0f, 140.0f, 150.0f},
      {"far left: coasts past 120", Level1Boss::PhaseAimedRings, 160.0f, 5.0f, 105.0f, 119.999f},
      {"far right: coasts past 200", Level1Boss::PhaseAimedRings, 160.0f, 315.0f, 200.001f, 215.0f},
      {"closing rows hold the centre", Level1Boss::PhaseClosingRows, 160.0f, 5.0f, 160.0f, 160.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    TheGame->playerPos = Vec2(c.playerX, 200.0f);
    // A pause that never ends: only the movement and the bob run.
    Level1Boss* boss = SpawnHovering(c.phase, -100000);
    ASSERT_NE(boss, nullptr);
    boss->SetPosition(Vec2(c.startX, boss->position.y));
    f32 fastest = 0.0f;
    for (int i = 0; i < 400; ++i) {
      const f32 before = boss->velocity.x;
      Step(boss);
      fastest = std::max(fastest, std::fabs(boss->velocity.x));
      // Limits the change of speed per tick, so starting and stopping must both be gradual.
      ASSERT_LE(std::fabs(double(boss->velocity.x) - double(before)), 0.07 + 1e-6) << "no jumps, tick " << i;
      // The bob moves the position directly and leaves the vertical velocity at zero, although the
      // height changes from tick to tick.
      ASSERT_EQ(boss->velocity.y, 0.0f);
      // The bob's sum swings between 0 and 0.4 / 0.03 below the hover height.
      ASSERT_GE(boss->position.y, 65.9f);
      ASSERT_LE(boss->position.y, 80.0f);
    }
    EXPECT_LE(fastest, 1.0f);
    EXPECT_EQ(boss->velocity.x, 0.0f);
    EXPECT_GE(boss->position.x, c.lo);
    EXPECT_LE(boss->position.x, c.hi);
  }
}

// Death takes two stages. The damage that empties the hit points swaps the bullets for gems at
// once, and the boss's next update does the scoring, the explosion and the end of the level.
TEST_F(Level1BossWorld, DeathTurnsBulletsToGemsThenScoresAndCompletesTheLevel) {
  struct Case {
    const char* name;
    i32 multiplier;
    i32 lives;
    i64 score;
  };
  const Case cases[] = {
      {"500 points", 1, 2, 500},
      {"times the multiplier", 4, 2, 2000},
      {"nothing during game over", 3, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    TheGame->score = 0;
    // These fields outlive the objects NextCase clears, and the previous case left the level
    // marked as finished.
    TheGame->levelFinished = 0;
    TheGame->multiplier = c.multiplier;
    TheGame->lives = c.lives;
    Level1Boss* boss = SpawnHovering(Level1Boss::PhaseAimedRings);
    ASSERT_NE(boss, nullptr);
    Step(boss);  // a ring in flight
    const size_t inFlight = Listed<Bullet>().size();
    ASSERT_EQ(inFlight, 13u);

    // More damage than the 1000 hit points left must stop at 0. The swap to gems happens inside
    // this call, so it is checked without a step in between.
    boss->TakeDamage(5000, DamageHit);
    EXPECT_EQ(boss->hitPoints, 0);
    EXPECT_TRUE(Listed<Bullet>().empty());
    const std::vector<Gem*> gems = Listed<Gem>();
    ASSERT_EQ(gems.size(), inFlight);
    for (Gem* g : gems) EXPECT_EQ(g->kind, GemBossBullet);
    EXPECT_FALSE(boss->dead) << "it dies at its next update";
    EXPECT_EQ(TheGame->levelFinished, 0);

    const Vec2 at = boss->position;
    // The boss is marked dead in this step but stays in the world until the next one, which is why
    // it can still be read here.
    Step(boss);
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(TheGame->score, c.score);
    EXPECT_EQ(TheGame->levelFinished, 1);
    EXPECT_EQ(Listed<LevelComplete>().size(), 1u);
    const std::vector<Explosion*> blasts = Listed<Explosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->scale, 4.0f);
    EXPECT_EQ(blasts[0]->position.x, at.x);
    EXPECT_EQ(blasts[0]->position.y, at.y);
    EXPECT_TRUE(Listed<Bullet>().empty()) << "a dying boss fires nothing";

    // Gone at the next step; its bar shrinks away.
    TheGame->StepWorld();
    EXPECT_TRUE(Listed<Level1Boss>().empty());
    const std::vector<HealthBar*> bars = Listed<HealthBar>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->boss.Get(), nullptr);
    EXPECT_EQ(bars[0]->fraction, 0.0f);
  }
}

TEST_F(Level1BossWorld, AThrownPodTakesNinetyWhereverItLandsOnTheHull) {
  struct Case {
    const char* name;
    i32 hitPoints;
    Vec2 landing;
    i32 left;
  };
  const Case cases[] = {
      {"on the centre", 1000, Vec2(160, 66), 910},
      {"on a wing tip", 1000, Vec2(275, 20), 910},
      {"the last hit points", 60, Vec2(160, 66), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Level1Boss* boss = SpawnHovering(Level1Boss::PhaseAimedRings, -100000);
    ASSERT_NE(boss, nullptr);
    boss->hitPoints = c.hitPoints;
    ThrownOption* pod = new ThrownOption(Vec2(160, 200), c.landing);
    ASSERT_NE(pod, nullptr);
    // The loop has to stop on the tick the pod dies, while the pod can still be read; the limit of
    // 40 ends it if the pod never lands.
    for (int i = 0; i < 40 && !pod->dead; ++i) Step(boss);
    ASSERT_TRUE(pod->dead);
    EXPECT_EQ(boss->hitPoints, c.left);
    EXPECT_FALSE(boss->dead);
  }
}

TEST_F(Level1BossWorld, ARowGoesOnWithTheBulletsThePoolsCanGive) {
  Level1Boss* boss = SpawnHovering(Level1Boss::PhaseClosingRows, -5);
  ASSERT_NE(boss, nullptr);
  // Timer -5 keeps this step free of bullets.
  Step(boss);  // the health bar takes its block first
  // Leaves room for three bullets of the five in a row. They are made from left to right, so the
  // muzzles at -96, -48 and 0 get theirs and the right-hand two go without.
  FillPoolClass(sizeof(Bullet), 3);
  boss->phaseTimer = 0;
  const Tick t = Step(boss);
  ASSERT_EQ(t.shots.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.shots[i].at.x, t.boss.x + 48.0f * f32(i - 2));
  EXPECT_EQ(boss->phaseTimer, 1) << "the phase runs on";
  // The refused bullets were intended, so the count of refusals is cleared before the test ends.
  PoolRefusals = 0;
}

}  // namespace
