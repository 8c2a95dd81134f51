// Level 2: farmland and a river at the start, a fortified zone in the middle
// and the enemy base at the top of the map, where the scrolling stops and the
// boss is fought. Gun emplacements and tank trails are placed where the level
// script puts its turrets and tanks, so those sit on their concrete.
#include "tools/gfx/art.h"
#include "tools/gfx/terrain.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {

namespace {

constexpr int kW = kMapColumns * 16;
constexpr int kH = kLevel2Rows * 16;
constexpr float kPi = 3.14159265f;

// Where the ground below a point spawned at screen y on script frame f ends
// up on the map: the ground scrolls half a pixel a tick, and at distance 0
// the map's bottom edge lies on the screen's.
float MapY(int frame, float screenY) { return screenY - 0.5f * (frame + 1) + kH - 240; }

struct Emplacement {
  int frame;
  float x, y;
  int type;  // 0, 1 small turret, 2 big turret, 3 tank
};

std::vector<Emplacement> Emplacements() {
  std::vector<Emplacement> e;
  auto grid = [&](int frame, float x0) {
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 3; ++j)
        if ((i % 2 == 0) == (j == 1)) e.push_back({frame, x0 + 16 * i, -16.0f - 32 * j, 0});
  };
  grid(25, 40);
  e.push_back({125, 300, -20, 3});
  e.push_back({125, 20, -76, 3});
  e.push_back({125, 24, -180, 1});
  grid(575, 200);
  e.push_back({675, 84, -32, 1});
  e.push_back({675, 124, -56, 1});
  e.push_back({775, 240, -32, 2});
  e.push_back({775, 32, -100, 2});
  const float t1257[9][3] = {{160, -32, 2}, {224, -50, 2}, {160, -68, 0}, {224, -86, 0}, {192, -77, 0},
                             {112, -32, 1}, {112, -56, 1}, {272, -50, 1}, {272, -74, 1}};
  for (auto& t : t1257) e.push_back({1257, t[0], t[1], static_cast<int>(t[2])});
  const float t1907[6][2] = {{48, -16}, {24, -32}, {48, -48}, {272, -66}, {296, -82}, {272, -98}};
  for (auto& t : t1907) e.push_back({1907, t[0], t[1], 0});
  e.push_back({2107, 64, -20, 3});
  e.push_back({2107, 300, -76, 3});
  return e;
}

// ---- ground cover ----

enum Crop { kMeadow, kWheat, kGreenRows, kPloughed, kWood, kCropKinds };

Rgba CropPixel(int crop, bool across, int x, int y, u32 seed) {
  float n = Hash2(x, y, seed);
  int stripe = across ? y : x;
  switch (crop) {
    case kWheat: return (stripe % 4 == 0) ? Hex(0xa89048) : Mix(Hex(0xc8b060), Hex(0xd4bc6c), n);
    case kGreenRows: return (stripe % 3 == 0) ? Hex(0x3c6424) : Mix(Hex(0x5c8c34), Hex(0x6a9a3c), n);
    case kPloughed: return (stripe % 3 == 0) ? Hex(0x5a4028) : Mix(Hex(0x7a5a38), Hex(0x86643e), n);
    default: {
      float g = Fbm(x / 14.0f, y / 14.0f, seed, 2);
      return g < 0.45f ? Hex(0x4e8032) : g < 0.58f ? Hex(0x5a8e38) : Hex(0x689c40);
    }
  }
}

struct Plot {
  int x0, y0, x1, y1, crop;
  bool across;
  u32 seed;
};

std::vector<Plot> Plots(Rng& rng) {
  std::vector<Plot> plots;
  for (int y = 0; y < kH;) {
    int h = 40 + rng.Int(56);
    for (int x = 0; x < kW;) {
      int w = 48 + rng.Int(80);
      if (kW - (x + w) < 40) w = kW - x;
      plots.push_back({x, y, x + w, y + h, rng.Int(kCropKinds), rng.Int(2) == 0, static_cast<u32>(rng.Next())});
      x += w;
    }
    y += h;
  }
  return plots;
}

