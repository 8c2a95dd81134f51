/*
 * Builds a sprite as a height map with a material, a tone and an unlit colour for each pixel, then
 * lights it into an image. The solids store through Put, which replaces whatever the pixel held.
 * Tones and glows are laid over that, so they have to come after the solid they belong to. Render
 * changes none of this state, so one relief can be drawn with several palettes or looks.
 */
#include "tools/gfx/painter.h"

#include <algorithm>
#include <cmath>

namespace gfx {

Relief::Relief(int width, int height)
    : w_(width),
      h_(height),
      height_(static_cast<size_t>(width) * height, -1.0f),
      mat_(static_cast<size_t>(width) * height, 0),
      tone_(static_cast<size_t>(width) * height, 0.0f),
      glow_(static_cast<size_t>(width) * height, kClear) {}

// Clamps the height at 0, because a negative height marks an empty pixel. Tone and glow are reset
// so that marks made on a covered solid don't show through the new one.
void Relief::Put(int x, int y, float height, int mat) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  size_t i = static_cast<size_t>(y) * w_ + x;
  height_[i] = std::max(height, 0.0f);
  mat_[i] = mat;
  tone_[i] = 0;
  glow_[i] = kClear;
}

bool Relief::Has(int x, int y) const {
  return x >= 0 && y >= 0 && x < w_ && y < h_ && height_[static_cast<size_t>(y) * w_ + x] >= 0;
}

float Relief::Height(int x, int y) const { return height_[static_cast<size_t>(y) * w_ + x]; }

void Relief::Ellipsoid(float cx, float cy, float rx, float ry, float base, float dome, int mat) {
  // The bounds go one pixel further out because the casts truncate toward zero; the distance test
  // below decides.
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float d = dx * dx + dy * dy;
      if (d <= 1.0f) Put(x, y, base + dome * std::sqrt(1.0f - d), mat);
    }
}

// The bevel is both the width and the height of the slope. With base 1 and bevel 2, a pixel centre
// 0.5 in from the edge gets t = 0.25 and height 1.5, and from 2 pixels inward the top stays at 3.
void Relief::Box(float x0, float y0, float x1, float y1, float base, float bevel, int mat) {
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      if (px < x0 || px > x1 || py < y0 || py > y1) continue;
      float e = std::min(std::min(px - x0, x1 - px), std::min(py - y0, y1 - py));
      float t = bevel > 0 ? std::min(1.0f, e / bevel) : 1.0f;
      Put(x, y, base + bevel * t, mat);
    }
}

// Even-odd test: an edge crossed on the way toward larger x flips the result, so winding doesn't
// matter. The y comparison lets through only edges that span y, which also rules out a zero
// divisor for horizontal ones. An empty list gives false.
bool InsidePoly(const std::vector<Pt>& pts, float x, float y) {
  bool in = false;
  size_t n = pts.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Pt& a = pts[i];
    const Pt& b = pts[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

float EdgeDistance(const std::vector<Pt>& pts, float x, float y) {
  float best = 1e9f;
  size_t n = pts.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    float ax = pts[j].x, ay = pts[j].y, bx = pts[i].x, by = pts[i].y;
    float vx = bx - ax, vy = by - ay;
    float len2 = vx * vx + vy * vy;
    // The clamp keeps the nearest point on the segment itself. Repeated points give length 0 and t
    // = 0, so the distance is to that point.
    float t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    float dx = ax + vx * t - x, dy = ay + vy * t - y;
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
  }
  return best;
}

void Relief::Poly(const std::vector<Pt>& pts, float base, float bevel, int mat) {
  float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
  for (const Pt& p : pts) {
    minx = std::min(minx, p.x);
    maxx = std::max(maxx, p.x);
    miny = std::min(miny, p.y);
    maxy = std::max(maxy, p.y);
  }
  for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y)
    for (int x = static_cast<int>(std::floor(minx)); x <= static_cast<int>(std::ceil(maxx)); ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      if (!InsidePoly(pts, px, py)) continue;
      float t = bevel > 0 ? std::min(1.0f, EdgeDistance(pts, px, py) / bevel) : 1.0f;
      Put(x, y, base + bevel * t, mat);
    }
}

void Relief::PolyMirrored(const std::vector<Pt>& pts, float base, float bevel, int mat) {
  Poly(pts, base, bevel, mat);
  std::vector<Pt> m;
  // Mirrors about w_ / 2: in a relief 32 wide, x = 10 becomes 22. The mirrored copy is painted
  // second and wins where both overlap.
  for (const Pt& p : pts) m.push_back(Pt{w_ - p.x, p.y});
  Poly(m, base, bevel, mat);
}

