// The one table of every frame in data/gfx.dat: for each sprite set, in the
// order the game registers them, runs of frames with their size, pivot and
// the function that draws them.
#pragma once

#include <vector>

#include "tools/gfx/canvas.h"

namespace gfx {

constexpr int kSetCount = 29;  // SpriteSetCount, checked where the names are read

// How the atlas pads a frame: sprites get a clear gutter, tiles repeat their
// edge pixels so that neighbouring tiles never show a seam.
enum class Edge { Clear, Extend };

using DrawFn = Image (*)(int frame);

// A pivot coordinate of kMid means half the frame's size.
constexpr float kMid = -1.0f;

struct FrameRow {
  int set;    // 0-based registration index
  int count;  // frames in this run
  int w, h;   // frame size in playfield pixels
  float pivotX, pivotY;
  Edge edge;
  DrawFn draw;  // called with the frame's index within its set
  const char* what;
  // Texels per playfield pixel: above 1 for a frame drawn much enlarged,
  // whose picture is then detail times the frame's size.
  int detail = 1;
};

const char* SetName(int set);
const std::vector<FrameRow>& FrameTable();

}  // namespace gfx
