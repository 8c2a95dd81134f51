// Lettering for pictures: the game font's 5 x 7 glyphs and a 3 x 5 font for
// labels too small for it.
#pragma once

#include "tools/gfx/canvas.h"

namespace gfx {

// A pixel of the game font's glyph for byte c (33..126), x 0..4, y 0..7.
bool FontBit(unsigned char c, int x, int y);
// Game-font text with a six-pixel advance.
void FontText(Image& img, int x, int y, const char* text, Rgba colour);
// 3 x 5 capitals, digits and a little punctuation, four-pixel advance.
void TinyText(Image& img, int x, int y, const char* text, Rgba colour);
int TinyWidth(const char* text);

}  // namespace gfx
