// Level 2 played headless with no input and a ship that cannot be hit:
// which enemies come at which stage frame, in which order and with what,
// the one boss at frame 2944, and the same run twice through the same
// states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/base/enemy.h"
#include "enemies/base/path_enemy.h"
#include "enemies/bosses/level2_boss.h"
#include "enemies/ground/ground_turret.h"
#include "enemies/ground/tank.h"
#include "enemies/guns/fast_aimed_gun.h"
#include "enemies/guns/spread_gun.h"
#include "enemies/guns/swoop_gun.h"
#include "enemies/paths/curve_mover.h"
#include "enemies/paths/swoop_mover.h"
#include "enemies/planes/plane_diver.h"
#include "enemies/planes/plane_spreader.h"
#include "enemies/planes/plane_swooper.h"
#include "enemies/stages/level2_script.h"
#include "enemies/stages/level2_stage.h"
#include "engine/core/pools.h"
#include "tests/enemies/stages/stage_world.h"
#include "tests/support/replay_run.h"
#include "world/level/tile_scroller.h"

namespace {

// What a new enemy was when it appeared, before its first update.
struct Arrival {
  // D diver, W swooper, P spreader, K tank, X the boss; a turret is its
  // type, 0, 1 or 2.
  char kind = '?';
  u32 serial = 0;
  Vec2 position;
  i32 age = 0;
  i32 hitPoints = 0;
  i32 gemValue = 0;
  bool hasShape = false;
  // A diver's curve, or a swooper's start in p0.
  Vec2 p0, p1, p2;
  char gun = '?';  // F fast aimed, S swoop, R spread, '-' none
};

char KindOf(const GameObject* o) {
  if (dynamic_cast<const Level2Boss*>(o) != nullptr) return 'X';
  if (const GroundTurret* t = dynamic_cast<const GroundTurret*>(o)) return char('0' + t->type);
  if (dynamic_cast<const Tank*>(o) != nullptr) return 'K';
  if (dynamic_cast<const PlaneSpreader*>(o) != nullptr) return 'P';
  if (dynamic_cast<const PlaneSwooper*>(o) != nullptr) return 'W';
  if (dynamic_cast<const PlaneDiver*>(o) != nullptr) return 'D';
  return '?';
}

char GunOf(const PathEnemy& e) {
  if (e.gun == nullptr) return '-';
  if (dynamic_cast<const FastAimedGun*>(e.gun) != nullptr) return 'F';
  if (dynamic_cast<const SpreadGun*>(e.gun) != nullptr) return 'R';
  if (dynamic_cast<const SwoopGun*>(e.gun) != nullptr) return 'S';
  return '?';
}

Arrival Describe(const Enemy& e) {
  Arrival a;
  a.kind = KindOf(&e);
  a.serial = e.serial;
  a.position = e.position;
  a.age = e.age;
  a.hitPoints = e.hitPoints;
  a.gemValue = e.gemValue;
  a.hasShape = e.shape != nullptr;
  if (const PathEnemy* pe = dynamic_cast<const PathEnemy*>(&e)) {
    a.gun = GunOf(*pe);
    if (const CurveMover* curve = dynamic_cast<const CurveMover*>(pe->mover)) {
      a.p0 = curve->p0;
      a.p1 = curve->p1;
      a.p2 = curve->p2;
    } else if (const SwoopMover* swoop = dynamic_cast<const SwoopMover*>(pe->mover)) {
      a.p0 = swoop->start;
    }
  }
  return a;
}

class Level2TimelineTest : public StageWorld {
 public:
  Level2TimelineTest() : StageWorld("level2_timeline") {}

  // Level 2 from its start, the ship untouchable (a finished level lets no
  // bullet hit it, and changes nothing else the stage does).
  Level2Stage* StartLevel2() {
    game().NewGame(2);
    game().levelFinished = 1;
    return Find<Level2Stage>();
  }

