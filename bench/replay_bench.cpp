// Recorded levels played back through the world step with no window, as
// fast as they go: ticks per second, the worst tick (timed apart from the
// rest, see ReplayRecording), and the system-heap allocations made per
// tick, which must stay 0. The recordings: a test range of firing targets,
// level 1 up to its boss, level 2 up to its boss and on through the boss
// fight, the pattern scenes and every other boss of the level ids, and the
// shipped demos.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "enemies/stages/stage_director.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/input/input_manager.h"
#include "game/headless_world.h"
#include "game/screen_builders.h"
#include "tests/support/replay_run.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

namespace {

constexpr int kRangeTicks = 3000;
constexpr int kLevel1Ticks = 2935;  // the level-1 stage calls its boss at this frame
constexpr int kLevel2BossTick = 2944;
constexpr int kLevel2Ticks = kLevel2BossTick + 2000;

// The headless game: pools on, one manager, one scene, the default keys.
struct HeadlessGame {
  HeadlessGame() : input(StartHeadlessWorld()) {}
  // `level` over `stage`, with lives enough to fly through the recording.
  void StartLevel(void (*stage)(i32), i32 level) {
    ScreenBuilders.buildLevel = stage;
    TheGame->NewGame(level);
    TheGame->lives = 60;
  }
  InputManager* input = nullptr;
};

HeadlessGame& Headless() {
  static HeadlessGame* game = new HeadlessGame();  // lives for the process
  return *game;
}

// Records `ticks` of scripted play on `level` over `stage`.
Array<ControlState>* Record(void (*stage)(i32), i32 level, int ticks) {
  HeadlessGame& g = Headless();
  ReplayCursor = -1;
  ReplayBuffer.Clear();
  g.StartLevel(stage, level);
  for (int t = 0; t < ticks; ++t) {
    replay_run::HoldScriptedKeys(*g.input, t);
    TheGame->Tick();
    g.input->NewFrame();
  }
  for (int a = 0; a < kNumActions; ++a) g.input->Release(BindingTable[a][0]);
  g.input->NewFrame();
  PoolsEnabled = 0;
  Array<ControlState>* recording = new Array<ControlState>();
  recording->Assign(ReplayBuffer);
  PoolsEnabled = 1;
  return recording;
}

struct Recording {
  void (*stage)(i32);
  i32 level;
  int ticks;
  Array<ControlState>* states;
};
Recording Range{replay_run::BuildShootingRange, 1, kRangeTicks, nullptr};
constexpr int kLevelIdTicks = 2000;
Recording Level1{BuildLevel, 1, kLevel1Ticks, nullptr};
Recording Level2{BuildLevel, 2, kLevel2Ticks, nullptr};

constexpr int kWorstTickPasses = 3;

// The recording in the replay buffer as a demo load leaves it, the level
// started, ticks [0, from) played: where every pass begins.
void StartPass(const Recording& r, int from) {
  PoolsEnabled = 0;
  ReplayBuffer.Assign(*r.states);
  ReplayBuffer.Reserve(kReplayReserve);
  PoolsEnabled = 1;
  ReplayCursor = 0;
  Headless().StartLevel(r.stage, r.level);
  for (int t = 0; t < from; ++t) TheGame->Tick();
}

// Plays ticks [from, to) of the recording, timed with nothing else in the
// loop; the ticks before `from` run untimed. The worst tick comes from
// passes of their own after the timed ones, each tick timed by itself: a
// tick's cost is its best of kWorstTickPasses (worst_tick_us, its tick in
// the label), so a preemption cannot pass for a slow tick; the single
// slowest reading, noise and all, is worst_reading_us.
void ReplayRecording(benchmark::State& state, Recording& r, int from, int to, const std::string& label = "") {
  if (r.states == nullptr) r.states = Record(r.stage, r.level, r.ticks);
  long allocations = 0;
  long ticks = 0;
  u32 refusals = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartPass(r, from);
    PoolRefusals = 0;
    state.ResumeTiming();
    CountingHeap = true;
    for (int t = from; t < to; ++t) TheGame->Tick();
    CountingHeap = false;
    refusals = PoolRefusals;
    ticks += to - from;
    allocations += HeapAllocations;
    HeapAllocations = 0;
  }

  using Clock = std::chrono::steady_clock;
  std::vector<double> best(size_t(to - from), HUGE_VAL);
  double worstReading = 0;
  for (int pass = 0; pass < kWorstTickPasses; ++pass) {
    StartPass(r, from);
    for (int t = from; t < to; ++t) {
      const Clock::time_point start = Clock::now();
      TheGame->Tick();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      best[size_t(t - from)] = std::min(best[size_t(t - from)], us);
      worstReading = std::max(worstReading, us);
    }
  }
  const auto worst = std::max_element(best.begin(), best.end());

