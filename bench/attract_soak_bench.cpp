// An hour of game time (180,000 ticks) of the attract cycle left to itself
// - menu, tutorial, menu, demo 0, menu, demo 1 - headless over the real
// screens and the build's graphics, drawn every tick. Reported: ticks per
// second, the cycles run, the pools' high-water marks, and how much the
// pools, the heap and the resident memory grew between the start of the
// second cycle and the start of the last; every growth figure must be 0,
// as must the missing frames and the refused allocations. The demos are
// the build's data/demo_*.dat, or stand-ins when the build has none.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/headless_world.h"
#include "engine/core/options.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"
#include "engine/input/input_manager.h"
#include "game/screen_builders.h"
#include "tests/game/attract_soak.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

namespace {

constexpr int kTicks = 180000;
constexpr int kStandInStates = 3000;  // a minute of flying

// The game scene over fresh pools in a folder of its own, where the demos
// are placed and the options are written when it goes.
struct HeadlessAttract {
  bool Start(std::string* error) {
    char pattern[] = "/tmp/ombrin_attract_soak_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return Fail(error, "no scratch folder");
    folder = pattern;
    if (!std::filesystem::create_directory(folder + "/data") || chdir(folder.c_str()) != 0) {
      return Fail(error, "cannot enter the scratch folder");
    }
    if (!attract_soak::LoadBuildGraphics(loader)) return Fail(error, loader.LastError());
    if (!attract_soak::PlaceDemos(kStandInStates, demos)) return Fail(error, "cannot place the demos");

    Options = DefaultOptions;
    Options.music = 0;
    ThePoolAllocator.Init();
    PoolsEnabled = 1;
    input = StartHeadlessWorld();
    if (input == nullptr) return Fail(error, "the pools refused the scene");
    AttractCounter = 0;
    TheGame->pendingCommand = CommandMainMenu;
    return true;
  }

  ~HeadlessAttract() {
    delete TheGame;  // writes data/options.dat, so before the folder goes
    TheGame = nullptr;
    delete TheObjectManager;
    TheObjectManager = nullptr;
    delete input;
    delete GlobalRandom;
    GlobalRandom = nullptr;
    PoolsEnabled = 0;
    attract_soak::UnloadGraphics();
    if (!folder.empty()) {
      if (chdir("/") != 0) return;
      std::filesystem::remove_all(folder);
    }
  }

  static bool Fail(std::string* error, const char* why) {
    *error = why;
    return false;
  }

  std::string folder;
  TileLoader loader;
  attract_soak::DemoFiles demos;
  InputManager* input = nullptr;
};

void BM_AttractSoak(benchmark::State& state) {
  HeadlessAttract game;
  std::string error;
  if (!game.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ResetMissingFrames();
  PoolRefusals = 0;
  attract_soak::CycleWatch watch;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < kTicks; ++t) {
      if (!TheGame->Tick()) {
        state.SkipWithError("the game asked to quit");
        return;
      }
      game.input->NewFrame();
      TheGame->Draw();
      watch.AfterTick(*TheGame);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  const std::vector<attract_soak::Cycle>& cycles = watch.cycles;
  if (cycles.size() < 3) {
    state.SkipWithError("fewer than two whole cycles");
    return;
  }
  const attract_soak::Cycle& second = cycles[1];
  const attract_soak::Cycle& last = cycles.back();
  // Every whole cycle after the first against the first.
  long highWaterGrowth = 0, heldGrowth = 0, wrongShows = 0;
  u32 highWater[PoolClassCount] = {};
  for (size_t i = 0; i + 1 < cycles.size(); ++i) {
    if (cycles[i].ShowNames() != attract_soak::ExpectedShowNames(game.demos)) ++wrongShows;
    for (int c = 0; c < PoolClassCount; ++c) {
      const u32 hw = cycles[i].highWater[size_t(c)];
      if (hw > highWater[c]) highWater[c] = hw;
      if (i > 0 && hw > cycles[0].highWater[size_t(c)]) highWaterGrowth += long(hw - cycles[0].highWater[size_t(c)]);
    }
  }
  for (int c = 0; c < PoolClassCount; ++c) {
    heldGrowth += long(last.usedAtStart[size_t(c)]) - long(second.usedAtStart[size_t(c)]);
  }
  const double heapGrowth = double(last.heapAtStart) - double(second.heapAtStart);
  const double residentGrowth = double(last.residentAtStart) - double(second.residentAtStart);

  state.counters["ticks_per_s"] = kTicks / seconds;
  state.counters["cycles"] = double(watch.Finished());
  state.counters["cycle_ticks"] = second.ticks;
  state.counters["wrong_cycles"] = double(wrongShows);
  for (int c = 0; c < PoolClassCount; ++c) state.counters["pool" + std::to_string(c) + "_hw"] = highWater[c];
  state.counters["pool_hw_growth"] = double(highWaterGrowth);
  state.counters["pool_held_growth"] = double(heldGrowth);
  state.counters["heap_growth_bytes"] = heapGrowth;
  state.counters["rss_growth_kb"] = residentGrowth / 1024;
  state.counters["rss_mb"] = double(last.residentAtStart) / (1024 * 1024);
  state.counters["missing_frames"] = MissingFrameCount();
  state.counters["pool_refusals"] = PoolRefusals;
  state.counters["build_demos"] = double(int(game.demos.fromBuild[0]) + int(game.demos.fromBuild[1]));
  state.SetLabel(std::to_string(game.demos.states[0]) + " + " + std::to_string(game.demos.states[1]) +
                 " demo states");

  if (wrongShows != 0) {
    state.SkipWithError("a cycle did not show menu, tutorial, menu, demo, menu, demo");
  } else if (highWaterGrowth != 0 || heldGrowth != 0 || heapGrowth > 0) {
    state.SkipWithError("the pools or the heap grew from cycle to cycle");
  } else if (MissingFrameCount() != 0 || PoolRefusals != 0) {
    state.SkipWithError("missing frames or refused allocations");
  }
}
BENCHMARK(BM_AttractSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
