// Any bytes as data/options.dat: the settings that come out are either the
// ones held before or a record that passed its check, every field in its
// range; and what the game writes back reads back the same.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/options.h"
#include "engine/window/video.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The reader works on data/options.dat of the current folder: a folder of
// our own, entered only while an input runs, since libFuzzer keeps its
// corpus by relative paths. The reader's log lines go nowhere.
class ScratchFolder {
 public:
  ScratchFolder() {
    Require(getcwd(home_, sizeof home_) != nullptr);
    Require(mkdtemp(path_) != nullptr);
    Require(chdir(path_) == 0 && mkdir("data", 0700) == 0 && chdir(home_) == 0);
    Require(std::freopen("/dev/null", "w", stdout) != nullptr);
    std::atexit(Remove);
  }
  void Enter() { Require(chdir(path_) == 0); }
  void Leave() { Require(chdir(home_) == 0); }

 private:
  static void Remove();

  char home_[4096];
  char path_[40] = "/tmp/ombrin_options_fuzz_XXXXXX";
};

ScratchFolder* Folder = nullptr;

void ScratchFolder::Remove() {
  const std::string dir = Folder->path_;
  std::remove((dir + "/data/options.dat").c_str());
  rmdir((dir + "/data").c_str());
  rmdir(dir.c_str());
}

void WriteFile(const void* data, size_t size) {
  std::FILE* f = std::fopen("data/options.dat", "wb");
  Require(f != nullptr);
  Require(size == 0 || std::fwrite(data, 1, size, f) == size);
  Require(std::fclose(f) == 0);
}

bool InRange(const OptionsRecord& o) {
  return o.vsync <= 1 && o.fullscreen <= 1 && o.windowScale >= 1 && o.windowScale <= kMaxWindowScale &&
         o.displayFps >= 0 && o.displayFps <= 1 && o.difficulty >= 0 && o.difficulty <= 1 && o.music >= 0 &&
         o.music <= 1 && o.soundEffects >= 0 && o.soundEffects <= 1;
}

bool Same(const OptionsRecord& a, const OptionsRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Settings read back from the file, starting from `before`.
OptionsRecord ReadFrom(const OptionsRecord& before) {
  Options = before;
  ReadWriteOptions("rb");
  return Options;
}

void Check(const uint8_t* data, size_t size) {
  WriteFile(data, size);
  // Settings the file cannot be mistaken for: every field off its default.
  OptionsRecord before = {0, 1, {0, 0}, 5, 1, 1, 0, 0, 4, 0};
  before.check = OptionsHash(&before, 4);
  const OptionsRecord read = ReadFrom(before);
  Require(InRange(read));
  if (Same(read, before)) return;
  // Taken: the check held for what the reader saw.
  Require(read.checkedBytes == 4);

  // Written back windowed at its own scale, the record reads back whole.
  IsFullscreen = read.fullscreen;
  ScreenWidth = f32(320 * read.windowScale);
  ScreenHeight = f32(240 * read.windowScale);
  Options = read;
  ReadWriteOptions("wb");
  const OptionsRecord written = Options;
  Require(InRange(written));
  const OptionsRecord again = ReadFrom(DefaultOptions);
  Require(Same(again, written));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Folder == nullptr) Folder = new ScratchFolder();
  Folder->Enter();
  Check(data, size);
  Folder->Leave();
  return 0;
}
