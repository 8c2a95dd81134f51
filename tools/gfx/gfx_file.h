// data/gfx.dat: the texture pages followed by the frames of the 29 sets.
#pragma once

#include "tools/gfx/canvas.h"

#include <string>
#include <vector>

namespace gfx {

struct Frame {
  u32 texture = 0;
  i32 carriedA = 0, carriedB = 0;
  i32 height = 0, width = 0;
  f32 s0 = 0, t0 = 0, ds = 0, dt = 0;
  f32 pivotX = 0, pivotY = 0;
};

struct GfxData {
  std::vector<Image> textures;
  std::vector<std::vector<Frame>> sets;
  std::vector<std::vector<const char*>> what;  // per frame, for the listing
};

// Draws every frame of the table and packs them.
GfxData BuildGfx();
// Writes through a temporary file renamed into place; false on any error.
bool WriteGfx(const GfxData& data, const std::string& path);
// Reads a file written by WriteGfx back (for the preview's check).
bool ReadGfx(const std::string& path, GfxData& data);
void PrintList(const GfxData& data);

}  // namespace gfx
