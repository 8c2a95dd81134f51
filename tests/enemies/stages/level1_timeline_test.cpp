// Level 1 played headless with no input and a ship that cannot be hit:
// which enemies come at which stage frame, in which order and on which
// paths, the boss at frame 2935, the clouds throughout, and the same run
// twice through the same states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/base/enemy.h"
#include "enemies/base/path_enemy.h"
#include "enemies/bosses/level1_boss.h"
#include "enemies/paths/path_mover.h"
#include "enemies/planes/big_plane.h"
#include "enemies/planes/carrier.h"
#include "enemies/planes/medium_plane.h"
#include "enemies/planes/small_plane.h"
#include "enemies/scenery/scenery.h"
#include "enemies/stages/level1_stage.h"
#include "engine/core/pools.h"
#include "tests/enemies/stages/stage_world.h"
#include "tests/support/replay_run.h"

namespace {

// What a new enemy was when it appeared, before its first update.
struct Arrival {
  char kind = '?';  // S small, M medium, B big plane, C carrier, X the boss
  u32 serial = 0;
  Vec2 position;
  // Of a path mover: its fire delay and its prepared segments.
  i32 fireDelay = -1;
  std::vector<Vec2> starts;
  std::vector<Vec2> ends;
  std::vector<i32> frames;
};

char KindOf(const GameObject* o) {
  if (dynamic_cast<const Level1Boss*>(o) != nullptr) return 'X';
  if (dynamic_cast<const Carrier*>(o) != nullptr) return 'C';
  if (dynamic_cast<const BigPlane*>(o) != nullptr) return 'B';
  if (dynamic_cast<const MediumPlane*>(o) != nullptr) return 'M';
  if (dynamic_cast<const SmallPlane*>(o) != nullptr) return 'S';
  return '?';
}

Arrival Describe(const Enemy& e) {
  Arrival a;
  a.kind = KindOf(&e);
  a.serial = e.serial;
  a.position = e.position;
  const PathEnemy* pe = dynamic_cast<const PathEnemy*>(&e);
  const PathMover* mover = pe == nullptr ? nullptr : dynamic_cast<const PathMover*>(pe->mover);
  if (mover != nullptr) {
    a.fireDelay = mover->fireDelay;
    for (const PathSegment& s : mover->path.segments) {
      a.starts.push_back(s.Evaluate(0.0f));
      a.ends.push_back(s.Evaluate(1.0f));
      a.frames.push_back(s.frames);
    }
  }
  return a;
}

class Level1TimelineTest : public StageWorld {
 public:
  Level1TimelineTest() : StageWorld("level1_timeline") {}

  // Level 1 from its start, the ship untouchable (a finished level lets no
  // bullet hit it, and changes nothing else the stage does).
  Level1Stage* StartLevel1() {
    game().NewGame(1);
    game().levelFinished = 1;
    return Find<Level1Stage>();
  }

  // Runs the stage frames 0 .. lastFrame and files each new enemy and
  // cloud under the frame that made it.
  void Record(Level1Stage* stage, int lastFrame) {
    for (int frame = 0; frame <= lastFrame && !HasFatalFailure(); ++frame) {
      ASSERT_EQ(stage->frameCounter, frame);
      const u32 before = NewestSerial();
      Tick();
      for (Enemy* e : All<Enemy>()) {
        if (e->serial > before) arrivals[frame].push_back(Describe(*e));
      }
      for (Scenery* s : All<Scenery>()) {
        if (s->serial > before) clouds[frame].push_back(s->position);
      }
    }
  }

  std::string KindsAt(int frame) {
    std::string kinds;
    for (const Arrival& a : arrivals[frame]) kinds += a.kind;
    return kinds;
  }

