/*
 * Draws antialiased shapes, gradients and glows into a float RGBA image and turns it into bytes.
 * Filled shapes pass a bounding box and an inside test to FillShape, which samples each pixel and
 * hands the covered share to Blend. Glow goes through Add instead, which brightens without
 * covering. Pixel writes outside the image are dropped, so callers may draw across its edges.
 */
#include "tools/banners/canvas.h"

#include <algorithm>
#include <cmath>

namespace banners {

namespace {

// Sixteen samples per pixel, so coverage moves in steps of 1/16.
constexpr int kSub = 4;  // sub-samples per pixel side

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

Color Rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// t is not clamped: 0 gives x, 1 gives y, and values outside that range extrapolate. Alpha is
// mixed too.
Color Mix(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color Scale(Color c, float brightness) {
  return {Clamp01(c.r * brightness), Clamp01(c.g * brightness), Clamp01(c.b * brightness), c.a};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width * height), Color{0, 0, 0, 1}) {}

// Lays c over the pixel with colours not premultiplied by alpha, hence the division by outA. White
// at alpha 0.5 over opaque black gives outA = 1 and 0.5 in each channel.
void Canvas::Blend(int x, int y, Color c, float coverage) {
  if (!Inside(x, y)) return;
  const float a = Clamp01(c.a * coverage);
  if (a <= 0.0f) return;
  Color& d = pixels_[size_t(y * width_ + x)];
  const float outA = a + d.a * (1.0f - a);
  if (outA <= 0.0f) return;
  d.r = (c.r * a + d.r * d.a * (1.0f - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1.0f - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1.0f - a)) / outA;
  d.a = outA;
}

// Ignores the alpha of c and keeps that of the pixel. Sums stop at 1, so overlapping glows
// saturate.
void Canvas::Add(int x, int y, Color c, float amount) {
  if (!Inside(x, y)) return;
  Color& d = pixels_[size_t(y * width_ + x)];
  d.r = Clamp01(d.r + c.r * amount);
  d.g = Clamp01(d.g + c.g * amount);
  d.b = Clamp01(d.b + c.b * amount);
}

void Canvas::Set(int x, int y, Color c) {
  if (Inside(x, y)) pixels_[size_t(y * width_ + x)] = c;
}

void Canvas::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Color c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) Blend(i, j, c);
  }
}

void Canvas::VerticalGradient(int y0, int y1, Color top, Color bottom) {
  for (int y = y0; y < y1; ++y) {
    // The last row is y1 - 1 and gets exactly the bottom colour: five rows take t = 0, 0.25, 0.5,
    // 0.75 and 1. A single row takes the top colour, which avoids dividing by zero.
    const float t = y1 - y0 > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f;
    const Color c = Mix(top, bottom, t);
    for (int x = 0; x < width_; ++x) Blend(x, y, c);
  }
}

// The box is inclusive and must enclose the shape, since nothing outside it is tested.
void Canvas::FillShape(int x0, int y0, int x1, int y1, const std::function<bool(float, float)>& inside,
                       Color c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          if (inside(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub)) ++hits;
        }
      }
      // One blend per pixel with the summed coverage, so a translucent colour is not laid down
      // twice.
      if (hits) Blend(x, y, c, float(hits) / (kSub * kSub));
    }
  }
}

void Canvas::FillCircle(float cx, float cy, float radius, Color c) { FillEllipse(cx, cy, radius, radius, c); }

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
  // Also keeps the divisions by rx and ry below from meeting zero.
  if (rx <= 0 || ry <= 0) return;
  FillShape(int(std::floor(cx - rx)), int(std::floor(cy - ry)), int(std::ceil(cx + rx)), int(std::ceil(cy + ry)),
            [&](float x, float y) {
              const float dx = (x - cx) / rx, dy = (y - cy) / ry;
              return dx * dx + dy * dy <= 1.0f;
            },
            c);
}

void Canvas::FillPolygon(const std::vector<Point>& points, Color c) {
  if (points.size() < 3) return;
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const Point& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  FillShape(int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY)),
            [&](float x, float y) {
              bool in = false;
              // j trails i and starts at the last point, which closes the outline.
              for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point& a = points[i];
                const Point& b = points[j];
                // Each edge crossed to the right of the sample flips the result, so doubly covered
                // areas become holes. A horizontal edge fails the first test, so b.y - a.y is not
                // zero in the division.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
              }
              return in;
            },
            c);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Color c) {
  const float half = width * 0.5f;
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor lets a line of no length through as a round dot of the given width.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  FillShape(int(std::floor(std::min(x0, x1) - half)), int(std::floor(std::min(y0, y1) - half)),
            int(std::ceil(std::max(x0, x1) + half)), int(std::ceil(std::max(y0, y1) + half)),
            [&](float x, float y) {
              // Finds the nearest point of the segment. Clamping t to its ends gives round caps.
              const float t = std::min(1.0f, std::max(0.0f, ((x - x0) * dx + (y - y0) * dy) / len2));
              const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
              return ex * ex + ey * ey <= half * half;
            },
            c);
}

void Canvas::Glow(float cx, float cy, float radius, Color c, float strength) {
  const int x0 = int(std::floor(cx - radius)), x1 = int(std::ceil(cx + radius));
  const int y0 = int(std::floor(cy - radius)), y1 = int(std::ceil(cy + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      // Beyond the radius the squared falloff would rise again, so those pixels are skipped.
      // Halfway out it is 0.25 of the strength.
      if (d >= 1.0f) continue;
      const float f = (1.0f - d) * (1.0f - d);
      Add(x, y, c, strength * f);
    }
  }
}

// Rows run from the top, four bytes a pixel. Clamping comes before rounding because Set and Fill
// store colours unchecked; 0.5 becomes 127.5 and rounds to 128.
std::vector<u8> Canvas::ToRgba() const {
  std::vector<u8> out;
  out.reserve(pixels_.size() * 4);
  for (const Color& c : pixels_) {
    out.push_back(u8(std::lround(Clamp01(c.r) * 255.0f)));
    out.push_back(u8(std::lround(Clamp01(c.g) * 255.0f)));
    out.push_back(u8(std::lround(Clamp01(c.b) * 255.0f)));
    out.push_back(u8(std::lround(Clamp01(c.a) * 255.0f)));
  }
  return out;
}

}  // namespace banners
