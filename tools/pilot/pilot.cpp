// Flies the demos the attract show plays, and checks them.
//
//   make_pilot GFX OUT_DIR          flies level 1 and level 2 headless and
//                                   writes OUT_DIR/demo_0.dat, demo_1.dat
//   make_pilot --check GFX ROOT     flies them again, then plays back
//                                   ROOT/data/demo_0.dat and demo_1.dat the
//                                   way the attract show does; fails unless
//                                   each holds what the pilot flies and
//                                   plays to its recorded end
//
// GFX is the built gfx.dat. Nothing is written in check mode.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "enemies/base/boss_base.h"
#include "engine/core/pools.h"
#include "tools/pilot/headless_game.h"
#include "tools/pilot/pilot_policy.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"
#include "world/player/player_manager.h"

namespace {

// The demos in the order the attract show plays them. A demo runs until
// its boss is beaten or it holds maxStates states.
struct DemoPlan {
  const char* file;
  i32 level;
  i32 maxStates;
};
constexpr DemoPlan kDemos[] = {
    {"demo_0.dat", 1, 6000},
    {"demo_1.dat", 2, 6000},
};
constexpr int kDemoCount = 2;

constexpr i32 kEndMargin = PlayerManager::DemoEndMargin;

// How a demo went, and what the player sees as it ends: the score and
// lives once the fade to the menu has begun.
struct Flight {
  std::vector<ControlState> states;
  i32 ticks = 0;
  i64 score = 0;
  i32 lives = 0;
  i32 bossTick = 0;  // tick the boss came in, 0 for never
  bool bossBeaten = false;
  bool lost = false;  // the last life went, and the demo ends before that
  i32 bombs = 0;
  i32 throws = 0;
};

struct Standing {
  i64 score;
  i32 lives;
};

bool BossPresent() {
  for (GameObject* o : TheObjectManager->groups[GroupEnemies]) {
    if (o != nullptr && !o->dead && dynamic_cast<BossBase*>(o) != nullptr) return true;
  }
  return false;
}

Flight Fly(HeadlessGame& world, const DemoPlan& plan) {
  Game& game = world.game();
  ReplayCursor = -1;
  {
    ScopedPoolsEnabled heap(0);
    ReplayBuffer.Clear();
  }
  world.ReleaseAll();
  game.NewGame(plan.level);

  Flight flight;
  PilotPolicy pilot;
  // standings[i]: after the tick that recorded state i.
  std::vector<Standing> standings;
  i32 end = plan.maxStates;
  // A dead ship records nothing for a while; this bounds a pilot that
  // keeps dying.
  const i32 tickLimit = plan.maxStates * 2;
  while (flight.ticks < tickLimit) {
    world.Hold(pilot.Choose());
    world.Tick();
    ++flight.ticks;
    const i32 n = ReplayBuffer.count;
    while (i32(standings.size()) < n) standings.push_back(Standing{game.score, game.lives});
    if (flight.bossTick == 0 && BossPresent()) flight.bossTick = flight.ticks;
    if (game.levelFinished != 0 && !flight.bossBeaten) {
      // Playback ends with the level; the margin keeps the fade from
      // coming before that.
      flight.bossBeaten = true;
      if (n + kEndMargin < end) end = n + kEndMargin;
    }
    if (game.lives < 0) {
      // The fade then starts well before the last ship goes down.
      flight.lost = true;
      if (n < end) end = n;
      break;
    }
    if (n >= end) break;
  }
  if (end > ReplayBuffer.count) end = ReplayBuffer.count;
  flight.states.assign(ReplayBuffer.data, ReplayBuffer.data + end);
  if (end > kEndMargin) {
    flight.score = standings[size_t(end - kEndMargin)].score;
    flight.lives = standings[size_t(end - kEndMargin)].lives;
  }
  flight.bombs = pilot.bombs;
  flight.throws = pilot.throws;
  return flight;
}

void Report(const DemoPlan& plan, const Flight& f) {
  std::printf("%s: level %d, %d states over %d ticks, ending on score %lld, lives %d; ", plan.file, int(plan.level),
              int(f.states.size()), int(f.ticks), static_cast<long long>(f.score), int(f.lives));
  if (f.bossTick != 0) {
    std::printf("boss at tick %d%s", int(f.bossTick), f.bossBeaten ? " and beaten" : "");
  } else {
    std::printf("no boss");
  }
  std::printf("; %d bombs, %d throws\n", int(f.bombs), int(f.throws));
  if (f.lost) std::printf("%s: the pilot lost its last life; the demo ends before that\n", plan.file);
  std::fflush(stdout);
}

bool FlyAll(HeadlessGame& world, Flight (&flights)[kDemoCount]) {
  for (int i = 0; i < kDemoCount; ++i) {
    flights[i] = Fly(world, kDemos[i]);
    // Shorter than the fade margin, a demo would end before it shows.
    if (i32(flights[i].states.size()) <= kEndMargin + kSilentDemoSteps) {
      std::fprintf(stderr, "%s: only %d states\n", kDemos[i].file, int(flights[i].states.size()));
      return false;
    }
  }
  return true;
}

bool SameStates(const ControlState* a, const std::vector<ControlState>& b) {
  for (size_t i = 0; i < b.size(); ++i) {
    if (a[i].stickX != b[i].stickX || a[i].stickY != b[i].stickY || a[i].buttons != b[i].buttons) return false;
  }
  return true;
}

// The next demo through the attract show's own command, played until the
// menu is back.
bool PlayBack(HeadlessGame& world, const DemoPlan& plan, const Flight& flown) {
  Game& game = world.game();
  world.ReleaseAll();
  const i32 tried = DemoFileIndex;
  game.pendingCommand = CommandPlayDemo;
  world.Tick();
  // Each try moves the index on: two tries mean this file was passed over.
  if (!game.demoPlaying || DemoFileIndex != tried + 1) {
    std::fprintf(stderr, "data/%s: did not load\n", plan.file);
    return false;
  }
  const i32 n = ReplayBuffer.count;
  if (StartedLevel != plan.level || n != i32(flown.states.size()) || !SameStates(ReplayBuffer.data, flown.states)) {
    std::fprintf(stderr, "data/%s: not what the pilot flies (level %d, %d states): remake the data\n", plan.file,
                 int(StartedLevel), int(n));
    return false;
  }

  i32 lastCursor = ReplayCursor;
  bool ended = false;
  Standing end{0, 0};
  for (i32 t = 0; t < 2 * n + 200 && game.demoPlaying; ++t) {
    if (game.frozen && !ended) {
      ended = true;
      end = Standing{game.score, game.lives};
    }
    world.Tick();
    if (ReplayCursor >= 0) lastCursor = ReplayCursor;
  }
  std::printf("data/%s: played to state %d of %d, score %lld, lives %d\n", plan.file, int(lastCursor), int(n),
              static_cast<long long>(end.score), int(end.lives));
  std::fflush(stdout);
  if (game.demoPlaying || !ended) {
    std::fprintf(stderr, "data/%s: the demo did not fade back to the menu\n", plan.file);
    return false;
  }
  if (lastCursor < n - kEndMargin || end.lives < 0) {
    std::fprintf(stderr, "data/%s: ended before its recorded end\n", plan.file);
    return false;
  }
  if (end.score != flown.score || end.lives != flown.lives) {
    std::fprintf(stderr, "data/%s: the playback parted from the flight (score %lld, lives %d flown)\n", plan.file,
                 static_cast<long long>(flown.score), int(flown.lives));
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: make_pilot GFX OUT_DIR\n"
               "       make_pilot --check GFX ROOT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (!check && argc != 3) return Usage();
  const char* gfx = argv[check ? 2 : 1];
  const std::string dir = argv[check ? 3 : 2];

  HeadlessGame world;
  if (!world.Start(gfx)) return 1;
  Flight flights[kDemoCount];
  if (!FlyAll(world, flights)) return 1;

  if (!check) {
    for (int i = 0; i < kDemoCount; ++i) {
      Report(kDemos[i], flights[i]);
      const std::string path = dir + "/" + kDemos[i].file;
      // Through a temporary file: an interrupted build leaves no half demo.
      if (!SaveDemoFile(path.c_str(), kDemos[i].level, flights[i].states.data(), i32(flights[i].states.size()))) {
        std::fprintf(stderr, "%s: cannot write the demo\n", path.c_str());
        return 1;
      }
    }
    return 0;
  }

  // The show loads "data/demo_N.dat" from the folder the game runs in.
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot enter\n", dir.c_str());
    return 1;
  }
  DemoFileIndex = 0;
  // In the show's order; after a failure the next file would be another.
  for (int i = 0; i < kDemoCount; ++i) {
    if (!PlayBack(world, kDemos[i], flights[i])) return 1;
  }
  return 0;
}
