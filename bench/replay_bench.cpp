// Recorded levels played back through the world step with no window, as
// fast as they go: ticks per second, the worst tick, and the system-heap
// allocations made per tick, which must stay 0. One recording flies over a
// test range of firing targets, the other is level 1 up to its boss.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/heap_count.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/input/input_manager.h"
#include "game/screen_builders.h"
#include "tests/support/replay_run.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

namespace {

constexpr int kRangeTicks = 3000;
constexpr int kLevel1Ticks = 2935;  // the level-1 stage calls its boss at this frame

// The headless game: pools on, one manager, one scene, the default keys.
struct HeadlessGame {
  HeadlessGame() {
    ThePoolAllocator.Init();
    PoolsEnabled = 1;
    GlobalRandom = new Sfmt();
    GlobalRandom->Seed(0);
    TheObjectManager = new ObjectManager();
    input = new InputManager();
    input->ResetBindings();
    TheGame = new Game();
    TheGame->input = input;
    InstallScreenBuilders();
  }
  // Level 1 over `stage`, with lives enough to fly through the recording.
  void StartLevel(void (*stage)(i32)) {
    ScreenBuilders.buildLevel = stage;
    TheGame->NewGame(1);
    TheGame->lives = 60;
  }
  InputManager* input = nullptr;
};

HeadlessGame& Headless() {
  static HeadlessGame* game = new HeadlessGame();  // lives for the process
  return *game;
}

// Records `ticks` of scripted play over `stage` once per stage.
Array<ControlState>* Record(void (*stage)(i32), int ticks) {
  HeadlessGame& g = Headless();
  ReplayCursor = -1;
  ReplayBuffer.Clear();
  g.StartLevel(stage);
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

void ReplayRecording(benchmark::State& state, void (*stage)(i32), int ticksPerRun) {
  static Array<ControlState>* recordings[2] = {nullptr, nullptr};
  Array<ControlState>*& recording = recordings[stage == BuildLevel ? 1 : 0];
  if (recording == nullptr) recording = Record(stage, ticksPerRun);
  long allocations = 0;
  long ticks = 0;
  double worstUs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PoolsEnabled = 0;
    ReplayBuffer.Assign(*recording);
    ReplayBuffer.Reserve(kReplayReserve);  // what a real demo load leaves
    PoolsEnabled = 1;
    ReplayCursor = 0;
    Headless().StartLevel(stage);
    PoolRefusals = 0;
    state.ResumeTiming();
    CountingHeap = true;
    for (int t = 0; t < ticksPerRun; ++t) {
      const auto start = std::chrono::steady_clock::now();
      TheGame->Tick();
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      if (us > worstUs) worstUs = us;
    }
    CountingHeap = false;
    ticks += ticksPerRun;
    allocations += HeapAllocations;
    HeapAllocations = 0;
  }
  state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
  state.counters["worst_tick_us"] = worstUs;
  state.counters["heap_allocs_per_tick"] = ticks > 0 ? double(allocations) / double(ticks) : 0.0;
  state.counters["recorded_states"] = double(recording->count);
  state.counters["pool_refusals"] = double(PoolRefusals);
  if (allocations != 0) state.SkipWithError("replayed ticks allocated from the system heap");
}

void BM_ReplayRange(benchmark::State& state) { ReplayRecording(state, replay_run::BuildShootingRange, kRangeTicks); }
BENCHMARK(BM_ReplayRange)->Unit(benchmark::kMillisecond);

void BM_ReplayLevel1(benchmark::State& state) { ReplayRecording(state, BuildLevel, kLevel1Ticks); }
BENCHMARK(BM_ReplayLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
