/*
 * Turns strings into per-pixel coverage masks and paints them on a Canvas with gradient, bevel,
 * outline and shadow. Each character picks a grid of ink and paper cells, InsideGlyph tells
 * whether a point in cell units lies on ink, and TextMask counts such points for every pixel.
 * DrawText builds one mask and derives the shadow, the outline and the lit face from it, painting
 * them in that order. TextWidth sizes the mask that TextMask fills, so the two must advance from
 * letter to letter by the same rule.
 */
#include "tools/banners/font.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace banners {

namespace {

using Glyph = std::vector<const char*>;  // rows of '#' (ink) and '.' (paper)

// 5 x 7 text face (punctuation narrower).
const std::map<char, Glyph>& TextGlyphs() {
  // Every glyph needs seven rows of equal length, but letters may differ in width: 'I' takes three
  // cells and '!' one. 'x' is the one lower-case letter, so other lower-case text comes out as
  // blanks.
  static const std::map<char, Glyph> kGlyphs = {
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
      {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
      {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
      {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
      {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
      {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
      {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
      {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
      {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
      {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
      {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
      {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
      {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
      {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
      {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
      {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
      {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
      {'-', {"....", "....", "....", "####", "....", "....", "...."}},
      {'.', {"..", "..", "..", "..", "..", "##", "##"}},
      {',', {"..", "..", "..", "..", "..", ".#", "#."}},
      {':', {"..", "##", "##", "..", "##", "##", ".."}},
      {'!', {"#", "#", "#", "#", "#", ".", "#"}},
      {'\'', {"#", "#", ".", ".", ".", ".", "."}},
      {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
      {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
      {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
      {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
      {' ', {"...", "...", "...", "...", "...", "...", "..."}},
  };
  return kGlyphs;
}

// Bold 8 x 10 title face: strokes two cells thick.
const std::map<char, Glyph>& TitleGlyphs() {
  // Every glyph needs ten rows here. A letter without an entry leaves a gap four cells wide, so a
  // new title may need new glyphs first.
  static const std::map<char, Glyph> kGlyphs = {
      {'O', {".######.", "########", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
             "########", ".######."}},
      {'M', {"##....##", "###..###", "########", "########", "##.##.##", "##....##", "##....##", "##....##",
             "##....##", "##....##"}},
      {'B', {"#######.", "########", "##....##", "##....##", "#######.", "#######.", "##....##", "##....##",
             "########", "#######."}},
      {'R', {"#######.", "########", "##....##", "##....##", "########", "#######.", "##..##..", "##...##.",
             "##....##", "##....##"}},
      {'I', {"######", "######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "######",
             "######"}},
      {'N', {"##....##", "###...##", "####..##", "#####.##", "##.#####", "##..####", "##...###", "##....##",
             "##....##", "##....##"}},
      {' ', {"....", "....", "....", "....", "....", "....", "....", "....", "....", "...."}},
  };
  return kGlyphs;
}

// Characters without a glyph fall back to the space, whose entry must therefore stay in both
// tables, since the result is dereferenced unchecked. The returned reference stays good because
// the tables are static.
const Glyph& GlyphFor(char c, Face face) {
  const auto& glyphs = face == Face::kTitle ? TitleGlyphs() : TextGlyphs();
  auto found = glyphs.find(c);
  if (found == glyphs.end()) found = glyphs.find(' ');
  return found->second;
}

// Must match the row count in the tables: TextMask samples just this many rows, so a taller glyph
// would lose its bottom.
int GlyphRows(Face face) { return face == Face::kTitle ? 10 : 7; }

// Anything outside the grid counts as paper, which lets the corner test ask about neighbours of
// edge cells without checks of its own.
bool Ink(const Glyph& g, int col, int row) {
  if (row < 0 || row >= int(g.size()) || col < 0) return false;
  const char* line = g[size_t(row)];
  // Walks up to the column so that the string's end is met before anything past it is read.
  for (int i = 0; i <= col; ++i) {
    if (!line[i]) return false;
  }
  return line[col] == '#';
}

// Measures the first row alone, which stands for the whole glyph.
int GlyphCols(const Glyph& g) { return int(std::string(g[0]).size()); }

// Inside test in cell units; with chamfer, outer corners lose a triangle.
bool InsideGlyph(const Glyph& g, float u, float v, bool chamfer) {
  // Floor, not a cast: the shifted bold sample can have a negative u, and -0.2 would be cut to
  // column 0 and count as ink there, while floor gives -1.
  const int col = int(std::floor(u)), row = int(std::floor(v));
  if (!Ink(g, col, row)) return false;
  if (!chamfer) return true;
  const float fu = u - col, fv = v - row;
  const float cut = 0.5f;
  // A corner is cut only where both cells beside it are paper, so straight strokes stay joined.
  // Diagonal neighbours are not looked at. At the upper left, a point at (0.125, 0.125) in its
  // cell sums to 0.25, below 0.5, and is dropped; (0.375, 0.375) stays.
  const bool up = Ink(g, col, row - 1), down = Ink(g, col, row + 1);
  const bool left = Ink(g, col - 1, row), right = Ink(g, col + 1, row);
  if (!up && !left && fu + fv < cut) return false;
  if (!up && !right && (1 - fu) + fv < cut) return false;
  if (!down && !left && fu + (1 - fv) < cut) return false;
  if (!down && !right && (1 - fu) + (1 - fv) < cut) return false;
  return true;
}

// t runs from 0 at the top row to 1 at the bottom. At 0.25 the colour is halfway from top to
// middle; at 0.5 it switches to lowerMiddle, and a colour there that differs from middle makes a
// hard horizon.
Color Gradient(const TextStyle& s, float t) {
  if (t < 0.5f) return Mix(s.top, s.middle, t * 2.0f);
  return Mix(s.lowerMiddle.a > 0 ? s.lowerMiddle : s.middle, s.bottom, (t - 0.5f) * 2.0f);
}

}  // namespace

// Spacing counts between letters and not after the last, and bold is added once because inner
// strokes thicken into the gap. "AI" in the text face at scale 2, spacing 1, bold 1 is (5 + 1 + 3)
// * 2 + 1 = 19 pixels.
int TextWidth(const std::string& text, const TextStyle& style) {
  int cells = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    cells += GlyphCols(GlyphFor(text[i], style.face));
    if (i + 1 < text.size()) cells += style.spacing;
  }
  return cells * style.scale + (text.empty() ? 0 : style.bold);
}

int TextHeight(const TextStyle& style) { return GlyphRows(style.face) * style.scale; }

Mask TextMask(const std::string& text, const TextStyle& style) {
  Mask m;
  m.width = TextWidth(text, style);
  m.height = TextHeight(style);
  m.coverage.assign(size_t(m.width * m.height), 0.0f);
  const float s = float(style.scale);
  int x = 0;
  for (char c : text) {
    const Glyph& g = GlyphFor(c, style.face);
    const int w = GlyphCols(g) * style.scale;
    for (int py = 0; py < m.height; ++py) {
      // Runs bold pixels past the glyph, where the thickened right edge of its last column ends.
      for (int px = 0; px < w + style.bold; ++px) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at the centres of a 4 x 4 grid in the pixel, then are divided by the
            // scale to give cells: pixel 4 at scale 3 has its first sample at 4.125 / 3 = 1.375,
            // in column 1.
            const float u = (px + (sx + 0.5f) / 4) / s, v = (py + (sy + 0.5f) / 4) / s;
            // The second test looks bold pixels to the left, which thickens strokes to the right.
            // A sample counts once even if both tests hit, so coverage stays within 1.
            if (InsideGlyph(g, u, v, style.chamfer) || InsideGlyph(g, u - style.bold / s, v, style.chamfer)) ++hits;
          }
        }
        float& cover = m.coverage[size_t(py * m.width + x + px)];
        // Takes the maximum because a bold edge can reach into the next letter's pixels when bold
        // exceeds the spacing; plain assignment would let the later letter erase it.
        cover = std::max(cover, hits / 16.0f);
      }
    }
    x += w + style.spacing * style.scale;
  }
  return m;
}

void DrawText(Canvas& canvas, const std::string& text, int x, int y, const TextStyle& style) {
  const Mask m = TextMask(text, style);
  const int pad = style.outlineWidth + style.shadowOffset + 1;
  const bool outlined = style.outline.a > 0;
  // The outline is the letters grown by the outline width, shadow the outline moved.
  Mask grown = m;
  // Without an outline, grown stays a plain copy of the mask, so the shadow takes the shape of the
  // bare letters.
  if (outlined) {
    const int r = style.outlineWidth;
    grown.width = m.width + 2 * pad;
    grown.height = m.height + 2 * pad;
    grown.coverage.assign(size_t(grown.width * grown.height), 0.0f);
    for (int gy = 0; gy < grown.height; ++gy) {
      for (int gx = 0; gx < grown.width; ++gx) {
        float best = 0.0f;
        for (int dy = -r; dy <= r; ++dy) {
          for (int dx = -r; dx <= r; ++dx) {
            // Adding r to the squared radius rounds out the disc: at r = 1 the limit is 2 and the
            // diagonals stay in, at r = 2 it is 6, which keeps (2, 1) and drops (2, 2).
            if (dx * dx + dy * dy > r * r + r) continue;
            best = std::max(best, m.At(gx - pad + dx, gy - pad + dy));
          }
        }
        grown.coverage[size_t(gy * grown.width + gx)] = best;
      }
    }
  }
  // The grown mask starts pad pixels up and left of the text, but only when it was given that
  // margin.
  const int gx0 = outlined ? pad : 0;
  if (style.shadow.a > 0) {
    const int o = style.shadowOffset;
    for (int gy = 0; gy < grown.height; ++gy) {
      for (int gx = 0; gx < grown.width; ++gx) {
        canvas.Blend(x - gx0 + gx + o, y - gx0 + gy + o, style.shadow, grown.At(gx, gy));
      }
    }
  }
  if (outlined) {
    for (int gy = 0; gy < grown.height; ++gy) {
      for (int gx = 0; gx < grown.width; ++gx) canvas.Blend(x - pad + gx, y - pad + gy, style.outline, grown.At(gx, gy));
    }
  }
  // The bevel looks a third of a cell away, at least one pixel: 1 at scale 3, 2 at scale 6.
  const int d = std::max(1, style.scale / 3);
  for (int py = 0; py < m.height; ++py) {
    const Color base = Gradient(style, m.height > 1 ? float(py) / float(m.height - 1) : 0.0f);
    for (int px = 0; px < m.width; ++px) {
      const float cover = m.At(px, py);
      if (cover <= 0.0f) continue;
      Color c = base;
      if (style.bevel) {
        // On an upper-left edge the far sample is ink and the near one paper, so b is 1 and the
        // colour goes 55% to white; a lower-right edge gives -1 and darkens. Inside a stroke the
        // two cancel.
        const float b = m.At(px + d, py + d) - m.At(px - d, py - d);
        if (b > 0) c = Mix(c, Color{1, 1, 1, 1}, 0.55f * b);
        if (b < 0) c = Mix(c, Color{0, 0, 0, 1}, 0.45f * -b);
      }
      canvas.Blend(x + px, y + py, c, cover);
    }
  }
}

// Outline and shadow are left out of the width, so they do not shift the letters off centre.
void DrawTextCentred(Canvas& canvas, const std::string& text, int centreX, int y, const TextStyle& style) {
  DrawText(canvas, text, centreX - TextWidth(text, style) / 2, y, style);
}

}  // namespace banners