  // Runs the stage frames 0 .. lastFrame and files each new enemy under
  // the frame that made it. Past the stage's end, frames go on counting
  // the ticks.
  void Record(Level2Stage* stage, int lastFrame) {
    for (int frame = 0; frame <= lastFrame && !HasFatalFailure(); ++frame) {
      if (frame <= Level2Stage::kBossFrame) {
        ASSERT_EQ(stage->frameCounter, frame);
      }
      const u32 before = NewestSerial();
      Tick();
      for (Enemy* e : All<Enemy>()) {
        if (e->serial > before) arrivals[frame].push_back(Describe(*e));
      }
    }
  }

  std::map<int, std::string> KindsByFrame() const {
    std::map<int, std::string> seen;
    for (const auto& [frame, list] : arrivals) {
      for (const Arrival& a : list) seen[frame] += a.kind;
    }
    return seen;
  }

  std::map<int, std::vector<Arrival>> arrivals;
};

// Every frame of level 2 that brings an enemy, and what it brings in
// serial order. The grids: only the middle cell differs.
const std::map<int, std::string> kLevel2Kinds = {
    {0, "D"}, {15, "DD"}, {25, "0001000"}, {30, "DD"}, {45, "D"}, {50, "D"}, {75, "D"}, {100, "D"}, {125, "DKK1"},
    {275, "W"}, {375, "WW"}, {575, "1110111"}, {675, "11"}, {775, "22"}, {1257, "220001111"},
    {1457, "WD"}, {1482, "D"}, {1507, "WD"}, {1532, "D"}, {1557, "D"}, {1582, "D"}, {1607, "D"}, {1632, "D"},
    {1657, "D"}, {1739, "DD"}, {1771, "DD"}, {1907, "000000"}, {2107, "KK"}, {2207, "PPP"},
    {2407, "DD"}, {2422, "DD"}, {2437, "DD"}, {2944, "X"},
};

void ExpectAt(const Vec2& got, const Vec2& want, const char* what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
}

struct DiverCase {
  int frame;
  int index;  // among the enemies of that frame, in serial order
  Vec2 p0, p1, p2;
};

struct GroundCase {
  int frame;
  int index;
  char kind;
  Vec2 at;
  i32 age;  // a turret's clock
};

TEST_F(Level2TimelineTest, EnemiesComeAtTheirFramesInTheScriptsOrderWithTheirSettings) {
  Level2Stage* stage = StartLevel2();
  ASSERT_NE(stage, nullptr);
  TileScroller* ground = Find<TileScroller>();
  ASSERT_NE(ground, nullptr);
  PoolRefusals = 0;
  Record(stage, 3000);
  ASSERT_FALSE(HasFatalFailure());
  // Every allocation was granted, so every row spawned in full.
  EXPECT_EQ(PoolRefusals, 0u);

  EXPECT_EQ(KindsByFrame(), kLevel2Kinds);

  // The objects of one frame are made one after the other: nothing else
  // takes a serial between them.
  for (const auto& [frame, list] : arrivals) {
    for (size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i].serial, list[i - 1].serial + 1) << "frame " << frame;
  }