  state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
  state.counters["worst_tick_us"] = worst != best.end() ? *worst : 0.0;
  state.counters["worst_reading_us"] = worstReading;
  state.counters["heap_allocs_per_tick"] = ticks > 0 ? double(allocations) / double(ticks) : 0.0;
  state.counters["recorded_states"] = double(r.states->count);
  state.counters["pool_refusals"] = double(refusals);
  if (worst != best.end()) {
    state.SetLabel(label + (label.empty() ? "" : ", ") + "worst tick " + std::to_string(from + (worst - best.begin())));
  }
  if (allocations != 0) state.SkipWithError("replayed ticks allocated from the system heap");
}

void BM_ReplayRange(benchmark::State& state) { ReplayRecording(state, Range, 0, kRangeTicks); }
BENCHMARK(BM_ReplayRange)->Unit(benchmark::kMillisecond);

void BM_ReplayLevel1(benchmark::State& state) { ReplayRecording(state, Level1, 0, kLevel1Ticks); }
BENCHMARK(BM_ReplayLevel1)->Unit(benchmark::kMillisecond);

void BM_ReplayLevel2(benchmark::State& state) { ReplayRecording(state, Level2, 0, kLevel2BossTick); }
BENCHMARK(BM_ReplayLevel2)->Unit(benchmark::kMillisecond);

void BM_ReplayLevel2Boss(benchmark::State& state) { ReplayRecording(state, Level2, kLevel2BossTick, kLevel2Ticks); }
BENCHMARK(BM_ReplayLevel2Boss)->Unit(benchmark::kMillisecond);

// The pattern scenes (3 to 7) and the bosses a level id brings (13, 23 to
// 25), over the real stages.
void BM_ReplayLevelId(benchmark::State& state) {
  static Recording recordings[64];
  const i32 id = i32(state.range(0));
  Recording& r = recordings[id];
  if (r.stage == nullptr) r = Recording{BuildLevel, id, kLevelIdTicks, nullptr};
  ReplayRecording(state, r, 0, kLevelIdTicks, "level id " + std::to_string(id));
}
BENCHMARK(BM_ReplayLevelId)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int id : {3, 4, 5, 6, 7, 13, 23, 24, 25}) b->Arg(id);
    })
    ->Unit(benchmark::kMillisecond);

// The orbit and arm bosses come only from a director built with their ids.
void BuildOrbitBossDirector(i32) {
  if (StageDirector* director = new StageDirector(21)) director->Finish();
}
void BuildArmBossDirector(i32) {
  if (StageDirector* director = new StageDirector(22)) director->Finish();
}
Recording OrbitBoss{BuildOrbitBossDirector, 21, kLevelIdTicks, nullptr};
Recording ArmBoss{BuildArmBossDirector, 22, kLevelIdTicks, nullptr};
void BM_ReplayOrbitBoss(benchmark::State& state) { ReplayRecording(state, OrbitBoss, 0, kLevelIdTicks); }
BENCHMARK(BM_ReplayOrbitBoss)->Unit(benchmark::kMillisecond);
void BM_ReplayArmBoss(benchmark::State& state) { ReplayRecording(state, ArmBoss, 0, kLevelIdTicks); }
BENCHMARK(BM_ReplayArmBoss)->Unit(benchmark::kMillisecond);

// The demos the build flew, as the attract show plays them.
Recording ShippedDemo(int index) {
  const std::string path = std::string(OMBRIN_BUILD_DIR) + "/data/demo_" + std::to_string(index) + ".dat";
  i32 level = 0;
  PoolsEnabled = 0;
  Array<ControlState>* states = nullptr;
  if (LoadDemoFile(path.c_str(), level)) {
    states = new Array<ControlState>();
    states->Assign(ReplayBuffer);
  }
  PoolsEnabled = 1;
  return Recording{BuildLevel, level, states != nullptr ? states->count : 0, states};
}
void BM_ReplayShippedDemo(benchmark::State& state) {
  Headless();
  static Recording demos[2] = {ShippedDemo(0), ShippedDemo(1)};
  Recording& r = demos[state.range(0)];
  if (r.states == nullptr) {
    state.SkipWithError("no shipped demo in the build's data/");
    return;
  }
  ReplayRecording(state, r, 0, r.ticks, "data/demo_" + std::to_string(state.range(0)) + ".dat");
}
BENCHMARK(BM_ReplayShippedDemo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
