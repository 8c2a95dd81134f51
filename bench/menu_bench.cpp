// The main menu under llvmpipe at 640 x 480 (offscreen, no X server): how
// long from the end of the splash to the first menu frame on screen, and
// what one menu frame (a 20 ms tick, the draw, the swap) costs. The menu
// stays on screen for the whole measure: its attract timer is put back
// every frame, as a player's key would, so the show never takes over.
//
// The first menu frame comes once a process, so each iteration of
// BM_SplashEndToFirstMenuFrame starts the game in a fresh process (see
// bench/fresh_process.h) and its Time column is that process's figure.
// Mesa keeps the shaders it compiled on disk for the next process:
// shader_cache:1 starts with whatever cache the machine has, as every start
// after a player's first; shader_cache:0 turns it off for the child
// (MESA_SHADER_CACHE_DISABLE), so every shader is compiled, as on the first.
#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/fresh_process.h"
#include "engine/graphics/splash_screen.h"
#include "engine/input/input_manager.h"
#include "engine/window/game_entry.h"
#include "engine/window/main_loop.h"
#include "engine/window/video.h"
#include "frontend/main_menu.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"

namespace {

// The game as start-up leaves it when the splash ends; made once, since
// game creation switches the pools on for good.
Game* StartedGame(double* splashToMenuMs) {
  static Game* game = nullptr;
  static double measured = 0;
  if (game == nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 1);
    if (chdir(OMBRIN_BUILD_DIR) != 0) return nullptr;  // where data/ is
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) return nullptr;
    PreInit();
    InitScreen(640, 480, false);
    TheInputManager = new InputManager();
    LoadSplashScreen();
    Scene* scene = CreateGame(TheInputManager);
    const auto start = std::chrono::steady_clock::now();
    UnloadSplashScreen();
    CurrentScene = scene;
    scene->Update(0, TheInputManager);
    scene->Draw();
    SDL_GL_SwapBuffers();
    glFinish();
    measured = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    game = static_cast<Game*>(scene);
  }
  *splashToMenuMs = measured;
  return game;
}

// In the child: the start, then its one figure.
const char* SplashEndToMenu(fresh_process::Figures* figures) {
  double ms = 0;
  if (StartedGame(&ms) == nullptr) return "no offscreen window or no data";
  figures->Add(ms);
  return nullptr;
}
constexpr char kSplashEndTask[] = "splash-end-to-menu";
const fresh_process::Task kTasks[] = {{kSplashEndTask, SplashEndToMenu}};

void BM_SplashEndToFirstMenuFrame(benchmark::State& state) {
  const char* setting = state.range(0) != 0 ? nullptr : "MESA_SHADER_CACHE_DISABLE=true";
  double totalMs = 0;
  for (auto _ : state) {
    fresh_process::Figures child;
    if (!fresh_process::RunOrSkip(state, kSplashEndTask, 1, &child, setting)) break;
    totalMs += child.value[0];
    state.SetIterationTime(child.value[0] / 1000);
  }
  state.counters["splash_end_to_menu_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SplashEndToFirstMenuFrame)
    ->ArgName("shader_cache")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The main menu in the world, or null once another screen took over.
MainMenu* MenuOnScreen() {
  if (TheObjectManager == nullptr) return nullptr;
  for (GameObject* o : TheObjectManager->objects) {
    if (MainMenu* menu = dynamic_cast<MainMenu*>(o)) {
      if (!menu->dead) return menu;
    }
  }
  return nullptr;
}

using Clock = std::chrono::steady_clock;
double Microseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

void BM_MenuFrame(benchmark::State& state) {
  double ms = 0;
  Game* game = StartedGame(&ms);
  if (game == nullptr) {
    state.SkipWithError("no offscreen window or no data");
    return;
  }
  double tickUs = 0;
  double drawUs = 0;
  double swapUs = 0;
  for (auto _ : state) {
    MainMenu* menu = MenuOnScreen();
    if (menu == nullptr) {
      state.SkipWithError("the main menu left the screen");
      break;
    }
    menu->idlePeriods = 0;
    const Clock::time_point start = Clock::now();
    game->Update(20, TheInputManager);
    const Clock::time_point ticked = Clock::now();
    game->Draw();
    glFinish();
    const Clock::time_point drawn = Clock::now();
    SDL_GL_SwapBuffers();
    glFinish();
    const Clock::time_point swapped = Clock::now();
    tickUs += Microseconds(start, ticked);
    drawUs += Microseconds(ticked, drawn);
    swapUs += Microseconds(drawn, swapped);
  }
  const double frames = double(state.iterations());
  if (frames > 0) {
    state.counters["tick_us"] = tickUs / frames;
    state.counters["draw_us"] = drawUs / frames;
    state.counters["swap_us"] = swapUs / frames;
  }
  state.counters["menu_on_screen"] = MenuOnScreen() != nullptr ? 1 : 0;
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fresh_process::Main(argc, argv, kTasks); }
