#pragma once
// Two hand-made bitmap faces: a 5 x 7 text face and a bold 8 x 10 title face
// (only the letters the titles use), drawn scaled with shading and outlines.
#include <string>
#include <vector>

#include "tools/banners/canvas.h"

namespace banners {

enum class Face { kText, kTitle };

// Coverage mask of a text line, one float per pixel.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> coverage;
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : coverage[size_t(y * width + x)];
  }
};

struct TextStyle {
  Face face = Face::kText;
  int scale = 1;           // pixels per glyph cell
  int spacing = 1;         // empty cells between letters
  // Fill down the letters: top to middle over the upper half, then from
  // lowerMiddle (the middle unless set) to bottom, for a chrome horizon.
  Color top, middle, bottom;
  Color lowerMiddle{0, 0, 0, 0};
  Color outline{0, 0, 0, 0};  // drawn one pixel around when its alpha > 0
  int outlineWidth = 1;
  Color shadow{0, 0, 0, 0};   // offset copy below right when its alpha > 0
  int shadowOffset = 2;
  bool bevel = false;      // light upper edges, dark lower edges
  bool chamfer = false;    // cut the outer corners of every cell diagonally
  int bold = 0;            // pixels every stroke is thickened to the right
};

// Size in pixels of text in a style (without outline or shadow).
int TextWidth(const std::string& text, const TextStyle& style);
int TextHeight(const TextStyle& style);

Mask TextMask(const std::string& text, const TextStyle& style);

// Draws text with its top-left corner at (x, y).
void DrawText(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style);
// Draws text centred on x.
void DrawTextCentred(Canvas& canvas, const std::string& text, int centreX, int y, const TextStyle& style);

}  // namespace banners