  const DiverCase divers[] = {
      // The two opening fans, the first fan's diver first where they meet.
      {0, 0, {232, -32}, {280, 50}, {192, 260}},
      {15, 0, {272, -32}, {280, 98}, {264, 260}},
      {15, 1, {220, -32}, {250, 40}, {190, 260}},
      {30, 0, {312, -32}, {280, 146}, {336, 260}},
      {30, 1, {252, -32}, {250, 60}, {254, 260}},
      {45, 0, {284, -32}, {250, 80}, {318, 260}},
      {50, 0, {0, -32}, {160, 100}, {320, -32}},
      {100, 0, {0, -32}, {160, 100}, {320, -32}},
      {75, 0, {320, -32}, {160, 68}, {0, -32}},
      // Before the frame's ground.
      {125, 0, {320, -32}, {160, 68}, {0, -32}},
      // After the frame's swooper.
      {1457, 1, {220, -32}, {180, 120}, {140, 260}},
      {1482, 0, {100, -32}, {140, 120}, {180, 260}},
      {1507, 1, {220, -32}, {180, 120}, {140, 260}},
      {1632, 0, {100, -32}, {140, 120}, {180, 260}},
      {1657, 0, {220, -32}, {180, 120}, {140, 260}},
      // Back up their own column; then away across the screen.
      {1739, 0, {32, -32}, {32, 120}, {32, -32}},
      {1739, 1, {288, -32}, {288, 120}, {288, -32}},
      {1771, 0, {64, -32}, {64, 120}, {-64, -32}},
      {1771, 1, {256, -32}, {256, 120}, {384, -32}},
      {2407, 0, {144, -32}, {232, 50}, {144, 260}},
      {2407, 1, {156, -32}, {88, 50}, {176, 260}},
      {2422, 0, {184, -32}, {232, 98}, {216, 260}},
      {2422, 1, {116, -32}, {88, 98}, {104, 260}},
      {2437, 0, {224, -32}, {232, 146}, {288, 260}},
      {2437, 1, {76, -32}, {88, 146}, {32, 260}},
  };
  for (const DiverCase& c : divers) {
    SCOPED_TRACE(testing::Message() << "diver of frame " << c.frame << " #" << c.index);
    const std::vector<Arrival>& list = arrivals[c.frame];
    ASSERT_LT(size_t(c.index), list.size());
    const Arrival& a = list[size_t(c.index)];
    ASSERT_EQ(a.kind, 'D');
    ExpectAt(a.p0, c.p0, "p0");
    ExpectAt(a.p1, c.p1, "p1");
    ExpectAt(a.p2, c.p2, "p2");
    EXPECT_EQ(a.gun, 'F');
    EXPECT_EQ(a.hitPoints, 4);
    EXPECT_EQ(a.gemValue, 2);
  }

  const GroundCase grounds[] = {
      // The frame-25 grid, cell by cell: (0,1) (1,0) (1,2) (2,1) (3,0) (3,2) (4,1).
      {25, 0, '0', {40, -48}, 34},
      {25, 1, '0', {56, -16}, 23},
      {25, 2, '0', {56, -80}, 91},
      {25, 3, '1', {72, -48}, 80},
      {25, 4, '0', {88, -16}, 69},
      {25, 5, '0', {88, -80}, 37},
      {25, 6, '0', {104, -48}, 26},
      {125, 1, 'K', {300, -20}, 0},
      {125, 2, 'K', {20, -76}, 0},
      {125, 3, '1', {24, -180}, 0},
      {575, 0, '1', {200, -48}, 34},
      {575, 3, '0', {232, -48}, 80},
      {575, 6, '1', {264, -48}, 26},
      {675, 0, '1', {84, -32}, 50},
      {675, 1, '1', {124, -56}, 75},
      {775, 0, '2', {240, -32}, 0},
      {775, 1, '2', {32, -100}, 0},
      {1257, 0, '2', {160, -32}, 0},
      {1257, 1, '2', {224, -50}, 0},
      {1257, 2, '0', {160, -68}, 80},
      {1257, 4, '0', {192, -77}, 70},
      {1257, 6, '1', {112, -56}, 55},
      {1257, 8, '1', {272, -74}, 75},
      {1907, 0, '0', {48, -16}, 50},
      {1907, 2, '0', {48, -48}, 25},
      {1907, 5, '0', {272, -98}, 25},
      {2107, 0, 'K', {64, -20}, 0},
      {2107, 1, 'K', {300, -76}, 0},
  };
  for (const GroundCase& c : grounds) {
    SCOPED_TRACE(testing::Message() << "ground enemy of frame " << c.frame << " #" << c.index);
    const std::vector<Arrival>& list = arrivals[c.frame];
    ASSERT_LT(size_t(c.index), list.size());
    const Arrival& a = list[size_t(c.index)];
    ASSERT_EQ(a.kind, c.kind);
    ExpectAt(a.position, c.at, "position");
    EXPECT_EQ(a.age, c.age);
  }

