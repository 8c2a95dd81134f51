#pragma once
// An RGBA picture with the few drawing operations the banners are made of.
// Colours are straight (not premultiplied) floats in 0..1; shapes are
// anti-aliased by sampling each pixel on a 4 x 4 grid.
#include <functional>
#include <vector>

#include "engine/core/types.h"

namespace banners {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Rgb(int r, int g, int b, float a = 1.0f);
Color Mix(Color x, Color y, float t);
Color Scale(Color c, float brightness);

struct Point {
  float x, y;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Color At(int x, int y) const { return pixels_[size_t(y * width_ + x)]; }

  // "Over" compositing of c at coverage (0..1) times c.a.
  void Blend(int x, int y, Color c, float coverage = 1.0f);
  // Adds light: for glows, sparks and stars.
  void Add(int x, int y, Color c, float amount);
  void Set(int x, int y, Color c);

  void Fill(Color c);
  void FillRect(int x, int y, int w, int h, Color c);
  // Rows from top colour to bottom colour through an optional middle.
  void VerticalGradient(int y0, int y1, Color top, Color bottom);
  void FillCircle(float cx, float cy, float radius, Color c);
  void FillEllipse(float cx, float cy, float rx, float ry, Color c);
  void FillPolygon(const std::vector<Point>& points, Color c);
  void Line(float x0, float y0, float x1, float y1, float width, Color c);
  // Additive round glow with a smooth falloff.
  void Glow(float cx, float cy, float radius, Color c, float strength);
  // Any shape given by an inside test on sub-pixel positions.
  void FillShape(int x0, int y0, int x1, int y1, const std::function<bool(float, float)>& inside, Color c);

  // Bytes in R, G, B, A order, top row first.
  std::vector<u8> ToRgba() const;

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  int width_, height_;
  std::vector<Color> pixels_;
};

// Deterministic random numbers for scenery.
class Dice {
 public:
  explicit Dice(u32 seed) : state_(seed ? seed : 1) {}
  u32 Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * float(Next() >> 8) / 16777216.0f; }
  int Below(int n) { return int(Next() % u32(n)); }

 private:
  u32 state_;
};

}  // namespace banners
