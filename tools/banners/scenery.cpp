/*
 * Paints backdrops, props, effects and the closing border straight onto a Canvas, back to front,
 * so within a function each later call lies over the earlier ones. Nothing is kept between calls:
 * what varies comes from the arguments and from the caller's Dice. Because a Dice is passed by
 * reference and advances with each draw, adding, dropping or reordering a draw changes everything
 * drawn after it from the same seed. DrawFrame belongs at the end of a banner, since it shades and
 * fades the pixels it finds there.
 */
#include "tools/banners/scenery.h"

#include <algorithm>
#include <cmath>

namespace banners {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// One roll of ten settles both tint and brightness: 0 to 5 give a faint dot, 6 to 8 a bright dot
// with a halo, and 9 a sparkle. The tint comes from the same roll modulo 3, so sparkles are always
// the bluish one (9 % 3 is 0).
void DrawStars(Canvas& canvas, Dice& dice, int x0, int y0, int x1, int y1, int count) {
  for (int i = 0; i < count; ++i) {
    const float x = dice.Range(float(x0), float(x1));
    const float y = dice.Range(float(y0), float(y1));
    const int kind = dice.Below(10);
    const Color tint = kind % 3 == 0 ? Rgb(170, 200, 255) : kind % 3 == 1 ? Rgb(255, 240, 210) : Rgb(255, 255, 255);
    if (kind < 6) {
      canvas.Add(int(x), int(y), tint, dice.Range(0.25f, 0.6f));
    } else if (kind < 9) {
      canvas.Add(int(x), int(y), tint, 0.9f);
      // The half pixel moves the centre from the pixel's corner to its middle.
      canvas.Glow(x + 0.5f, y + 0.5f, 2.2f, tint, 0.35f);
    } else {
      DrawSparkle(canvas, x + 0.5f, y + 0.5f, 3.5f, tint);
    }
  }
}

void DrawSpace(Canvas& canvas, u32 seed, Color top, Color bottom, int stars) {
  canvas.VerticalGradient(0, canvas.height(), top, bottom);
  Dice dice(seed);
  DrawStars(canvas, dice, 0, 0, canvas.width(), canvas.height(), stars);
}

void DrawSparkle(Canvas& canvas, float cx, float cy, float size, Color c) {
  canvas.Glow(cx, cy, size * 0.9f, c, 0.6f);
  for (int i = 1; i <= int(size); ++i) {
    // Dividing by size + 1 keeps the arm tips above zero. For size 3.5 the arms are 3 pixels long,
    // with strengths of about 0.78, 0.56 and 0.33.
    const float f = 1.0f - float(i) / (size + 1.0f);
    canvas.Add(int(cx) + i, int(cy), c, f);
    canvas.Add(int(cx) - i, int(cy), c, f);
    canvas.Add(int(cx), int(cy) + i, c, f);
    canvas.Add(int(cx), int(cy) - i, c, f);
  }
  canvas.Add(int(cx), int(cy), Rgb(255, 255, 255), 1.0f);
}

void DrawSea(Canvas& canvas, Dice& dice, int x0, int y0, int x1, int y1) {
  const Color deep = Rgb(14, 52, 112), shallow = Rgb(28, 96, 160);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Slow swell: two crossing sine fields shade the water.
      const float swell = 0.5f + 0.25f * std::sin(x * 0.07f + y * 0.19f) + 0.25f * std::sin(x * 0.031f - y * 0.11f);
      canvas.Blend(x, y, Mix(deep, shallow, swell * 0.8f));
    }
  }
  // One crest for every 90 pixels of area, rounded down: a 90 by 10 strip gets 10, and an area
  // below 90 gets none.
  const int crests = (x1 - x0) * (y1 - y0) / 90;
  for (int i = 0; i < crests; ++i) {
    const float x = dice.Range(float(x0), float(x1));
    const float y = dice.Range(float(y0), float(y1));
    const float len = dice.Range(3.0f, 8.0f);
    canvas.Line(x, y, x + len, y - len * 0.2f, 1.0f, Rgb(120, 180, 230, dice.Range(0.35f, 0.75f)));
    // A dark line one pixel lower and slightly shorter gives the crest a shaded underside.
    canvas.Line(x + 1, y + 1, x + len - 1, y + 1 - len * 0.2f, 1.0f, Rgb(8, 34, 80, 0.45f));
  }
}

