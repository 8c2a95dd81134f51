// The graphics: reading gfx.dat into the 29 sets, and handing every texture
// to GL (offscreen Mesa, no X server).
//
// BM_FirstGfxLoad, how long the player waits for the graphics at start: the
// game's own sequence (a new store, the sets registered, gfx.dat read, every
// texture uploaded) done once in a fresh process, a new process each
// iteration. The Time column is read plus upload; read_ms and upload_ms
// split it. It includes what only a first load pays: the kernel handing the
// new process zeroed pages for its buffers, and the first textures of a new
// GL context. cached:1 has gfx.dat in the page cache, as on a second start;
// cached:0 evicts the file first (posix_fadvise, no root needed), so the
// read goes to the disk, which on a virtual machine the host may still
// serve from its own cache. resident_pct says how much of the file was in
// the page cache when the child started.
//
// BM_WarmReload*, a second load in the same process: into the buffers of
// the load before, the file in the page cache, GL warm. The reading itself,
// without what the first load pays.
#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/fresh_process.h"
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

// Share of the file's pages in the page cache, 0 to 100; looking does not
// bring any in.
double ResidentPercent(const std::string& path) {
  const long size = FileBytes(path);
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0 || size == 0) {
    if (fd >= 0) close(fd);
    return 0;
  }
  void* map = mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (map == MAP_FAILED) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  std::vector<unsigned char> resident(size_t((size + page - 1) / page));
  long in = 0;
  if (mincore(map, size_t(size), resident.data()) == 0) {
    for (unsigned char r : resident) in += r & 1;
  }
  munmap(map, size_t(size));
  return 100.0 * double(in) / double(resident.size());
}

// Drops the file's pages from the page cache, or (cache) reads it all in.
bool SetCached(const std::string& path, bool cache) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bool ok = true;
  if (cache) {
    char buffer[1 << 16];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
      if (n < 0) ok = false;
      if (n < 0) break;
    }
  } else {
    // Written pages stay until they reach the disk.
    ok = fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
  }
  close(fd);
  return ok;
}

// The game's first load, in the child: its sequence in game creation, with
// the path made absolute. Figures: read ms, upload ms, textures.
const char* FirstLoad(fresh_process::Figures* figures) {
  using Clock = std::chrono::steady_clock;
  if (!OpenOffscreenWindow()) return "no offscreen GL window";
  const std::string path = GfxPath();
  const Clock::time_point start = Clock::now();
  if (!ReadGameGraphics(path.c_str())) return TheTileLoader->LastError();
  const Clock::time_point read = Clock::now();
  TheTileLoader->UploadAll();
  glFinish();
  const Clock::time_point uploaded = Clock::now();
  figures->Add(std::chrono::duration<double, std::milli>(read - start).count());
  figures->Add(std::chrono::duration<double, std::milli>(uploaded - read).count());
  figures->Add(double(TheTileLoader->textures.count));
  return nullptr;
}
constexpr char kFirstLoadTask[] = "first-gfx-load";
const fresh_process::Task kTasks[] = {{kFirstLoadTask, FirstLoad}};

void BM_FirstGfxLoad(benchmark::State& state) {
  const std::string path = GfxPath();
  const bool cached = state.range(0) != 0;
  double readMs = 0, uploadMs = 0, residentPct = 0, textures = 0;
  for (auto _ : state) {
    if (!SetCached(path, cached)) {
      state.SkipWithError("cannot read gfx.dat or drop it from the page cache");
      break;
    }
    residentPct += ResidentPercent(path);
    fresh_process::Figures child;
    if (!fresh_process::RunOrSkip(state, kFirstLoadTask, 3, &child)) break;
    readMs += child.value[0];
    uploadMs += child.value[1];
    textures = child.value[2];
    state.SetIterationTime((child.value[0] + child.value[1]) / 1000);
  }
  state.counters["read_ms"] = benchmark::Counter(readMs, benchmark::Counter::kAvgIterations);
  state.counters["upload_ms"] = benchmark::Counter(uploadMs, benchmark::Counter::kAvgIterations);
  state.counters["resident_pct"] = benchmark::Counter(residentPct, benchmark::Counter::kAvgIterations);
  state.counters["textures"] = textures;
}
BENCHMARK(BM_FirstGfxLoad)
    ->ArgName("cached")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Loads gfx.dat as game creation does, then (upload) hands it to GL; the
// first load, untimed, leaves the buffers every timed one refills.
void WarmReload(benchmark::State& state, bool upload) {
  const std::string path = GfxPath();
  TileLoader loader;
  RegisterAllSpriteSets(&loader);
  if (!loader.LoadDat(path.c_str())) {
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

void BM_WarmReloadGfxDat(benchmark::State& state) { WarmReload(state, false); }
BENCHMARK(BM_WarmReloadGfxDat)->Unit(benchmark::kMillisecond);

void BM_WarmReloadAndUploadGfx(benchmark::State& state) {
  if (!OpenOffscreenWindow()) {
    state.SkipWithError("no offscreen GL window");
    return;
  }
  WarmReload(state, true);
}
BENCHMARK(BM_WarmReloadAndUploadGfx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fresh_process::Main(argc, argv, kTasks); }