// The river enters from the right edge and winds down to the map's bottom.
float RiverX(float y) {
  return 170 + 90 * std::sin((y - 1950) / 140.0f) + 12 * std::sin(y / 37.0f) + std::max(0.0f, 2030 - y) * 1.1f;
}
constexpr float kRiverTop = 1700, kMainRoadX = 144;

bool InRiver(int x, int y, float extra) {
  if (y < kRiverTop) return false;
  float w = 11 + extra + 3 * std::sin(y / 23.0f);
  return std::fabs(x - RiverX(static_cast<float>(y))) < w;
}

void TankTrail(Image& img, float cx, float y0, float y1) {
  for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
    for (int side = -1; side <= 1; side += 2)
      for (int k = -2; k <= 2; ++k) {
        int x = static_cast<int>(cx + side * 17 + k);
        Rgba c = std::abs(k) == 2 ? Mix(img.Get(x, y), Hex(0x6c5234), 0.5f)
                                  : ((y + k) % 3 == 0 ? Hex(0x584228) : Hex(0x7a5e3c));
        img.Set(x, y, c);
      }
}

void Fence(Image& img, int x, int y, int w, int h) {
  for (int i = 0; i < w; ++i) {
    Rgba c = (i % 4 == 0) ? Hex(0x303030) : Hex(0x8a8a88);
    img.Set(x + i, y, c);
    img.Set(x + i, y + h - 1, c);
  }
  for (int j = 0; j < h; ++j) {
    Rgba c = (j % 4 == 0) ? Hex(0x303030) : Hex(0x8a8a88);
    img.Set(x, y + j, c);
    img.Set(x + w - 1, y + j, c);
  }
}

void FuelTank(Image& img, float cx, float cy, float r) {
  ShadeEllipse(img, cx + 3, cy + 3, r, r, 0.55f);
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      float d2 = dx * dx + dy * dy;
      if (d2 > 1) continue;
      float light = -dx * 0.6f - dy * 0.7f + std::sqrt(1 - d2) * 0.6f;
      Rgba c = light > 0.75f ? Hex(0xe8e8e0) : light > 0.35f ? Hex(0xc4c4bc) : light > 0 ? Hex(0x9c9c96) : Hex(0x74746e);
      if (std::fabs(d2 - 0.35f) < 0.04f) c = Scale(c, 0.8f);
      img.Set(x, y, c);
    }
}

void Helipad(Image& img, float cx, float cy, float r) {
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      Rgba c = Mix(Hex(0x6a6a66), Hex(0x76766e), Hash2(x, y, 91));
      if (d > r - 3) c = ((static_cast<int>(std::atan2(dy, dx) * 8) & 1) ? Hex(0xe0b020) : Hex(0x2a2620));
      else if (std::fabs(d - r * 0.62f) < 1.2f) c = Hex(0xd8d8d0);
      img.Set(x, y, c);
    }
}

// ---- the picture ----