  // Every turret and tank: its points and gems, no clock past 99, and the
  // big turrets always start at 0. A tank has nothing to hit yet.
  for (const auto& [frame, list] : arrivals) {
    for (const Arrival& a : list) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << " kind " << a.kind);
      if (a.kind == '0' || a.kind == '1' || a.kind == '2') {
        EXPECT_GE(a.age, 0);
        EXPECT_LE(a.age, 99);
        EXPECT_EQ(a.hitPoints, a.kind == '2' ? 50 : 5);
        EXPECT_EQ(a.gemValue, a.kind == '2' ? 20 : 3);
        if (a.kind == '2') {
          EXPECT_EQ(a.age, 0);
        }
      } else if (a.kind == 'K') {
        EXPECT_EQ(a.hitPoints, 20);
        EXPECT_EQ(a.gemValue, 5);
        EXPECT_FALSE(a.hasShape);
      }
    }
  }

  // Swoopers from their starts with the swoop gun; the spreaders with the
  // fan gun in its place.
  const struct {
    int frame;
    int index;
    char kind;
    Vec2 start;
    char gun;
  } swoopers[] = {
      {275, 0, 'W', {160, -16}, 'S'},  {375, 0, 'W', {96, -16}, 'S'},   {375, 1, 'W', {224, -16}, 'S'},
      {1457, 0, 'W', {48, -16}, 'S'},  {1507, 0, 'W', {272, -16}, 'S'}, {2207, 0, 'P', {160, -16}, 'R'},
      {2207, 1, 'P', {80, -16}, 'R'},  {2207, 2, 'P', {240, -16}, 'R'},
  };
  for (const auto& c : swoopers) {
    SCOPED_TRACE(testing::Message() << "swooper of frame " << c.frame << " #" << c.index);
    const std::vector<Arrival>& list = arrivals[c.frame];
    ASSERT_LT(size_t(c.index), list.size());
    const Arrival& a = list[size_t(c.index)];
    ASSERT_EQ(a.kind, c.kind);
    ExpectAt(a.p0, c.start, "start");
    EXPECT_EQ(a.gun, c.gun);
    EXPECT_EQ(a.hitPoints, 60);
    EXPECT_EQ(a.gemValue, 5);
  }

  // One boss, made at 2944 by the stage alone, and the stage gone with it;
  // the ground scrolls on.
  EXPECT_EQ(Count<Level2Boss>(), 1);
  EXPECT_EQ(Find<Level2Stage>(), nullptr);
  ASSERT_EQ(Find<TileScroller>(), ground);
  const f32 scrolled = ground->position.y;
  Tick();
  EXPECT_EQ(ground->position.y, scrolled + 0.5f);
}

TEST_F(Level2TimelineTest, HardModeBringsTheSameEnemies) {
  Options.difficulty = 1;
  Level2Stage* stage = StartLevel2();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(game().hardMode, 1);
  Record(stage, 1300);
  std::map<int, std::string> expected;
  for (const auto& [frame, kinds] : kLevel2Kinds) {
    if (frame <= 1300) expected[frame] = kinds;
  }
  EXPECT_EQ(KindsByFrame(), expected);
}

TEST_F(Level2TimelineTest, ScriptItselfSpawnsNothingAtTheBossFrame) {
  // The script on its own, outside any stage: the boss is the stage's.
  for (const int frame : {2437, 2438, 2943, 2944, 2945}) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    const u32 before = NewestSerial();
    RunLevel2Script(frame);
    TheObjectManager->MergePending();
    int made = 0;
    for (GameObject* o : TheObjectManager->objects) made += o->serial > before ? 1 : 0;
    EXPECT_EQ(made, frame == 2437 ? 2 : 0);
  }
  EXPECT_EQ(Count<Level2Boss>(), 0);
}

TEST_F(Level2TimelineTest, LevelTwentyTwoBringsOneBossAndNoScriptEnemyEver) {
  game().NewGame(22);
  game().levelFinished = 1;
  EXPECT_EQ(Find<Level2Stage>(), nullptr);
  ASSERT_EQ(Count<Level2Boss>(), 1);
  for (int t = 0; t < 200 && !HasFatalFailure(); ++t) {
    Tick();
    for (Enemy* e : All<Enemy>()) EXPECT_NE(dynamic_cast<Level2Boss*>(e), nullptr) << "tick " << t;
  }
  EXPECT_EQ(Count<Level2Boss>(), 1);
}

TEST_F(Level2TimelineTest, SameRunTwicePassesThroughTheSameStatesEveryTick) {
  ExpectSameRunTwice([this] { return StartLevel2(); }, 3000);  // the whole script and the boss's first ticks
}

}  // namespace
