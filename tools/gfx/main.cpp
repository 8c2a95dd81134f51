// make_gfx: draws every picture of the game and writes data/gfx.dat.
//   make_gfx <output path>     the data file
//   make_gfx --list            every set and frame with its size and pivot
//   make_gfx --preview <dir>   the file plus pictures of it to look at
#include "tools/gfx/gfx_file.h"
#include "tools/gfx/preview.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    gfx::PrintList(gfx::BuildGfx());
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "--preview") == 0) return gfx::WritePreview(argv[2]);
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: make_gfx <output path> | --list | --preview <dir>\n");
    return 2;
  }
  if (!gfx::WriteGfx(gfx::BuildGfx(), argv[1])) {
    std::fprintf(stderr, "make_gfx: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
