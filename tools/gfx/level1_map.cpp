// Level 1: open sea, a coast that comes and goes on either side, islands,
// villages and boats. The picture repeats from its top to its bottom, so
// every noise and every placed feature wraps vertically.
#include "tools/gfx/art.h"
#include "tools/gfx/terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {

namespace {

// Paints the whole level as one tall picture and cuts it into 16-pixel tiles. A height is computed
// for every pixel first; its sign chooses water or land colouring, and the stored heights then
// decide where trees and buildings may stand. Boats go on last, at fixed places. The picture is
// built on the first request and shared by all later ones, so asking for a single tile pays for
// the whole map once.
constexpr int kW = kMapColumns * 16;
constexpr int kH = kLevel1Rows * 16;
constexpr float kPi = 3.14159265f;

struct Island {
  float x, y, r;
};
const Island kIslands[] = {
    {210, 260, 30}, {96, 700, 18}, {250, 1010, 36}, {176, 1290, 15}, {268, 560, 12}, {140, 1440, 10},
};

// Takes the shorter way round the vertical wrap, so an island near one end of the map also raises
// land at the other.
float WrapDy(float dy) {
  if (dy > kH / 2) dy -= kH;
  if (dy < -kH / 2) dy += kH;
  return dy;
}

// Land height: positive on land, the depth below zero at sea.
float Height(int x, int y) {
  // One full turn over the map height; the sines below use whole multiples of it, so both coasts
  // meet themselves at the seam.
  float a = 2 * kPi * y / kH;
  float left = 38 + 52 * std::sin(a) + 26 * std::sin(2 * a + 1.0f) + 12 * std::sin(5 * a + 2.0f);
  // Width of land measured in from the right edge; where it is negative the coast lies off the
  // map.
  float right = -40 + 62 * std::sin(a + 2.6f) + 22 * std::sin(3 * a + 0.4f);
  float n = (Fbm(x / 32.0f, y / 32.0f, 5, 3, 0, kH / 32) - 0.5f) * 1.6f;
  float h = std::max((left - x) / 14.0f, (x - (kW - right)) / 14.0f);
  for (const Island& is : kIslands) {
    float dx = x - is.x, dy = WrapDy(y - is.y);
    // An island peaks at 2.2 and reaches 0 at its radius: with r 30, a point 15 pixels out gets
    // 1.1 before noise. Taking the maximum merges it with the coast.
    h = std::max(h, (1 - std::sqrt(dx * dx + dy * dy) / is.r) * 2.2f);
  }
  return h + n;
}

Rgba Water(int x, int y, float h) {
  // Wave crests on a 64-pixel repeat so that open-sea tiles repeat too.
  int px = x & 63, py = y & 63;
  int cx = px / 16, cy = py / 16;
  int ox = static_cast<int>(Hash2(cx, cy, 11) * 8), oy = static_cast<int>(Hash2(cx, cy, 12) * 10);
  int lx = (px & 15) - ox, ly = (py & 15) - oy;
  // With hashes below 1, the offset is at most 7 and the length at most 6, so crest and shadow end
  // by pixel 13 of their 16-pixel cell and are not cut off.
  int len = 3 + static_cast<int>(Hash2(cx, cy, 13) * 4);
  bool crest = ly == 0 && lx >= 0 && lx < len;
  bool under = ly == 1 && lx >= 1 && lx < len + 1;
  bool glint = Hash2(px, py, 14) > 0.995f;
  Rgba deep = Hex(0x183870), mid = Hex(0x1e5090), shallow = Hex(0x2a7cae), shoal = Hex(0x46a8bc);
  Rgba c;
  if (h < -1.7f) c = deep;
  else if (h < -0.9f) c = (h < -1.3f && Bayer(x, y) < (-0.9f - h) / 0.8f) ? deep : mid;
  else if (h < -0.35f) c = (h < -0.6f && Bayer(x, y) < (-0.35f - h) / 0.55f) ? mid : shallow;
  else c = (h < -0.2f && Bayer(x, y) < 0.5f) ? shallow : shoal;
  if (crest) c = Scale(c, 1.55f);
  else if (under) c = Scale(c, 0.82f);
  if (glint && h < -0.9f) c = Hex(0xc0e0ff);
  if (h > -0.1f) c = (Bayer(x, y) < 0.6f || h > -0.05f) ? Hex(0xe8f8f8) : c;  // surf
  return c;
}

Rgba Land(int x, int y, float h) {
  if (h < 0.12f) return Mix(Hex(0xb49a62), Hex(0xc4aa70), Hash2(x, y, 21));
  if (h < 0.5f) return Mix(Hex(0xdcc690), Hex(0xe8d6a4), Hash2(x, y, 22) * 0.8f);
  float g = Fbm(x / 24.0f, y / 24.0f, 31, 3, 0, kH / 24) + (Hash2(x, y, 23) - 0.5f) * 0.2f;
  // Sand thins out into grass: the threshold falls from 0.75 at h = 0.5 to 0 at 0.75.
  if (h < 0.75f && Bayer(x, y) < (0.75f - h) * 3) return Hex(0xc8b47c);
  Rgba c = g < 0.42f ? Hex(0x3c7428) : g < 0.55f ? Hex(0x4c8830) : Hex(0x5e9c3a);
  float rock = Fbm(x / 20.0f, y / 20.0f, 41, 2, 0, kH / 20);
  if (rock > 0.7f && h > 1.0f) c = rock > 0.76f ? Hex(0x9a948a) : Hex(0x7a746c);
  return c;
}

struct Boat {
  float x, y;
  bool big;
};
const Boat kBoats[] = {{150, 120, true}, {60, 520, false}, {230, 820, false}, {150, 1160, true}, {40, 1400, false}};

void DrawBoat(Image& img, const Boat& b) {
  int len = b.big ? 22 : 12, wid = b.big ? 7 : 4;
  int x0 = static_cast<int>(b.x) - wid / 2, y0 = static_cast<int>(b.y) - len / 2;
  // Wake trailing behind (the boat heads up the screen).
  for (int k = 0; k < len * 2; ++k) {
    int spread = k / 4 + 1;
    int yy = y0 + len + k;
    // The gaps depend on k alone, so every copy of a boat has the same wake across the seam.
    if (Hash2(k, 0, 5) > 0.25f) {
      img.Set(x0 + wid / 2 - spread, yy, Hex(0xb8d8f0));
      img.Set(x0 + wid / 2 + spread, yy, Hex(0xb8d8f0));
    }
  }
  ShadeRect(img, x0 + 2, y0 + 2, wid, len, 0.7f);
  for (int j = 0; j < len; ++j)
    for (int i = 0; i < wid; ++i) {
      // Narrows the bow: a 7-wide hull has one pixel in row 0, five in row 4 and full width from
      // row 7.
      float taper = j < wid ? (wid - j) * 0.5f : 0;
      if (i + 0.5f < taper || wid - i - 0.5f < taper) continue;
      Rgba c = i == 0 ? Hex(0xf8f8f8) : i == wid - 1 ? Hex(0x9aa0a8) : Hex(0xdcdce0);
      if (b.big && j > len / 3 && j < len * 2 / 3 && i > 0 && i < wid - 1) c = j % 3 ? Hex(0x8c3a2a) : Hex(0x6a2a20);
      if (!b.big && j == len / 2) c = Hex(0x704830);
      img.Set(x0 + i, y0 + j, c);
    }
}

Image BuildLevel1() {
  Image img(kW, kH);
  std::vector<float> height(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float h = Height(x, y);
      height[static_cast<size_t>(y) * kW + x] = h;
      img.At(x, y) = h < 0 ? Water(x, y, h) : Land(x, y, h);
    }
  auto H = [&](int x, int y) {
    // Wraps rows, negative ones included; columns off the map count as deep sea, which keeps
    // villages off the side edges.
    y = ((y % kH) + kH) % kH;
    return x < 0 || x >= kW ? -9.0f : height[static_cast<size_t>(y) * kW + x];
  };
  // Features are drawn three times, a map height apart, so that those that
  // cross the seam show on both sides of it.
  for (int copy = -1; copy <= 1; ++copy) {
    int off = copy * kH;
    // Seeded afresh for each copy so that all three place identical trees; one generator shared
    // across copies would break the seam. Copies reach outside the picture, so the drawing calls
    // must clip.
    Rng rng(1234);
    // Woods on the higher ground.
    for (int gy = 0; gy < kH; gy += 5)
      for (int gx = 0; gx < kW; gx += 5) {
        float jx = gx + rng.Range(0, 5), jy = gy + rng.Range(0, 5);
        float r = rng.Range(2.5f, 4.5f);
        float tint = rng.Range(-0.15f, 0.15f);
        float wood = Fbm(jx / 40.0f, jy / 40.0f, 51, 2, 0, kH / 40);
        // Looked up without the copy's offset, so each copy makes the same choice.
        float h = H(static_cast<int>(jx), static_cast<int>(jy));
        if (h > 1.1f && wood > 0.5f) Tree(img, jx, jy + off, r, tint);
        else if (h > 0.9f && Hash2(gx, gy, 52) > 0.97f) Tree(img, jx, jy + off, r, tint);
      }
    // Villages near the shore: clusters of red and grey roofs.
    Rng vr(777);
    for (int v = 0; v < 26; ++v) {
      int x = vr.Int(kW - 20), y = vr.Int(kH);
      int w = 8 + vr.Int(8), hgt = 6 + vr.Int(6);
      bool land = true;
      // Samples every 4 pixels from 2 before the corner to 18 across and 14 down, which covers the
      // largest building, 15 by 11, with a margin.
      for (int k = -2; k < 20 && land; k += 4)
        for (int m = -2; m < 16 && land; m += 4)
          if (H(x + k, y + m) < 0.9f) land = false;
      // A rejected site draws no roof colour, so changing the terrain or this limit also shifts
      // the later villages.
      if (!land) continue;
      static const u32 roofs[4] = {0xb44a30, 0xc86a3a, 0x8c8c94, 0xa84038};
      Building(img, x, y + off, w, hgt, Hex(roofs[vr.Int(4)]), true);
    }
    for (const Boat& b : kBoats) DrawBoat(img, Boat{b.x, b.y + off, b.big});
  }
  return img;
}

}  // namespace

const Image& Level1Map() {
  static const Image img = BuildLevel1();
  return img;
}

// Tiles are numbered row by row from the top left: index 2 * kMapColumns + 3 is cut at x 48, y 32.
Image Level1Tile(int i) { return Level1Map().Crop(16 * (i % kMapColumns), 16 * (i / kMapColumns), 16, 16); }

}  // namespace gfx