// Fields start at the top left corner and are cut off at x1 and y1: a width of 50 with cell 20
// gives columns 20, 20 and 10 wide. The cell must be at least 1, because it is the step of both
// outer loops. Each field takes two draws, crop then furrow direction, whatever its size.
void DrawFields(Canvas& canvas, Dice& dice, int x0, int y0, int x1, int y1, int cell) {
  static const int kCrops[][3] = {
      {96, 140, 56}, {120, 156, 62}, {150, 142, 70}, {82, 118, 52}, {170, 150, 90}, {110, 96, 60},
  };
  for (int cy = y0; cy < y1; cy += cell) {
    for (int cx = x0; cx < x1; cx += cell) {
      const auto& crop = kCrops[dice.Below(6)];
      const Color base = Rgb(crop[0], crop[1], crop[2]);
      const bool rows = dice.Below(2) == 0;
      for (int y = cy; y < std::min(cy + cell, y1); ++y) {
        for (int x = cx; x < std::min(cx + cell, x1); ++x) {
          // Furrows, and a darker hedge line along the field's edges.
          const bool furrow = rows ? (y - cy) % 3 == 0 : (x - cx) % 3 == 0;
          // Only the left and top edges get a hedge, so neighbouring fields share a single line
          // instead of a double one.
          const bool hedge = x == cx || y == cy;
          Color c = Scale(base, furrow ? 0.9f : 1.0f);
          if (hedge) c = Rgb(52, 78, 40);
          canvas.Blend(x, y, c);
        }
      }
    }
  }
}

void DrawRoad(Canvas& canvas, float x0, float y0, float x1, float y1, float width) {
  // Two pixels wider than the surface drawn next, which leaves a dark verge of one pixel on either
  // side.
  canvas.Line(x0, y0, x1, y1, width + 2, Rgb(70, 66, 58));
  canvas.Line(x0, y0, x1, y1, width, Rgb(118, 114, 106));
  const float len = std::hypot(x1 - x0, y1 - y0);
  // Dashes of 5 pixels with gaps of 5, the last one cut at the road's end: a length of 23 gives 0
  // to 5, 10 to 15 and 20 to 23. A road of zero length skips the loop, so t / len never divides by
  // zero.
  for (float t = 0; t < len; t += 10.0f) {
    const float a = t / len, b = std::min(len, t + 5.0f) / len;
    canvas.Line(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b, 1.0f,
                Rgb(230, 220, 170, 0.8f));
  }
}

// The shadow falls down and right while both highlights sit up and left, the same light direction
// as the turret and the frame bevel.
void DrawTree(Canvas& canvas, float cx, float cy, float r) {
  canvas.FillCircle(cx + 1.5f, cy + 1.5f, r, Rgb(10, 30, 10, 0.5f));
  canvas.FillCircle(cx, cy, r, Rgb(30, 92, 40));
  canvas.FillCircle(cx - r * 0.3f, cy - r * 0.3f, r * 0.55f, Rgb(62, 140, 60));
  canvas.FillCircle(cx - r * 0.4f, cy - r * 0.45f, r * 0.22f, Rgb(120, 190, 90));
}

void DrawTurret(Canvas& canvas, float cx, float cy, float size, float aim) {
  const float h = size * 0.5f;
  canvas.FillRect(int(cx - h) + 2, int(cy - h) + 2, int(size), int(size), Rgb(0, 0, 0, 0.4f));
  canvas.FillRect(int(cx - h), int(cy - h), int(size), int(size), Rgb(70, 74, 82));
  canvas.FillRect(int(cx - h), int(cy - h), int(size), 1, Rgb(140, 146, 156));
  canvas.FillRect(int(cx - h), int(cy - h), 1, int(size), Rgb(120, 126, 136));
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks left or right and the high bit top or bottom, putting one rivet 2.5
    // pixels in from each corner.
    const float rx = cx + (i % 2 ? h - 2.5f : -h + 2.5f), ry = cy + (i / 2 ? h - 2.5f : -h + 2.5f);
    canvas.FillCircle(rx, ry, 1.0f, Rgb(170, 176, 186));
  }
  // Sine drives x and negated cosine drives y because y grows downwards: aim 0 points up and a
  // quarter turn points right. At 0.62 of size the barrel reaches beyond the base, whose half
  // width is 0.5.
  const float bx = cx + std::sin(aim) * size * 0.62f, by = cy - std::cos(aim) * size * 0.62f;
  canvas.Line(cx, cy, bx, by, size * 0.16f, Rgb(36, 38, 44));
  // Drawn after the barrel so that the dome covers its inner end.
  canvas.FillCircle(cx, cy, size * 0.3f, Rgb(150, 60, 50));
  canvas.FillCircle(cx - size * 0.08f, cy - size * 0.08f, size * 0.17f, Rgb(220, 110, 90));
}

