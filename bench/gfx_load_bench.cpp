// How long the player waits for the graphics: reading gfx.dat into the 29
// sets, and handing every texture to GL (offscreen Mesa, no X server). One
// store serves every iteration: a load fills the buffers of the one before,
// so the figure is the reading, not the kernel handing out fresh pages.
#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"
#include "engine/window/video.h"

namespace {

const std::string GfxPath() { return std::string(OMBRIN_BUILD_DIR) + "/data/gfx.dat"; }

bool OpenOffscreenWindow() {
  static bool ok = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    return SDL_SetVideoMode(640, 480, 0, SDL_OPENGL) != nullptr;
  }();
  return ok;
}

long FileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return 0;
  long size = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  std::fclose(f);
  return size > 0 ? size : 0;
}

// Loads gfx.dat as game creation does, then (upload) hands it to GL.
void LoadGfx(benchmark::State& state, bool upload) {
  const std::string path = GfxPath();
  TileLoader loader;
  RegisterAllSpriteSets(&loader);
  if (!loader.LoadDat(path.c_str())) {  // the first load takes the buffers
    state.SkipWithError(loader.LastError());
    return;
  }
  for (auto _ : state) {
    if (!loader.LoadDat(path.c_str())) {
      state.SkipWithError(loader.LastError());
      break;
    }
    if (upload) {
      loader.UploadAll();
      glFinish();
    }
    benchmark::DoNotOptimize(loader.textures.count);
  }
  state.SetBytesProcessed(i64(state.iterations()) * FileBytes(path));
  state.counters["textures"] = double(loader.textures.count);
}

void BM_LoadGfxDat(benchmark::State& state) { LoadGfx(state, false); }
BENCHMARK(BM_LoadGfxDat)->Unit(benchmark::kMillisecond);

void BM_LoadAndUploadGfx(benchmark::State& state) {
  if (!OpenOffscreenWindow()) {
    state.SkipWithError("no offscreen GL window");
    return;
  }
  LoadGfx(state, true);
}
BENCHMARK(BM_LoadAndUploadGfx)->Unit(benchmark::kMillisecond);

}  // namespace