  std::map<int, std::vector<Arrival>> arrivals;
  std::map<int, std::vector<Vec2>> clouds;
};

void ExpectNear(const Vec2& got, const Vec2& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// The path of an arrival: where it starts, where its last segment ends, and
// its fire delay.
struct PathCase {
  int frame;
  int index;  // among the enemies of that frame, in serial order
  char kind;
  Vec2 from;
  Vec2 to;
  i32 fireDelay;
};

TEST_F(Level1TimelineTest, EnemiesComeAtTheirFramesInTheScriptsOrderOnTheirPaths) {
  Level1Stage* stage = StartLevel1();
  ASSERT_NE(stage, nullptr);
  PoolRefusals = 0;
  Record(stage, 2960);
  ASSERT_FALSE(HasFatalFailure());
  // Every allocation was granted, so every row spawned in full.
  EXPECT_EQ(PoolRefusals, 0u);

  // Every frame that brings an enemy, and what it brings, in serial order.
  const std::map<int, std::string> expected = {
      {25, "SSSSS"}, {205, "SSSSS"},       {385, "SSSSB"},  {412, "B"},   {439, "B"},      {485, "C"},
      {635, "SSS"},  {785, "SSS"},         {935, "SSSS"},   {1085, "CC"}, {1285, "SSSSS"}, {1385, "SSSSS"},
      {1685, "B"},   {1735, "B"},          {1785, "B"},     {1810, "B"},  {1835, "B"},     {1860, "B"},
      {1910, "B"},   {1935, "MSSSS"},      {1960, "B"},     {1985, "B"},  {2010, "B"},     {2085, "MSSSS"},
      {2235, "BB"},  {2385, "MSSSSMSSSS"}, {2455, "MSSSS"}, {2535, "BB"}, {2935, "X"},
  };
  std::map<int, std::string> seen;
  for (const auto& [frame, list] : arrivals) seen[frame] = KindsAt(frame);
  EXPECT_EQ(seen, expected);

  // The objects of one frame are made one after the other: nothing else
  // takes a serial between them.
  for (const auto& [frame, list] : arrivals) {
    for (size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i].serial, list[i - 1].serial + 1) << "frame " << frame;
  }

  const PathCase paths[] = {
      // The first group: members 0 and 1 lead, 2 and 3 trail wide, 4 in the middle.
      {25, 0, 'S', {104, -50}, {104, 350}, 75},
      {25, 1, 'S', {56, -50}, {56, 350}, 90},
      {25, 2, 'S', {128, -110}, {128, 290}, 105},
      {25, 3, 'S', {32, -110}, {32, 290}, 120},
      {25, 4, 'S', {80, -80}, {80, 320}, 135},
      {205, 0, 'S', {264, -50}, {264, 350}, 75},
      // Without member 3: the four-plane group first, then the first looper.
      {385, 2, 'S', {288, -110}, {288, 290}, 105},
      {385, 3, 'S', {240, -80}, {240, 320}, 135},
      {385, 4, 'B', {125, -32}, {125, 272}, 30},
      {412, 0, 'B', {125, -32}, {125, 272}, 40},
      {439, 0, 'B', {125, -32}, {125, 272}, 50},
      {635, 0, 'S', {84, -50}, {44, 350}, 75},
      {635, 1, 'S', {108, -110}, {68, 290}, 105},
      {635, 2, 'S', {60, -80}, {20, 320}, 135},
      {785, 0, 'S', {256, -50}, {276, 350}, 90},
      {785, 1, 'S', {232, -110}, {252, 290}, 120},
      {785, 2, 'S', {280, -80}, {300, 320}, 135},
      // Two pairs: from x 64 and 16 toward 104 and 56, from 304 and 256 toward 264 and 216.
      {935, 0, 'S', {64, -50}, {104, 350}, 75},
      {935, 1, 'S', {16, -50}, {56, 350}, 90},
      {935, 2, 'S', {304, -50}, {264, 350}, 75},
      {935, 3, 'S', {256, -50}, {216, 350}, 90},
      {1285, 4, 'S', {160, -80}, {160, 320}, 135},
      {1385, 0, 'S', {184, -50}, {184, 350}, 75},
      {1685, 0, 'B', {160, -40}, {160, 280}, 80},
      {1735, 0, 'B', {370, 80}, {270, 80}, 100},
      {1785, 0, 'B', {370, 80}, {270, 80}, 70},
      {1835, 0, 'B', {370, 80}, {270, 80}, 40},
      {1810, 0, 'B', {-50, 30}, {370, 30}, 100},
      {1860, 0, 'B', {-50, 30}, {370, 30}, 80},
      {1910, 0, 'B', {-50, 30}, {370, 30}, 60},
      {1935, 0, 'M', {70, -80}, {70, 320}, 160},
      // Stop-and-go: the mover's own delay, trunc(100 / 1.0 + 10).
      {1960, 0, 'B', {370, 64}, {370, 14}, 110},
      {1985, 0, 'B', {370, 104}, {370, 54}, 110},
      {2010, 0, 'B', {370, 144}, {370, 94}, 110},
      {2085, 0, 'M', {250, -80}, {250, 320}, 160},
      // trunc(100 / 1.5 + 10)
      {2235, 0, 'B', {370, 32}, {370, -18}, 76},
      {2235, 1, 'B', {-50, 32}, {-50, -18}, 76},
      {2385, 0, 'M', {70, -80}, {70, 320}, 160},
      {2385, 5, 'M', {250, -80}, {250, 320}, 160},
      {2455, 0, 'M', {160, -80}, {160, 320}, 160},
      {2535, 0, 'B', {370, 32}, {370, -18}, 76},
      {2535, 1, 'B', {-50, 32}, {-50, -18}, 76},
  };
  for (const PathCase& c : paths) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " enemy " << c.index);
    const std::vector<Arrival>& list = arrivals[c.frame];
    ASSERT_LT(size_t(c.index), list.size());
    const Arrival& a = list[size_t(c.index)];
    EXPECT_EQ(a.kind, c.kind);
    ASSERT_FALSE(a.starts.empty());
    ExpectNear(a.starts.front(), c.from, "start");
    ExpectNear(a.ends.back(), c.to, "end");
    EXPECT_EQ(a.fireDelay, c.fireDelay);
  }

  // The loop: down to (125, 60), round (85, 60) by its bottom, left, top,
  // back to (125, 60), then down off the screen.
  const Arrival& looper = arrivals[385][4];
  ASSERT_EQ(looper.ends.size(), 6u);
  const Vec2 loopEnds[] = {{125, 60}, {85, 100}, {45, 60}, {85, 20}, {125, 60}, {125, 272}};
  const i32 loopFrames[] = {41, 25, 25, 25, 25, 96};
  for (size_t i = 0; i < 6; ++i) {
    ExpectNear(looper.ends[i], loopEnds[i], "loop point");
    EXPECT_EQ(looper.frames[i], loopFrames[i]);
  }
  // 100 ticks in, 150 held at (270, 64), 55 out to (370, 14).
  const Arrival& stopper = arrivals[1960][0];
  ASSERT_EQ(stopper.ends.size(), 3u);
  ExpectNear(stopper.ends[0], {270, 64}, "stop");
  ExpectNear(stopper.ends[1], {270, 64}, "hold");
  EXPECT_EQ(stopper.frames, (std::vector<i32>{100, 150, 55}));

  // Carriers stand where the script puts them until their first update.
  EXPECT_EQ(arrivals[485][0].position.x, 192.0f);
  EXPECT_EQ(arrivals[485][0].position.y, -48.0f);
  EXPECT_EQ(arrivals[1085][0].position.x, 60.0f);
  EXPECT_EQ(arrivals[1085][1].position.x, 260.0f);
  EXPECT_EQ(arrivals[1085][1].position.y, -48.0f);

  // The boss, and the script stopped with it; the stage stays for its clouds.
  EXPECT_EQ(arrivals[2935][0].position.x, 160.0f);
  EXPECT_EQ(arrivals[2935][0].position.y, -32.0f);
  EXPECT_EQ(stage->bossSpawned, 1);
  EXPECT_FALSE(stage->dead);

  // A cloud every 12 frames from lane 10 on, wrapping round the 100 lanes,
  // boss fight included; none in between.
  for (int frame = 0; frame <= 2960; ++frame) {
    if (frame % 12 != 0) {
      EXPECT_EQ(clouds.count(frame), 0u) << "frame " << frame;
      continue;
    }
    ASSERT_EQ(clouds[frame].size(), 1u) << "frame " << frame;
    const SceneryLane& lane = stage->sceneryLanes[(frame / 12 + 10) % 100];
    EXPECT_EQ(clouds[frame][0].x, lane.x) << "frame " << frame;
    EXPECT_EQ(clouds[frame][0].y, -64.0f) << "frame " << frame;
  }
}

TEST_F(Level1TimelineTest, HardModeBringsTheSameEnemies) {
  Options.difficulty = 1;
  Level1Stage* stage = StartLevel1();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(game().hardMode, 1);
  Record(stage, 1100);
  const std::map<int, std::string> expected = {
      {25, "SSSSS"}, {205, "SSSSS"}, {385, "SSSSB"}, {412, "B"},    {439, "B"},
      {485, "C"},    {635, "SSS"},   {785, "SSS"},   {935, "SSSS"}, {1085, "CC"},
  };
  std::map<int, std::string> seen;
  for (const auto& [frame, list] : arrivals) seen[frame] = KindsAt(frame);
  EXPECT_EQ(seen, expected);
}

TEST_F(Level1TimelineTest, SameRunTwicePassesThroughTheSameStatesEveryTick) {
  ExpectSameRunTwice([this] { return StartLevel1(); }, 3000);
}

}  // namespace
