#pragma once
// What the attract soak test and its benchmark share: the build's graphics
// loaded without a window, the two demos in data/ (the build's own where it
// has them, else stand-ins recorded here), and a watch over the attract
// cycle that keeps, cycle by cycle, the screens shown, the pools'
// high-water marks and what the pools, the heap and the process hold as it
// starts.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/pools.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"
#include "frontend/main_menu.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

namespace attract_soak {

// The build's data/gfx.dat into every sprite set, on the system heap as at
// start-up. Missing frames are only worth counting over the real sets.
inline bool LoadBuildGraphics(TileLoader& loader) {
  ScopedPoolsEnabled heap(0);
  RegisterAllSpriteSets(&loader);
  return loader.LoadDat((std::string(OMBRIN_BUILD_DIR) + "/data/gfx.dat").c_str());
}

// The sets keep pointers into the loader's textures: empty them before it goes.
inline void UnloadGraphics() {
  ScopedPoolsEnabled heap(0);
  for (int i = 0; i < SpriteSetCount; ++i) SpriteSetAt(i)->Destroy();
}

// A pilot that sweeps the stick through every direction, fires two thirds
// of the time and drops a bomb every eight seconds.
inline std::vector<ControlState> StandInStates(int count) {
  static const i8 kSticks[9][2] = {{0, 0},   {127, 0},  {89, 89},   {0, 127}, {-89, 89},
                                   {-127, 0}, {-89, -89}, {0, -127}, {89, -89}};
  std::vector<ControlState> states(size_t(count), ControlState{});
  for (int t = 0; t < count; ++t) {
    ControlState& s = states[size_t(t)];
    s.stickX = kSticks[(t / 37) % 9][0];
    s.stickY = kSticks[(t / 37) % 9][1];
    s.buttons = u8(((t / 90) % 3 != 2 ? ButtonFire : 0) | (t % 400 >= 100 && t % 400 < 105 ? ButtonSpecial : 0));
  }
  return states;
}

struct DemoFiles {
  i32 level[2] = {0, 0};
  i32 states[2] = {0, 0};
  bool fromBuild[2] = {false, false};
};

// data/demo_0.dat (level 1) and data/demo_1.dat (level 2) of the current
// folder, with what they hold. False when one cannot be written or read.
inline bool PlaceDemos(int standInStates, DemoFiles& out) {
  namespace fs = std::filesystem;
  for (int i = 0; i < 2; ++i) {
    const std::string name = "data/demo_" + std::to_string(i) + ".dat";
    const fs::path built = fs::path(OMBRIN_BUILD_DIR) / name;
    std::error_code error;
    out.fromBuild[i] = fs::exists(built, error);
    if (out.fromBuild[i]) {
      if (!fs::copy_file(built, name, fs::copy_options::overwrite_existing, error)) return false;
    } else {
      const std::vector<ControlState> states = StandInStates(standInStates);
      if (!SaveDemoFile(name.c_str(), i + 1, states.data(), i32(states.size()))) return false;
    }
    if (!LoadDemoFile(name.c_str(), out.level[i])) return false;
    out.states[i] = ReplayBuffer.count;
  }
  ScopedPoolsEnabled heap(0);
  ReplayBuffer.Destroy();
  ReplayCursor = -1;
  return true;
}

inline size_t HeapInUse() { return mallinfo2().uordblks; }

// The process's resident memory, read without touching the heap.
inline size_t ResidentBytes() {
  const int fd = open("/proc/self/statm", O_RDONLY);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  unsigned long size = 0, resident = 0;
  if (std::sscanf(text, "%lu %lu", &size, &resident) != 2) return 0;
  return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

using PoolCounts = std::array<u32, PoolClassCount>;

inline PoolCounts PoolsUsed() {
  PoolCounts used{};
  for (int c = 0; c < PoolClassCount; ++c) used[size_t(c)] = PoolClassUsed(c);
  return used;
}

// The screens of the cycle; a demo shows as kDemoShow + its level.
enum Show : i32 { kMenuShow = 1, kTutorialShow = 2, kOtherShow = 3, kDemoShow = 100 };

inline std::string ShowName(i32 show) {
  if (show >= kDemoShow) return "demo " + std::to_string(show - kDemoShow);
  return show == kMenuShow ? "menu" : show == kTutorialShow ? "tutorial" : "other";
}

// Fixed records, so that keeping them takes nothing from the heap the
// watch is measuring.
struct Cycle {
  static constexpr int kMaxShows = 16;
  std::array<i32, kMaxShows> shows{};
  int showCount = 0;  // may pass kMaxShows; the rest are not kept
  int ticks = 0;
  PoolCounts highWater{};    // the most blocks held after any tick
  PoolCounts usedAtStart{};  // as its first menu stood after its first tick
  size_t heapAtStart = 0;
  size_t residentAtStart = 0;

  std::vector<std::string> ShowNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < showCount && i < kMaxShows; ++i) names.push_back(ShowName(shows[size_t(i)]));
    if (showCount > kMaxShows) names.push_back("...");
    return names;
  }
};