void DrawExplosion(Canvas& canvas, Dice& dice, float cx, float cy, float r) {
  // Smoke puffs reach out to at most 1.25 r (0.7 + 0.55), so they show around the 0.8 r fireball
  // painted over them.
  for (int i = 0; i < 7; ++i) {
    const float a = dice.Range(0, 2 * kPi), d = dice.Range(0.2f, 0.7f) * r;
    canvas.FillCircle(cx + std::cos(a) * d, cy + std::sin(a) * d, r * dice.Range(0.35f, 0.55f),
                      Rgb(70, 50, 50, 0.55f));
  }
  canvas.FillCircle(cx, cy, r * 0.8f, Rgb(200, 50, 20));
  canvas.FillCircle(cx - r * 0.1f, cy - r * 0.1f, r * 0.6f, Rgb(255, 140, 30));
  canvas.FillCircle(cx - r * 0.15f, cy - r * 0.15f, r * 0.38f, Rgb(255, 230, 120));
  canvas.FillCircle(cx - r * 0.15f, cy - r * 0.15f, r * 0.18f, Rgb(255, 255, 240));
  canvas.Glow(cx, cy, r * 1.8f, Rgb(255, 150, 60), 0.45f);
  for (int i = 0; i < 10; ++i) {
    // Sparks start at the nominal radius and stop at 1.7 r, just inside the 1.8 r glow.
    const float a = dice.Range(0, 2 * kPi), d = dice.Range(1.0f, 1.7f) * r;
    canvas.Add(int(cx + std::cos(a) * d), int(cy + std::sin(a) * d), Rgb(255, 220, 120), 0.9f);
  }
}

void DrawEnemyBullet(Canvas& canvas, float cx, float cy, float r, Color c) {
  canvas.Glow(cx, cy, r * 2.4f, c, 0.5f);
  canvas.FillCircle(cx, cy, r, c);
  // Offset and radius together reach about 0.78 r, so the white core stays inside the coloured
  // disc.
  canvas.FillCircle(cx - r * 0.2f, cy - r * 0.2f, r * 0.5f, Rgb(255, 255, 255));
}

void DrawPlayerShot(Canvas& canvas, float cx, float cy, float length) {
  canvas.Glow(cx, cy, length * 0.8f, Rgb(255, 220, 120), 0.35f);
  canvas.Line(cx, cy - length * 0.5f, cx, cy + length * 0.5f, 2.6f, Rgb(255, 200, 80));
  canvas.Line(cx, cy - length * 0.5f, cx, cy + length * 0.3f, 1.2f, Rgb(255, 255, 230));
}

void DrawFrame(Canvas& canvas, Color accent) {
  const float w = float(canvas.width()), h = float(canvas.height());
  const float radius = 6.0f;
  const Color rim = Scale(accent, 0.4f);
  const Color light = Mix(accent, Rgb(255, 255, 255), 0.5f);
  const Color shade = Scale(accent, 0.75f);
  constexpr int kSub = 4;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Depth of each sub-sample inside the rounded rectangle picks its band:
      // outside, dark rim, bevel (light facing up-left), inner shadow, picture.
      float outside = 0, bands[3] = {0, 0, 0}, lit = 0;
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const float px = x + (sx + 0.5f) / kSub, py = y + (sy + 0.5f) / kSub;
          // Clamping finds the nearest point of the rectangle inset by the radius. The distance to
          // it is measured straight across along the sides and radially at the corners, which is
          // what rounds them. A sample 0.5 from the left edge, away from the corners, has distance
          // 5.5 and depth 0.5, so it falls in the rim.
          const float qx = std::min(std::max(px, radius), w - radius);
          const float qy = std::min(std::max(py, radius), h - radius);
          const float nx = px - qx, ny = py - qy;
          const float len = std::sqrt(nx * nx + ny * ny);
          const float depth = radius - len;
          if (depth < 0) {
            outside += 1;
          } else if (depth < 3) {
            bands[int(depth)] += 1;
            // The offset from the inner rectangle points outwards, so a negative sum means the
            // bevel faces up or left.
            if (int(depth) == 1 && nx + ny < 0) lit += 1;
          }
        }
      }
      const float n = kSub * kSub;
      // Each band is blended by its share of the 16 samples, which smooths the edges between
      // bands.
      if (bands[2] > 0) canvas.Blend(x, y, Rgb(0, 0, 0, 0.4f), bands[2] / n);
      if (bands[1] > 0) {
        canvas.Blend(x, y, shade, (bands[1] - lit) / n);
        canvas.Blend(x, y, light, lit / n);
      }
      if (bands[0] > 0) canvas.Blend(x, y, rim, bands[0] / n);
      if (outside > 0) {
        // Colour fades with the alpha so the corners look the same on black
        // whether or not the picture is drawn with blending.
        const Color c = canvas.At(x, y);
        // Four of 16 samples outside leave 0.75 of the colour and alpha. The pixel is read after
        // the band blends, so the border fades along with the picture.
        const float keep = 1.0f - outside / n;
        canvas.Set(x, y, {c.r * keep, c.g * keep, c.b * keep, c.a * keep});
      }
    }
  }
}

}  // namespace banners
