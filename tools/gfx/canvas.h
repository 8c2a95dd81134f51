// Pixel canvas, colour ramps and the small toolbox every picture is drawn with.
// The game draws sprites with an alpha test and mostly without blending, so
// every pixel is either fully opaque or fully clear.
#pragma once

#include "engine/core/types.h"

#include <vector>

namespace gfx {

struct Rgba {
  u8 r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba kClear{0, 0, 0, 0};

// 0xRRGGBB, opaque.
Rgba Hex(u32 rgb);
Rgba Mix(Rgba a, Rgba b, float t);
// Multiplies the colour by f (above 1 brightens), keeping alpha.
Rgba Scale(Rgba c, float f);

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;

  Image() = default;
  Image(int width, int height);
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgba Get(int x, int y) const { return Inside(x, y) ? px[y * w + x] : kClear; }
  Rgba& At(int x, int y) { return px[y * w + x]; }
  void Set(int x, int y, Rgba c) {
    if (Inside(x, y)) px[y * w + x] = c;
  }
  bool Opaque(int x, int y) const { return Get(x, y).a != 0; }
  void Fill(Rgba c);
  void FillRect(int x, int y, int rw, int rh, Rgba c);
  void Line(float x0, float y0, float x1, float y1, Rgba c);
  // Copies the opaque pixels of src with its top-left at (dx, dy).
  void Blit(const Image& src, int dx, int dy);
  Image Crop(int x, int y, int cw, int ch) const;
};

// A run of colours from the darkest shade to the lightest.
struct Ramp {
  std::vector<Rgba> c;
  Ramp() = default;
  Ramp(std::initializer_list<u32> hexes);
};

// 4x4 ordered-dither threshold in (0, 1).
float Bayer(int x, int y);

// Fixed-seed generator: the output must not change from one run to the next.
class Rng {
 public:
  explicit Rng(u32 seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
  u32 Next();
  float Unit() { return (Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  int Int(int n) { return static_cast<int>(Next() % static_cast<u32>(n)); }

 private:
  u32 s_;
};

// Hash noise on an integer lattice, 0..1.
float Hash2(int x, int y, u32 seed);
// Smooth value noise; wraps with period px and py (in lattice cells) when > 0.
float ValueNoise(float x, float y, u32 seed, int px = 0, int py = 0);
// A few octaves of ValueNoise, 0..1. Periods double with each octave.
float Fbm(float x, float y, u32 seed, int octaves, int px = 0, int py = 0);

// Adds a one-pixel outline around the opaque pixels: each clear pixel next to
// an opaque one takes a darkened copy of that neighbour's colour.
void Outline(Image& img, float darkness = 0.35f, bool diagonals = false);
// Recolours every opaque pixel toward white for the hit-flash pictures,
// keeping a trace of the shading.
Image Flash(const Image& src, Rgba tint = Rgba{255, 255, 255, 255}, float amount = 0.7f);

}  // namespace gfx
