// make_music <out.mod>: writes the game's title tune as a ProTracker module.
#include <cstdio>
#include <string>

#include "tools/common/atomic_file.h"
#include "tools/music/instruments.h"
#include "tools/music/mod_module.h"
#include "tools/music/tune.h"

// Exits with 2 for wrong usage and 1 when a step fails. The samples are already in the module when
// CompileTune receives it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_music <out.mod>\n");
    return 2;
  }
  music::Module module;
  module.samples = music::MakeInstruments();
  std::string error;
  if (!music::CompileTune(music::TitleTune(), &module, &error)) {
    std::fprintf(stderr, "make_music: %s\n", error.c_str());
    return 1;
  }
  const std::vector<u8> bytes = music::EncodeModule(module, &error);
  // Empty is EncodeModule's failure signal; a successful result has at least its headers.
  if (bytes.empty()) {
    std::fprintf(stderr, "make_music: %s\n", error.c_str());
    return 1;
  }
  // The output path is first touched here, so a tune that fails to compile or encode never reaches
  // it.
  if (!tools::WriteFileAtomically(argv[1], bytes, &error)) {
    std::fprintf(stderr, "make_music: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_music: %s, %zu bytes, %zu positions\n", argv[1], bytes.size(), module.order.size());
  return 0;
}