// The mask holds w_ * h_ entries row by row. Pixels beyond the relief count as empty, so the
// border is bevelled too.
void Relief::Mask(const std::vector<u8>& mask, float base, float bevel, int mat) {
  int reach = static_cast<int>(std::ceil(bevel)) + 1;
  auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w_ && y < h_ && mask[static_cast<size_t>(y) * w_ + x]; };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!solid(x, y)) continue;
      // Starts above the bevel, so pixels with no gap within reach get the full height. Distances
      // run between pixel centres; taking off 0.5 moves the end to the gap's near edge, so a
      // direct neighbour of a gap has e = 0.5, as in Box.
      float e = static_cast<float>(reach);
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
          if (!solid(x + dx, y + dy)) e = std::min(e, std::sqrt(static_cast<float>(dx * dx + dy * dy)) - 0.5f);
      float t = bevel > 0 ? std::clamp(e / bevel, 0.0f, 1.0f) : 1.0f;
      Put(x, y, base + bevel * t, mat);
    }
}

void Relief::Rod(float ax, float ay, float bx, float by, float r, float base, float dome, int mat) {
  float vx = bx - ax, vy = by - ay;
  float len2 = vx * vx + vy * vy;
  int x0 = static_cast<int>(std::floor(std::min(ax, bx) - r)), x1 = static_cast<int>(std::ceil(std::max(ax, bx) + r));
  int y0 = static_cast<int>(std::floor(std::min(ay, by) - r)), y1 = static_cast<int>(std::ceil(std::max(ay, by) + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Nearest point of the axis from a to b. The clamp gives the rod round ends, and equal end
      // points give a plain dome of radius r.
      float t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
      float dx = ax + vx * t - px, dy = ay + vy * t - py;
      float d2 = (dx * dx + dy * dy) / (r * r);
      if (d2 <= 1.0f) Put(x, y, base + dome * std::sqrt(1.0f - d2), mat);
    }
}

void Relief::ToneLine(float x0, float y0, float x1, float y1, float tone) {
  float dx = x1 - x0, dy = y1 - y0;
  int n = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy))) + 1;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n;
    ToneDot(static_cast<int>(std::floor(x0 + dx * t)), static_cast<int>(std::floor(y0 + dy * t)), tone);
  }
}

void Relief::ToneRect(float x0, float y0, float x1, float y1, float tone) {
  for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
    for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) ToneDot(x, y, tone);
}

void Relief::ToneDot(int x, int y, float tone) {
  if (Has(x, y)) tone_[static_cast<size_t>(y) * w_ + x] += tone;
}

void Relief::Glow(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  size_t i = static_cast<size_t>(y) * w_ + x;
  // A glow may sit outside the solids, so an empty pixel becomes solid at height 0; otherwise
  // Render would skip it. The colour needs a non-zero alpha, since Render takes alpha 0 for no
  // glow.
  if (height_[i] < 0) height_[i] = 0;
  glow_[i] = c;
}

void Relief::GlowCircle(float cx, float cy, float r, Rgba c) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) Glow(x, y, c);
    }
}

void Relief::Erase(float cx, float cy, float r) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r && x >= 0 && y >= 0 && x < w_ && y < h_) {
        size_t i = static_cast<size_t>(y) * w_ + x;
        height_[i] = -1;
        glow_[i] = kClear;
      }
    }
}

Image Relief::Render(const std::vector<Ramp>& palette, const Look& look) const {
  // Light from the upper left, somewhat above the picture.
  const float lx = -0.55f, ly = -0.7f, lz = 0.85f;
  const float ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  // Cosine for a surface facing the viewer, about 0.69. Subtracting it below puts level ground at
  // brightness 0.55 before its tone is added.
  const float flat = lz / ll;
  Image img(w_, h_);
  auto hAt = [&](int x, int y, float self) {
    // Outside the solid the surface drops away, which rounds every rim.
    return Has(x, y) ? Height(x, y) : self - 1.5f;
  };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!Has(x, y)) continue;
      size_t i = static_cast<size_t>(y) * w_ + x;
      if (glow_[i].a) {
        img.At(x, y) = glow_[i];
        continue;
      }
      float hs = height_[i];
      // Slopes come from the neighbours on both sides. On a flat top's left rim at relief 1, gx is
      // 0.75, which lifts b from 0.55 to about 0.69: in a six-colour ramp index 4 instead of 3.
      // The right rim falls to about 0.10, index 0.
      float gx = (hAt(x + 1, y, hs) - hAt(x - 1, y, hs)) * 0.5f * look.relief;
      float gy = (hAt(x, y + 1, hs) - hAt(x, y - 1, hs)) * 0.5f * look.relief;
      float nx = -gx, ny = -gy, nz = 1.0f;
      float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
      float d = (nx * lx + ny * ly + nz * lz) / (nl * ll);
      float b = 0.55f + 1.1f * (d - flat) + tone_[i];
      const Ramp& ramp = palette[std::clamp(mat_[i], 0, static_cast<int>(palette.size()) - 1)];
      float n = static_cast<float>(ramp.c.size());
      float band = b * n + (Bayer(x, y) - 0.5f) * look.dither;
      img.At(x, y) = ramp.c[std::clamp(static_cast<int>(std::floor(band)), 0, static_cast<int>(n) - 1)];
    }
  if (look.outline >= 0) Outline(img, look.outline, look.outlineDiagonals);
  return img;
}

}  // namespace gfx
