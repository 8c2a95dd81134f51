// The title page: the game's name, an emblem with the ship, the subtitle and
// the corner mark. The menu draws frames 0 and 1 twice, first in black one
// pixel down and right as a shadow, so their outlines stay solid.
#include "tools/gfx/art.h"
#include "tools/gfx/lettering.h"
#include "tools/gfx/painter.h"
#include "tools/gfx/palette.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace gfx {

namespace {

constexpr const char* kName = "OMBRIN";

Image Logo() {
  const int w = 152, h = 44, scale = 4, advance = 24;
  const float shear = 0.22f;  // leans the letters forward
  std::vector<u8> mask(static_cast<size_t>(w) * h, 0);
  int n = static_cast<int>(std::strlen(kName));
  int x0 = (w - (advance * (n - 1) + 5 * scale) - static_cast<int>(28 * shear)) / 2, y0 = 6;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int gy = (y - y0) / scale;
      if (y < y0 || gy >= 7) continue;
      float sx = x - x0 - (7 * scale - (y - y0)) * shear;
      if (sx < 0) continue;
      int letter = static_cast<int>(sx) / advance, gx = (static_cast<int>(sx) % advance) / scale;
      if (letter < n && gx < 5 && FontBit(static_cast<unsigned char>(kName[letter]), gx, gy)) mask[y * w + x] = 1;
    }
  Image img(w, h);
  // Extruded depth below and to the right.
  for (int k = 4; k >= 1; --k)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x - k / 2 >= 0 && y - k >= 0 && mask[(y - k) * w + (x - k / 2)])
          img.Set(x, y, k > 2 ? Hex(0x2a0c2c) : Hex(0x4a1838));
  Relief r(w, h);
  r.Mask(mask, 0, 2.0f, 0);
  // A gold face: the gradient runs down each letter.
  for (int y = 0; y < h; ++y) r.ToneRect(0, static_cast<float>(y), static_cast<float>(w), y + 1.0f, 0.45f - (y - y0) * 0.03f);
  Relief::Look look;
  look.outline = -1;
  Image face = r.Render({Ramp{0x5a1808, 0x9c3410, 0xd86818, 0xf4a028, 0xffd050, 0xfff0a0, 0xffffff}}, look);
  img.Blit(face, 0, 0);
  // A shine line across the upper third.
  for (int x = 0; x < w; ++x) {
    int y = y0 + 6;
    if (mask[y * w + x] && (x % 7) < 5) img.Set(x, y, Hex(0xffffff));
  }
  Outline(img, 0.0f, true);
  return img;
}

Image Emblem() {
  // A squadron badge: winged ring with the ship inside it.
  Image img(160, 56);
  Relief r(160, 56);
  const float cx = 80, cy = 28;
  for (int k = 0; k < 3; ++k) {
    float y = 14 + 8.0f * k, tip = 4 + 14.0f * k;
    r.PolyMirrored({{58, y}, {tip, y - 6}, {tip + 5, y + 1}, {58, y + 9}}, 0, 2.5f, k == 0 ? 1 : 0);
    r.ToneLine(tip + 6, y - 2, 56, y + 3, -0.2f);
  }
  r.Ellipsoid(cx, cy, 26, 26, 0, 6, 1);
  r.Ellipsoid(cx, cy, 21, 21, 2, 1, 2);
  Relief::Look look;
  look.outline = 0.25f;
  img.Blit(r.Render({pal::kSteel, pal::kGold, pal::kTrim}, look), 0, 0);
  Image ship = BigShip(1.25f);
  img.Blit(ship, static_cast<int>(cx) - ship.w / 2, static_cast<int>(cy) - ship.h / 2);
  return img;
}

Image Subtitle() {
  Image img(96, 8);
  const char* text = "SHADOW SHOOTER";
  int x = (96 - (6 * static_cast<int>(std::strlen(text)) - 1)) / 2;
  FontText(img, x + 1, 1, text, Hex(0x101030));
  FontText(img, x, 0, text, Hex(0x90d8ff));
  return img;
}

Image CornerMark() {
  Image img(64, 16);
  // A small diamond and the name with the version under it.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (std::abs(x - 5) + std::abs(y - 6) <= 5) img.Set(x + 2, y + 2, std::abs(x - 5) + std::abs(y - 6) <= 2 ? Hex(0xffffff) : Hex(0xa0b0d0));
  TinyText(img, 18, 3, "OMBRIN", Hex(0xffffff));
  TinyText(img, 18, 9, "V1.0", Hex(0xa0b0d0));
  return img;
}

}  // namespace

Image TitleFrame(int i) {
  switch (i) {
    case 0: return Logo();
    case 1: return Emblem();
    case 2: return Subtitle();
    default: return CornerMark();
  }
}

}  // namespace gfx
