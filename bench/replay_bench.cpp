// A recorded level played back through the world step with no window, as
// fast as it goes: ticks per second, and the system-heap allocations made
// per tick, which must stay 0.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/input/input_manager.h"
#include "tests/support/replay_run.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

namespace {

constexpr int kTicks = 3000;

// The headless game: pools on, one manager, one scene, the default keys,
// a level that runs as long as it is played.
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
    ScreenBuilders.buildLevel = replay_run::BuildShootingRange;
  }
  void StartLevel() {
    TheGame->NewGame(1);
    TheGame->lives = 60;
  }
  InputManager* input = nullptr;
};

HeadlessGame& Headless() {
  static HeadlessGame* game = new HeadlessGame();  // lives for the process
  return *game;
}

// Records kTicks of scripted play once; every run replays that recording.
Array<ControlState>& Recording() {
  static Array<ControlState>* recording = nullptr;
  if (recording != nullptr) return *recording;
  HeadlessGame& g = Headless();
  ReplayCursor = -1;
  ReplayBuffer.Clear();
  g.StartLevel();
  for (int t = 0; t < kTicks; ++t) {
    replay_run::HoldScriptedKeys(*g.input, t);
    TheGame->Tick();
    g.input->NewFrame();
  }
  for (int a = 0; a < kNumActions; ++a) g.input->Release(BindingTable[a][0]);
  g.input->NewFrame();
  PoolsEnabled = 0;
  recording = new Array<ControlState>();
  recording->Assign(ReplayBuffer);
  PoolsEnabled = 1;
  return *recording;
}

void BM_ReplayLevel(benchmark::State& state) {
  Array<ControlState>& recording = Recording();
  long allocations = 0;
  long ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PoolsEnabled = 0;
    ReplayBuffer.Assign(recording);
    ReplayBuffer.Reserve(kReplayReserve);  // what a real demo load leaves
    PoolsEnabled = 1;
    ReplayCursor = 0;
    Headless().StartLevel();
    state.ResumeTiming();
    CountingHeap = true;
    for (int t = 0; t < kTicks; ++t) TheGame->Tick();
    CountingHeap = false;
    ticks += kTicks;
    allocations += HeapAllocations;
    HeapAllocations = 0;
  }
  state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
  state.counters["heap_allocs_per_tick"] = ticks > 0 ? double(allocations) / double(ticks) : 0.0;
  state.counters["recorded_states"] = double(recording.count);
  if (allocations != 0) state.SkipWithError("replayed ticks allocated from the system heap");
}
BENCHMARK(BM_ReplayLevel)->Unit(benchmark::kMillisecond);

}  // namespace
