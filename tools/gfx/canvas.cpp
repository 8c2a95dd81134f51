/*
 * Supplies the pixel work beneath the drawn pictures: colour arithmetic, filling, lines, copying
 * and cropping, plus repeatable noise and dither. Drawing goes through Set, which drops pixels
 * outside the picture, and Crop reads through Get, which returns clear there, so shapes may
 * overlap the border. Noise is layered: Fbm sums ValueNoise, which blends four Hash2 corner
 * values. Outline and Flash work on a picture that is already drawn.
 */
#include "tools/gfx/canvas.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Rgba Hex(u32 rgb) {
  return Rgba{static_cast<u8>(rgb >> 16), static_cast<u8>(rgb >> 8), static_cast<u8>(rgb), 255};
}

static u8 ClampByte(float v) {
  if (v <= 0.0f) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<u8>(v + 0.5f);
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return Rgba{ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
              ClampByte(a.b + (b.b - a.b) * t), ClampByte(a.a + (b.a - a.a) * t)};
}

Rgba Scale(Rgba c, float f) {
  return Rgba{ClampByte(c.r * f), ClampByte(c.g * f), ClampByte(c.b * f), c.a};
}

Image::Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}

void Image::Fill(Rgba c) { std::fill(px.begin(), px.end(), c); }

void Image::FillRect(int x, int y, int rw, int rh, Rgba c) {
  for (int j = y; j < y + rh; ++j)
    for (int i = x; i < x + rw; ++i) Set(i, j, c);
}

void Image::Line(float x0, float y0, float x1, float y1, Rgba c) {
  float dx = x1 - x0, dy = y1 - y0;
  // Steps along the longer axis, so no step exceeds one pixel and the line has no gaps. The + 1
  // keeps n above zero for a line of no length.
  int n = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy))) + 1;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n;
    Set(static_cast<int>(std::floor(x0 + dx * t)), static_cast<int>(std::floor(y0 + dy * t)), c);
  }
}

void Image::Blit(const Image& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      Rgba c = src.px[y * src.w + x];
      if (c.a) Set(x + dx, y + dy, c);
    }
}

Image Image::Crop(int x, int y, int cw, int ch) const {
  Image out(cw, ch);
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) out.At(i, j) = Get(x + i, y + j);
  return out;
}

Ramp::Ramp(std::initializer_list<u32> hexes) {
  for (u32 v : hexes) c.push_back(Hex(v));
}

float Bayer(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The & 3 also wraps negative coordinates correctly. Results run from 1/32 to 31/32.
  return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

u32 Rng::Next() {
  // xorshift32: small, fast and the same everywhere.
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

float Hash2(int x, int y, u32 seed) {
  // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way.
  u32 h = static_cast<u32>(x) * 374761393u + static_cast<u32>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / 16777215.0f;
}

static int Wrap(int v, int p) {
  if (p <= 0) return v;
  // The remainder keeps the sign of v: -1 with period 4 gives -1, which becomes 3.
  v %= p;
  return v < 0 ? v + p : v;
}

float ValueNoise(float x, float y, u32 seed, int px, int py) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // Smoothstep flattens the slope at lattice points, hiding the cell borders.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // The right neighbour is wrapped on its own: with px 4 and x 3.5 the corners are 3 and 0, so the
  // pattern tiles.
  int xa = Wrap(x0, px), xb = Wrap(x0 + 1, px), ya = Wrap(y0, py), yb = Wrap(y0 + 1, py);
  float a = Hash2(xa, ya, seed), b = Hash2(xb, ya, seed);
  float c = Hash2(xa, yb, seed), d = Hash2(xb, yb, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float x, float y, u32 seed, int octaves, int px, int py) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed. Coordinates and periods double together, which preserves
    // tiling. octaves must be at least 1, or norm stays zero.
    sum += amp * ValueNoise(x, y, seed + o * 101, px, py);
    norm += amp;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

void Outline(Image& img, float darkness, bool diagonals) {
  // Neighbours are read from a copy; otherwise fresh outline pixels would count as opaque and
  // spread.
  Image src = img;
  static const int d4[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  static const int d8[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      if (src.Opaque(x, y)) continue;
      bool found = false;
      Rgba n;
      for (auto& d : d4)
        if (!found && src.Opaque(x + d[0], y + d[1])) {
          n = src.Get(x + d[0], y + d[1]);
          found = true;
        }
      if (!found && diagonals)
        for (auto& d : d8)
          if (!found && src.Opaque(x + d[0], y + d[1])) {
            n = src.Get(x + d[0], y + d[1]);
            found = true;
          }
      if (found) {
        Rgba o = Scale(n, darkness);
        o.a = 255;
        img.At(x, y) = o;
      }
    }
}

Image Flash(const Image& src, Rgba tint, float amount) {
  Image out = src;
  for (Rgba& c : out.px)
    if (c.a) {
      Rgba t = Mix(c, tint, amount);
      t.a = 255;
      c = t;
    }
  return out;
}

}  // namespace gfx