// What each tick showed, cycle by cycle.
class CycleWatch {
 public:
  static constexpr int kMaxCycles = 64;

  CycleWatch() { cycles.reserve(kMaxCycles); }

  // After every tick. A cycle starts with the main menu whose next show is
  // the tutorial; cycles past kMaxCycles are not kept.
  void AfterTick(const Game& game) {
    const MainMenu* menu = nullptr;
    i32 show = kOtherShow;
    if (game.demoPlaying) {
      show = kDemoShow + StartedLevel;
    } else if (game.tutorialMode) {
      show = kTutorialShow;
    } else if ((menu = LiveMainMenu()) != nullptr) {
      show = kMenuShow;
    }
    // A menu built again shows as one whose count went back.
    const bool newShow = show != lastShow || (menu != nullptr && menu->ticks < lastMenuTicks);
    lastShow = show;
    lastMenuTicks = menu != nullptr ? menu->ticks : 0;
    if (newShow && menu != nullptr && AttractCounter == 0) {
      if (int(cycles.size()) == kMaxCycles) full = true;
      if (full) return;
      cycles.emplace_back();
      cycles.back().usedAtStart = PoolsUsed();
      cycles.back().heapAtStart = HeapInUse();
      cycles.back().residentAtStart = ResidentBytes();
    }
    if (cycles.empty() || full) return;
    Cycle& cycle = cycles.back();
    if (newShow) {
      if (cycle.showCount < Cycle::kMaxShows) cycle.shows[size_t(cycle.showCount)] = show;
      ++cycle.showCount;
    }
    ++cycle.ticks;
    const PoolCounts used = PoolsUsed();
    for (size_t c = 0; c < used.size(); ++c) {
      if (used[c] > cycle.highWater[c]) cycle.highWater[c] = used[c];
    }
  }

  // Cycles run to their end (the last one started is still running).
  int Finished() const { return cycles.empty() ? 0 : int(cycles.size()) - 1; }

  std::vector<Cycle> cycles;
  bool full = false;

 private:
  static const MainMenu* LiveMainMenu() {
    for (const GameObject* o : TheObjectManager->objects) {
      if (o == nullptr || o->dead) continue;
      if (const MainMenu* menu = dynamic_cast<const MainMenu*>(o)) return menu;
    }
    return nullptr;
  }

  i32 lastShow = 0;
  i32 lastMenuTicks = 0;
};

// The shows of one cycle with nobody at the controls.
inline std::vector<std::string> ExpectedShowNames(const DemoFiles& demos) {
  return {"menu", "tutorial", "menu", ShowName(kDemoShow + demos.level[0]),
          "menu", ShowName(kDemoShow + demos.level[1])};
}

}  // namespace attract_soak