Image BuildLevel2() {
  Image img(kW, kH);
  Rng rng(2024);
  const std::vector<Plot> plots = Plots(rng);
  // Fields with hedgerows between them.
  for (const Plot& p : plots) {
    for (int y = p.y0; y < std::min(p.y1, kH); ++y)
      for (int x = p.x0; x < p.x1; ++x) {
        Rgba c = p.crop == kWood ? CropPixel(kMeadow, false, x, y, p.seed) : CropPixel(p.crop, p.across, x, y, p.seed);
        if (x == p.x0 || y == p.y0) c = Hex(0x3a5a24);
        img.Set(x, y, c);
      }
  }
  // Woods and hedgerow trees.
  Rng trees(99);
  for (const Plot& p : plots) {
    if (p.crop == kWood)
      for (int y = p.y0 + 3; y < p.y1; y += 5)
        for (int x = p.x0 + 3; x < p.x1 - 2; x += 5)
          Tree(img, x + trees.Range(-1.5f, 1.5f), y + trees.Range(-1.5f, 1.5f), trees.Range(2.8f, 4.2f),
               trees.Range(-0.15f, 0.15f));
    for (int x = p.x0 + 4; x < p.x1; x += 7)
      if (trees.Unit() < 0.3f) Tree(img, static_cast<float>(x), static_cast<float>(p.y0), trees.Range(2, 3.2f), 0);
  }
  // The river with muddy banks and a bridge where the main road crosses.
  for (int y = static_cast<int>(kRiverTop) - 20; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      if (InRiver(x, y, 0)) {
        float dx = std::fabs(x - RiverX(static_cast<float>(y)));
        Rgba c = dx < 5 ? Hex(0x24508a) : Hex(0x2c629a);
        if (Hash2(x, y, 61) > 0.97f) c = Hex(0x6aa0d0);
        img.Set(x, y, c);
      } else if (InRiver(x, y, 3)) {
        img.Set(x, y, Mix(Hex(0x7a6a48), Hex(0x8c7c58), Hash2(x, y, 62)));
      }
    }
  // Roads: the main road up the middle of the map to the base, and lanes.
  Road(img, static_cast<int>(kMainRoadX) - 8, 380, 16, kH - 380, true);
  Road(img, 0, 1600, kW, 14, false);
  Road(img, 0, 960, static_cast<int>(kMainRoadX), 12, false);
  for (int y = 0; y < kH; ++y)
    if (InRiver(static_cast<int>(kMainRoadX), y, 4)) {
      for (int x = static_cast<int>(kMainRoadX) - 11; x < kMainRoadX + 11; ++x) {
        bool rail = x == static_cast<int>(kMainRoadX) - 11 || x == static_cast<int>(kMainRoadX) + 10;
        img.Set(x, y, rail ? Hex(0xb0b0a8) : (y % 4 == 0 ? Hex(0x6a5a48) : Hex(0x8a7458)));
      }
    }
  // Emplacements and trails where the script's ground enemies stand.
  for (const Emplacement& e : Emplacements()) {
    float my = MapY(e.frame, e.y);
    if (e.type == 3) {
      // The tank drives in, holds its screen place against the ground for a
      // while and moves on: its trail covers some 200 pixels of map.
      TankTrail(img, e.x, my - 150, my + 90);
    }
  }
  auto gridSlab = [&](int frame, float x0) {
    float top = MapY(frame, -16 - 64) - 18, bottom = MapY(frame, -16) + 18;
    int x = static_cast<int>(x0) - 20, y = static_cast<int>(top);
    Concrete(img, x, y, 104, static_cast<int>(bottom - top), 16, 7);
    HazardRim(img, x, y, 104, static_cast<int>(bottom - top));
    Fence(img, x - 6, y - 6, 116, static_cast<int>(bottom - top) + 12);
  };
  gridSlab(25, 40);
  gridSlab(575, 200);
  for (const Emplacement& e : Emplacements()) {
    float my = MapY(e.frame, e.y);
    int cx = static_cast<int>(e.x), cy = static_cast<int>(my);
    if (e.type == 2) {
      Concrete(img, cx - 34, cy - 34, 68, 68, 17, 8);
      HazardRim(img, cx - 34, cy - 34, 68, 68);
    } else if (e.type <= 1 && !(e.frame == 25 || e.frame == 575)) {
      Concrete(img, cx - 17, cy - 17, 34, 34, 0, 9);
      // Sandbags round the pit.
      for (int k = 0; k < 24; ++k) {
        float a = k * 2 * kPi / 24;
        int sx = cx + static_cast<int>(std::cos(a) * 19), sy = cy + static_cast<int>(std::sin(a) * 19);
        img.FillRect(sx - 1, sy - 1, 3, 2, (k & 1) ? Hex(0xb4a070) : Hex(0x988458));
        img.Set(sx, sy + 1, Hex(0x5a4c34));
      }
    }
  }
  // Barracks and sheds by the fortified zone.
  const int sheds[][4] = {{250, 1560, 40, 18}, {180, 1650, 24, 30}, {20, 1700, 36, 16}, {230, 1300, 18, 28},
                          {20, 1380, 30, 20},  {200, 1100, 36, 16}, {100, 1180, 22, 22}, {40, 900, 40, 18},
                          {250, 820, 26, 34},  {180, 720, 46, 20},  {20, 760, 30, 30},  {260, 1990, 30, 16}};
  for (auto& s : sheds) Building(img, s[0], s[1], s[2], s[3], Hex(0x6a7058), true);
  // War damage.
  Rng craters(555);
  for (int k = 0; k < 90; ++k) {
    float x = craters.Range(8, kW - 8), y = craters.Range(400, kH - 60);
    float r = craters.Range(3, 8);
    if (InRiver(static_cast<int>(x), static_cast<int>(y), 6)) continue;
    Crater(img, x, y, r, static_cast<u32>(k));
  }

  // ---- the base, where the scrolling ends ----
  Concrete(img, 0, 0, kW, 420, 32, 12);
  Road(img, static_cast<int>(kMainRoadX) - 8, 300, 16, 120, true);
  Road(img, 0, 268, kW, 16, false);
  // The boss's pad: its wreck stays here at (160, 48).
  Helipad(img, 160, 48, 58);
  for (int side = -1; side <= 1; side += 2) {
    int hx = side < 0 ? 6 : kW - 58;
    Building(img, hx, 14, 52, 34, Hex(0x5a6270), true);
    Building(img, hx, 66, 52, 26, Hex(0x707a6a), false);
    FuelTank(img, side < 0 ? 30.f : kW - 30.f, 128, 16);
    FuelTank(img, side < 0 ? 70.f : kW - 70.f, 150, 12);
  }
  HazardRim(img, 96, 120, 128, 128);
  // Taxi lines, parked trucks and a radar dish.
  for (int x = 0; x < kW; ++x)
    if ((x < 96 || x >= 224) && (x / 6) % 2 == 0) img.Set(x, 112, Hex(0xd8b830));
  for (int y = 250; y < 268; ++y)
    if ((y / 6) % 2 == 0) {
      img.Set(100, y, Hex(0xd8b830));
      img.Set(219, y, Hex(0xd8b830));
    }
  const int trucks[][2] = {{110, 212}, {122, 212}, {134, 212}, {250, 96}, {262, 96}, {20, 236}, {300, 236}};
  for (auto& t : trucks) {
    Building(img, t[0], t[1], 8, 14, Hex(0x5c6a3a), false);
    img.FillRect(t[0] + 1, t[1] + 10, 6, 3, Hex(0x3a4428));
  }
  FuelTank(img, 228, 200, 9);
  img.Line(222, 200, 234, 200, Hex(0x606060));
  img.Line(228, 194, 228, 206, Hex(0x606060));
  for (int k = 0; k < 4; ++k) Helipad(img, 40.0f + 80 * k, 336, 22);
  Building(img, 200, 180, 60, 40, Hex(0x606c78), true);
  Building(img, 40, 190, 50, 30, Hex(0x6a6a5a), true);
  Fence(img, 2, 424, kW - 4, 4);
  for (int x = 0; x < kW; x += 9) Tree(img, static_cast<float>(x) + 4, 436, 3.5f, 0);
  return img;
}

}  // namespace

const Image& Level2Map() {
  static const Image img = BuildLevel2();
  return img;
}

Image Level2Tile(int i) { return Level2Map().Crop(16 * (i % kMapColumns), 16 * (i / kMapColumns), 16, 16); }

}  // namespace gfx
