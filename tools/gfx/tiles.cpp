// The main menu's background picture, the level-1 clouds, and the cutting of
// the map pictures into 16-pixel tiles.
#include "tools/gfx/art.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

constexpr int kMenuW = kMapColumns * 16;
constexpr int kMenuH = kMenuRows * 16;

// A dark nebula with stars. It scrolls down and repeats every 240 pixels,
// so the noise wraps with that period.
Image BuildMenu() {
  Image img(kMenuW, kMenuH);
  for (int y = 0; y < kMenuH; ++y)
    for (int x = 0; x < kMenuW; ++x) {
      float n = Fbm(x / 48.0f, y / 48.0f, 7, 4, 0, kMenuH / 48);
      float m = Fbm(x / 30.0f + 11, y / 30.0f, 8, 3, 0, kMenuH / 30);
      float edge = std::fabs(x - kMenuW * 0.5f) / (kMenuW * 0.5f);
      float glow = n * 0.8f + 0.2f - edge * 0.25f;
      Rgba base = Mix(Hex(0x0a0818), Hex(0x24123c), std::clamp(glow * 1.4f - 0.3f, 0.0f, 1.0f));
      if (m > 0.6f) base = Mix(base, Hex(0x16305a), (m - 0.6f) * 2.5f);
      // Quantise with dither into a few bands, as pixel art would.
      float t = glow * 4 + (Bayer(x, y) - 0.5f) * 0.6f;
      base = Scale(base, 0.8f + 0.1f * std::floor(t));
      img.At(x, y) = base;
      float s = Hash2(x, y, 9);
      if (s > 0.9975f) img.At(x, y) = Hex(0xffffff);
      else if (s > 0.993f) img.At(x, y) = Hex(0x8890c0);
    }
  // A few bright stars with small crosses.
  Rng rng(31);
  for (int k = 0; k < 14; ++k) {
    int x = 2 + rng.Int(kMenuW - 4), y = rng.Int(kMenuH);
    Rgba c = k % 3 ? Hex(0xc8d8ff) : Hex(0xfff0c0);
    for (int d = -1; d <= 1; ++d) {
      img.Set(x + d, y, c);
      img.Set(x, (y + d + kMenuH) % kMenuH, c);
    }
    img.Set(x, y, Hex(0xffffff));
  }
  return img;
}

Image Cloud(int w, int h, u32 seed, bool near) {
  // Opaque pixels only: the soft edge is a dither pattern.
  Image img(w, h);
  Rng rng(seed);
  struct Puff {
    float x, y, r;
  };
  Puff puffs[9];
  for (Puff& p : puffs) p = Puff{rng.Range(0.22f, 0.78f) * w, rng.Range(0.38f, 0.64f) * h, rng.Range(0.18f, 0.28f) * h};
  puffs[0] = Puff{w * 0.5f, h * 0.46f, h * 0.34f};
  const Rgba light = near ? Hex(0xffffff) : Hex(0xe0e8f4), mid = near ? Hex(0xdce6f2) : Hex(0xc0ccdc),
             shade = near ? Hex(0xaebcd2) : Hex(0x98a6bc);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = -9, lit = 0;
      for (const Puff& p : puffs) {
        float dx = (x + 0.5f - p.x) / (p.r * 1.5f), dy = (y + 0.5f - p.y) / p.r;
        float v = 1 - (dx * dx + dy * dy);
        if (v > best) {
          best = v;
          lit = -dx * 0.5f - dy * 0.8f;
        }
      }
      best += (Fbm(x / 6.0f, y / 6.0f, seed, 2) - 0.5f) * 0.4f;
      if (best <= 0) continue;
      if (best < 0.22f && Bayer(x, y) > best / 0.22f) continue;
      lit += (Hash2(x, y, seed) - 0.5f) * 0.15f;
      img.At(x, y) = lit > 0.45f ? light : lit > -0.1f ? mid : lit > -0.55f ? shade : Scale(shade, 0.85f);
    }
  return img;
}

}  // namespace

const Image& MenuMap() {
  static const Image img = BuildMenu();
  return img;
}

Image MenuTile(int i) { return MenuMap().Crop(16 * (i % kMapColumns), 16 * (i / kMapColumns), 16, 16); }

Image CloudFrame(int i) { return i == 0 ? Cloud(80, 48, 61, true) : Cloud(56, 32, 67, false); }

}  // namespace gfx
