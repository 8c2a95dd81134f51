/*
 * Writes the data file, reads it back and, if both copies match, draws pictures from the copy
 * read: texture pages, a sheet for each non-empty set, and mock-ups of game screens. A mock-up
 * fills a Screen, a software canvas that looks frames up by set and index and paints them in call
 * order, later over earlier, then hands its image to SavePng. The scene functions use fixed
 * positions and share nothing but the read-only data and the output directory.
 */
#include "tools/gfx/preview.h"

#include "tools/gfx/gfx_file.h"
#include "tools/gfx/gfx_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gfx {

namespace {

// Indices into GfxData::sets, so they have to follow the order in which the sets are stored. The
// sheet files count from 1: index 8 is saved as set_9.
enum : int {
  kOldEnemies = 0, kControls = 1, kGems = 2, kExplosion = 3, kBomb = 4, kBigExplosion = 5, kDebris = 7,
  kShip = 8, kPlayerBullets = 9, kRanks = 10, kFont = 13, kLevel2Map = 14, kDoorBoss = 15, kLevel1Map = 16,
  kClouds = 17, kMenuMap = 18, kTitle = 19, kLevel1Boss = 20, kArmBoss = 21, kTriBoss = 22, kTank = 23,
  kPlane1 = 24, kPlane2 = 25, kPlane2Flash = 26, kEnemyBullets = 27, kTurrets = 28,
};

// Writes a binary PPM and has ImageMagick's convert turn it into a PNG, enlarged by whole pixels.
// The format has no alpha, so transparent pixels are shown as a checkerboard of 4-pixel squares.
bool SavePng(const Image& img, const std::string& path, int zoom) {
  std::string ppm = path + ".ppm";
  std::FILE* f = std::fopen(ppm.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      Rgba c = img.Get(x, y);
      if (!c.a) c = ((x / 4 + y / 4) & 1) ? Rgba{48, 40, 56, 255} : Rgba{64, 56, 72, 255};
      u8 b[3] = {c.r, c.g, c.b};
      std::fwrite(b, 1, 3, f);
    }
  // Closed first so that the pixels are written out when convert reads them. The .ppm is removed
  // only when convert succeeds.
  std::fclose(f);
  char cmd[1024];
  std::snprintf(cmd, sizeof cmd, "convert '%s' -scale %d%% '%s' && rm -f '%s'", ppm.c_str(), zoom * 100,
                path.c_str(), ppm.c_str());
  return std::system(cmd) == 0;
}

// Draws a frame as SpriteFrame::Draw does: pivot on the position, turned
// clockwise by angle, scaled, nearest texel, alpha test, colour multiplied.
class Screen {
 public:
  Screen(const GfxData& d, int w, int h) : data(d), img(w, h) { img.Fill(Rgba{0, 0, 0, 255}); }

  void Draw(int set, int frame, float x, float y, float angle = 0, float scale = 1, Rgba tint = {255, 255, 255, 255},
            float alpha = 1.0f) {
    const auto& frames = data.sets[set];
    if (frame < 0 || frame >= static_cast<int>(frames.size())) {
      std::fprintf(stderr, "preview: %s has no frame %d\n", SetName(set), frame);
      return;
    }
    const Frame& f = frames[frame];
    const Image& tex = data.textures[f.texture];
    float c = std::cos(angle), s = std::sin(angle);
    // No point of the frame lies further than width + height from a pivot inside it, so this
    // square holds the frame at any angle. A 32 by 32 frame at scale 1 is searched 66 pixels each
    // way.
    float ext = (std::fabs(scale) * (f.width + f.height)) + 2;
    for (int py = static_cast<int>(y - ext); py <= static_cast<int>(y + ext); ++py)
      for (int px = static_cast<int>(x - ext); px <= static_cast<int>(x + ext); ++px) {
        // Works backward from each screen pixel, so a turned or enlarged frame has no holes. A
        // negative scale flips both axes, which equals a half turn. Scale must not be 0, since it
        // divides.
        float dx = px + 0.5f - x, dy = py + 0.5f - y;
        // Undo the turn and the scale to get the point in the frame.
        float ux = (c * dx + s * dy) / scale + f.pivotX;
        float uy = (-s * dx + c * dy) / scale + f.pivotY;
        if (ux < 0 || uy < 0 || ux >= f.width || uy >= f.height) continue;
        float sc = f.s0 + f.ds * (ux / f.width), tc = f.t0 + f.dt * (uy / f.height);
        Rgba t = tex.Get(static_cast<int>(std::floor(sc * tex.w)), static_cast<int>(std::floor(tc * tex.h)));
        if (!t.a) continue;
        // A tint of 255 leaves a channel as it is and 0 makes it black, which the menu uses for
        // shadows.
        Rgba out{static_cast<u8>(t.r * tint.r / 255), static_cast<u8>(t.g * tint.g / 255),
                 static_cast<u8>(t.b * tint.b / 255), 255};
        if (alpha < 1.0f) out = Mix(img.Get(px, py), out, alpha);
        img.Set(px, py, out);
      }
  }

  // The whole frame over a rectangle, as the HUD's regrowth bar is drawn.
  void Stretch(int set, int frame, int x0, int y0, int x1, int y1) {
    const Frame& f = data.sets[set][frame];
    const Image& tex = data.textures[f.texture];
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float sc = f.s0 + f.ds * (x + 0.5f - x0) / (x1 - x0), tc = f.t0 + f.dt * (y + 0.5f - y0) / (y1 - y0);
        Rgba t = tex.Get(static_cast<int>(std::floor(sc * tex.w)), static_cast<int>(std::floor(tc * tex.h)));
        if (t.a) img.Set(x, y, t);
      }
  }

  // Glyph frames start at '!', code 33: 'A' (65) is frame 32 and the special code 0x80 is frame
  // 95. Bytes are read as unsigned, or codes from 0x80 up would turn negative where char is
  // signed. Spaces and control codes other than a newline draw nothing but take up a column.
  void Text(int x, int y, const char* text, u32 colour) {
    Rgba tint = Hex(colour);
    int col = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p, ++col) {
      if (*p == '\n') {
        y += 8;
        // The loop's ++col brings this back to 0 for the next line's first character.
        col = -1;
        continue;
      }
      if (*p > 32) Draw(kFont, *p - 33, static_cast<float>(x + 8 * col + 1), static_cast<float>(y + 1), 0, 1, tint);
    }
  }

  void Score(int x, int y, unsigned long long score) {
    char buf[32];
    // Prints 16 digits in two halves and shows the last 12. 1234567 becomes 000001234567: five
    // grey leading zeros, then digits coloured in groups of three. The last digit is never grey,
    // so a score of 0 still shows one coloured zero.
    std::snprintf(buf, sizeof buf, "%08llu%08llu", score / 100000000ull, score % 100000000ull);
    const char* digits = buf + 4;
    static const u32 groups[4] = {0xffe0c0, 0xf0ffc0, 0xc0f0e0, 0xc0c0ff};
    bool lead = true;
    for (int i = 0; i < 12; ++i) {
      if (digits[i] != '0' || i == 11) lead = false;
      Draw(kFont, digits[i] - 33, static_cast<float>(x + 8 * i), static_cast<float>(y), 0, 1,
           Hex(lead ? 0x808080 : groups[i / 3]));
    }
  }

  // Draws a map 20 tiles wide after scrolling by dist pixels; it starts at the map's last rows and
  // moves down the screen. For dist = 100, k is 6, the first row is rows - 22 and sy is -12, so a
  // partly hidden row tops the screen.
  void Tiles(int set, float dist, bool loop) {
    int rows = static_cast<int>(data.sets[set].size()) / 20;
    int k = static_cast<int>(dist) / 16;
    int row = rows - 16 - k;
    float sy = dist - 16 * k - 16;
    if (loop) {
      while (row < 0) row += rows;
    } else if (row < 0) {
      // A map that doesn't loop stops with its first row at the top of the screen.
      row = 0;
      sy = 0;
    }
    while (sy < img.h) {
      if (row == rows) row = 0;
      for (int c = 0; c < 20; ++c) Draw(set, row * 20 + c, 16.0f * c, sy);
      sy += 16;
      ++row;
    }
  }

  void Hud(unsigned long long score, int multiplier, int pods, int regrow, int lives) {
    Score(1, 1, score);
    char buf[32];
    std::snprintf(buf, sizeof buf, "\x80%d", multiplier);
    Text(97, 0, buf, 0xffff80);
    for (int k = 0; k < pods; ++k) Draw(kFont, 104, static_cast<float>(48 + (2 - k) * 8), 232);
    if (pods < 3 && regrow > 0) {
      Draw(kFont, 105, 72, 232);
      Draw(kFont, 106, 80, 232);
      Draw(kFont, 107, 88, 232);
      // The bar spreads regrow from 0 to 150 across 23 pixels: 90 gives 13, from x = 72 up to 85.
      // It lies over the three cells above, so it has to be drawn after them.
      Stretch(kFont, 109, 72, 232, 72 + regrow * 23 / 150, 240);
    }
    Text(0, 230, "\x81", 0xffffff);
    std::snprintf(buf, sizeof buf, "\x80%d", lives);
    Text(6, 230, buf, 0xfff0e0);
  }

  const GfxData& data;
  Image img;
};

void Level1Screen(const GfxData& d, const std::string& dir) {
  Screen s(d, 320, 240);
  s.Tiles(kLevel1Map, 1408, true);  // the map's seam runs through the middle
  s.Draw(kClouds, 1, 40, 60);
  s.Draw(kClouds, 1, 290, 150);
  s.Draw(kClouds, 0, 270, 30);
  // A V formation of small planes led by a medium one, a big plane and a carrier.
  s.Draw(kPlane2, 1, 110, 70);
  s.Draw(kPlane2, 0, 86, 38);
  s.Draw(kPlane2, 0, 134, 38);
  s.Draw(kPlane2Flash, 0, 54, 54);
  s.Draw(kPlane2, 0, 166, 54);
  s.Draw(kPlane2, 2, 250, 110);
  float spin = 0.4f;
  // Turns an offset by spin, with y pointing down; (-16, -16) becomes about (-8.5, -21.0). Only
  // the positions turn: the parts themselves are drawn upright.
  auto rot = [&](float ox, float oy, float& rx, float& ry) {
    rx = ox * std::cos(spin) - oy * std::sin(spin);
    ry = oy * std::cos(spin) + ox * std::sin(spin);
  };
  float rx, ry;
  rot(-16, -16, rx, ry); s.Draw(kPlane2, 3, 60 + rx, 140 + ry);
  rot(16, -16, rx, ry); s.Draw(kPlane2, 3, 60 + rx, 140 + ry);
  s.Draw(kPlane2, 4, 60, 140);
  rot(-16, 16, rx, ry); s.Draw(kPlane2, 3, 60 + rx, 140 + ry);
  rot(16, 16, rx, ry); s.Draw(kPlane2, 3, 60 + rx, 140 + ry);
  s.Draw(kPlane2, 5, 200, 170);
  // Gems and debris.
  s.Draw(kGems, 0, 180, 120);
  s.Draw(kGems, 1, 190, 128);
  s.Draw(kGems, 2, 172, 132);
  s.Draw(kGems, 4, 150, 110);
  s.Draw(kGems, 6, 160, 100);
  // The debris set is numbered seven frames to a row. i picks the column and i * 2 % 9 the row, so
  // i = 5 shows frame 1 * 7 + 5 = 12, and the seven pieces come from seven different rows.
  for (int i = 0; i < 7; ++i) s.Draw(kDebris, (i * 2 % 9) * 7 + i, 150.0f + 9 * i, 84.0f + (i % 3) * 6, 0.5f * i);
  s.Draw(kBigExplosion, 6, 300, 200);
  s.Draw(kExplosion, 3, 30, 200);
  // Enemy bullets of every column, in their animation rows.
  for (int col = 0; col < 10; ++col)
    for (int r = 0; r < 2; ++r)
      s.Draw(kEnemyBullets, ((col + r) % 4) * 11 + col, 20.0f + col * 26, 176.0f + r * 22, col >= 3 ? 0.6f : 0);
  s.Draw(kEnemyBullets, 10, 290, 150);
  // The ship, its pods and shots.
  float sx = 150, sy = 200;
  s.Draw(kShip, 0, sx, sy);
  for (int k = 0; k < 3; ++k) {
    // 2.094 is a third of a full turn, so the three pods are evenly spaced on a circle of radius
    // 32.
    float a = 0.7f + k * 2.094f;
    s.Draw(kShip, 1, sx + 32 * std::cos(a), sy + 32 * std::sin(a), a);
  }
  for (int i = 0; i < 4; ++i) {
    s.Draw(kPlayerBullets, 0, sx - 7, sy - 30 - 26 * i);
    s.Draw(kPlayerBullets, 0, sx + 7, sy - 30 - 26 * i);
  }
  s.Draw(kPlayerBullets, 0, sx - 40, sy - 40, -0.3f);
  s.Draw(kPlayerBullets, 2, 110, 84);
  s.Draw(kPlayerBullets, 1, 96, 44);
  s.Hud(1234567, 37, 2, 90, 3);
  SavePng(s.img, dir + "/mock_level1.png", 2);
}

void Level2Screen(const GfxData& d, const std::string& dir) {
  Screen s(d, 320, 240);
  s.Tiles(kLevel2Map, 640, false);
  s.Draw(kTurrets, 9, 60, 40);
  s.Draw(kTurrets, 11, 260, 200);
  s.Draw(kTurrets, 0, 100, 60);
  s.Draw(kTurrets, 3, 100, 60);
  s.Draw(kTurrets, 12, 132, 60);
  s.Draw(kTurrets, 13, 224, 90);
  s.Draw(kTurrets, 14, 68, 92);
  s.Draw(kTank, 0, 30, 150);
  s.Draw(kPlane1, 1, 160, 130);
  s.Draw(kPlane1, 0, 80, 190);
  s.Draw(kPlane2, 5, 260, 140);
  s.Draw(kPlane2Flash, 5, 290, 60);
  s.Draw(kBigExplosion, 2, 200, 40);
  // Enemy bullet frames are numbered 11 to a row: i % 4 picks the row and 3 the column, so frames
  // 3, 14, 25 and 36 take turns.
  for (int i = 0; i < 8; ++i) s.Draw(kEnemyBullets, (i % 4) * 11 + 3, 140.0f + 12 * i, 170, 0.3f * i);
  for (int i = 0; i < 6; ++i) s.Draw(kEnemyBullets, (i % 4) * 11 + 7, 150.0f + 14 * i, 210, -0.2f * i);
  s.Draw(kEnemyBullets, 8, 250, 100, 0.2f);
  s.Draw(kEnemyBullets, 9, 262, 100, -0.2f);
  s.Draw(kShip, 5, 160, 215);
  s.Draw(kShip, 2, 160, 150);
  float e = 14;
  // The same frame four times, turned in quarter steps so that each corner around (160, 150) gets
  // its own facing.
  s.Draw(kShip, 8, 160 - e, 150 - e, 0);
  s.Draw(kShip, 8, 160 - e, 150 + e, -1.5707963f);
  s.Draw(kShip, 8, 160 + e, 150 + e, 3.1415926f);
  s.Draw(kShip, 8, 160 + e, 150 - e, 1.5707963f);
  s.Draw(kPlayerBullets, 3, 40, 100, 0, 3.0f);
  s.Hud(98765432100ull, 120, 3, 0, 1);
  SavePng(s.img, dir + "/mock_level2.png", 2);

  // The script's turrets at two moments, to check that they sit on their pads.
  for (int frame : {420, 800, 1400, 2040}) {
    Screen g(d, 320, 240);
    // Map and turrets both move half a pixel per frame, so a turret keeps its place on the map.
    // The scroll factor here and the one for y below have to stay equal.
    g.Tiles(kLevel2Map, 0.5f * (frame + 1), false);
    struct T {
      int f;
      float x, y;
      int type;
    };
    std::vector<T> ts;
    // Each block has seven turrets in staggered columns: even i gives one at j = 1, odd i gives
    // two at j = 0 and 2. The blocks start at x = 40 and x = 200.
    for (int f0 : {25, 575})
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
          if ((i % 2 == 0) == (j == 1)) ts.push_back({f0, (f0 == 25 ? 40.0f : 200.0f) + 16 * i, -16.0f - 32 * j, 0});
    const T more[] = {{125, 24, -180, 1}, {675, 84, -32, 1}, {675, 124, -56, 1}, {775, 240, -32, 2}, {775, 32, -100, 2},
                      {1257, 160, -32, 2}, {1257, 224, -50, 2}, {1257, 160, -68, 0}, {1257, 224, -86, 0},
                      {1257, 192, -77, 0}, {1257, 112, -32, 1}, {1257, 112, -56, 1}, {1257, 272, -50, 1},
                      {1257, 272, -74, 1}, {1907, 48, -16, 0}, {1907, 24, -32, 0}, {1907, 48, -48, 0},
                      {1907, 272, -66, 0}, {1907, 296, -82, 0}, {1907, 272, -98, 0}};
    ts.insert(ts.end(), std::begin(more), std::end(more));
    for (const T& t : ts) {
      if (frame < t.f) continue;
      // A turret with f = 25 and y = -48 has reached 149.5 in frame 420.
      float y = t.y + 0.5f * (frame - t.f);
      g.Draw(kTurrets, t.type == 2 ? 13 : t.type == 1 ? 12 : 0, t.x, y);
    }
    g.Draw(kShip, 0, 160, 210);
    SavePng(g.img, dir + "/mock_level2_frame" + std::to_string(frame) + ".png", 2);
  }

  Screen b(d, 320, 240);
  b.Tiles(kLevel2Map, 2300, false);
  b.Draw(kDoorBoss, 0, 100, 60);
  b.Draw(kDoorBoss, 1, 230, 60);
  b.Draw(kDoorBoss, 4, 100, 170);
  b.Draw(kDoorBoss, 5, 100, 170);
  b.Draw(kDoorBoss, 3, 230, 170);
  b.Draw(kShip, 0, 160, 220);
  SavePng(b.img, dir + "/mock_level2_boss.png", 2);
}

void BossScreen(const GfxData& d, const std::string& dir) {
  Screen s(d, 320, 240);
  s.Tiles(kLevel1Map, 100, true);
  for (int i = 0; i < 8; ++i)
    s.Draw(kLevel1Boss, i, 160.0f - 128 + 64 * (i % 4), 66.0f - 72 + 64 * (i / 4));
  for (int i = 0; i < 12; ++i) {
    // 30 degrees per step. With sine for x and minus cosine for y, the ring starts above the
    // centre and runs clockwise.
    float a = i * 0.5236f;
    s.Draw(kEnemyBullets, (i % 4) * 11 + 1, 160 + 50 * std::sin(a), 140 - 50 * std::cos(a));
  }
  s.Draw(kShip, 0, 160, 210);
  // The line has 14 characters of 8 pixels each; half of that is 4 * 14, which centres it on 160.
  s.Text(160 - 4 * 14, 180, "Level Complete", 0xffffff);
  SavePng(s.img, dir + "/mock_level1_boss.png", 2);

  Screen o(d, 320, 240);
  o.Tiles(kLevel2Map, 300, false);
  o.Draw(kTriBoss, 0, 160, 86);
  o.Draw(kArmBoss, 0, 160, 170);
  o.Draw(kArmBoss, 1, 160 + 86, 170);
  o.Draw(kArmBoss, 2, 160 + 86, 170 + 53);
  // The left segments are mirrored frames; approximate with a flipped draw.
  o.Draw(kOldEnemies, 0, 40, 40, 0.3f);
  o.Draw(kOldEnemies, 2, 280, 40, 0, 1.5f);
  o.Draw(kOldEnemies, 1, 280, 80);
  o.Draw(kOldEnemies, 0, 40, 110, 0, 0.5f);
  o.Draw(kBomb, 12, 60, 190, 0, -1);
  SavePng(o.img, dir + "/mock_other_bosses.png", 2);
}

void MenuScreen(const GfxData& d, const std::string& dir) {
  Screen s(d, 320, 240);
  // The map is 15 rows of 16 pixels, 240 in all. The second copy, 240 lower, closes the gap that
  // the shift by -100 leaves at the bottom.
  float y0 = -100;
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 20; ++i) {
      s.Draw(kMenuMap, i + 20 * j, 16.0f * i, y0 + 16 * j);
      s.Draw(kMenuMap, i + 20 * j, 16.0f * i, y0 + 240 + 16 * j);
    }
  // Counts down so that the black copy, one pixel right and down, lies under the white one as a
  // shadow.
  for (int k = 1; k >= 0; --k) {
    Rgba t = k ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    s.Draw(kTitle, 0, 80.0f + k, 64.0f + k, 0, 1, t);
    s.Draw(kTitle, 1, 144.0f + k, 192.0f + k, 0, 1, t);
  }
  s.Draw(kTitle, 2, 151, 116);
  s.Draw(kTitle, 3, 280, 227, 0, 1, Rgba{255, 255, 255, 255}, 0.5f);
  const char* items[4] = {"Arcade Mode", "How To Play", "Options", "Quit"};
  for (int i = 0; i < 4; ++i) s.Text(224, 92 + 16 * i, items[i], i == 0 ? 0xffff00 : 0xffffff);
  s.Text(208, 92, ">", 0xffff00);
  SavePng(s.img, dir + "/mock_menu.png", 2);

  Screen h(d, 320, 240);
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 20; ++i) h.Draw(kMenuMap, i + 20 * j, 16.0f * i, 16.0f * j);
  h.Text(80, 8, "High Scores", 0xffffff);
  const char* names[10] = {"ACE", "BOB", "CAT", "DAN", "EVE", "FOX", "GUS", "HAL", "IVY", "JOE"};
  for (int i = 0; i < 10; ++i) {
    int y = 32 + 20 * i;
    float x = 115 + 48;
    h.Score(static_cast<int>(x - 104), y, 1000000ull - 90000ull * i);
    h.Draw(kRanks, i, x - 136 + 1, static_cast<float>(y - 3), 0, 1, Rgba{0, 0, 0, 255});
    h.Draw(kRanks, i, x - 136, static_cast<float>(y - 4), 0, 1, i == 2 ? Rgba{255, 255, 0, 255} : Rgba{255, 255, 255, 255});
    for (int l = 0; l < 3; ++l) {
      // One-letter strings, because the letters stand 10 pixels apart where Text would put them 8
      // apart.
      char c[2] = {names[i][l], 0};
      h.Text(static_cast<int>(x + 8 + 10 * l), y, c, 0xffffff);
    }
  }
  h.Text(224, 108, "How To Play", 0xffffff);
  SavePng(h.img, dir + "/mock_highscores.png", 2);

  // The tutorial's panel and controller picture.
  Screen t(d, 320, 240);
  t.Tiles(kLevel1Map, 400, true);
  // Darkens the right half before any text or picture is drawn on it, so that those keep their
  // full brightness.
  for (int y = 0; y < 240; ++y)
    for (int x = 160; x < 320; ++x) t.img.Set(x, y, Scale(t.img.Get(x, y), 0.5f));
  t.Text(240 - 44, 16, "How to play", 0xffffff);
  t.Text(168, 48, "Use a joystick or\ncursor keys to\nmove around.", 0xffffff);
  t.Draw(kControls, 6, 200, 215);
  t.Draw(kControls, 10, 240, 215);
  t.Draw(kControls, 11, 280, 215);
  t.Draw(kShip, 0, 80, 200);
  t.Text(8, 100, "!\"#$%&'()*+,-./0123\n456789:;<=>?@ABCDEFG\nHIJKLMNOPQRSTUVWXYZ[\n\\]^_`abcdefghijklmno\npqrstuvwxyz{|}~", 0xffffff);
  char specials[16];
  for (int i = 0; i < 15; ++i) specials[i] = static_cast<char>(0x80 + i);
  specials[15] = 0;
  t.Text(8, 150, specials, 0xffffff);
  SavePng(t.img, dir + "/mock_tutorial.png", 2);
}

void SetSheets(const GfxData& d, const std::string& dir) {
  for (int set = 0; set < kSetCount; ++set) {
    const auto& frames = d.sets[set];
    if (frames.empty()) continue;
    std::string name = dir + "/set_" + std::to_string(set + 1) + "_" + SetName(set) + ".png";
    // Maps are drawn without gaps, 20 tiles to a row. Adding the pivot cancels the shift that Draw
    // makes, so each tile's top left corner lands on the grid.
    if (set == kLevel1Map || set == kLevel2Map || set == kMenuMap) {
      int rows = static_cast<int>(frames.size()) / 20;
      Screen s(d, 320, rows * 16);
      for (int i = 0; i < static_cast<int>(frames.size()); ++i)
        s.Draw(set, i, 16.0f * (i % 20) + frames[i].pivotX, 16.0f * (i / 20) + frames[i].pivotY);
      SavePng(s.img, name, set == kMenuMap ? 2 : 1);
      continue;
    }
    int cellW = 0, cellH = 0;
    for (const Frame& f : frames) {
      cellW = std::max(cellW, f.width + 4);
      cellH = std::max(cellH, f.height + 4);
    }
    // Bullets and debris keep the row lengths their frame numbers are built on. Other sets take as
    // many columns as fit in 640 pixels, but at least one: frames 32 wide give 36-pixel cells and
    // at most 17 columns.
    int cols = set == kEnemyBullets ? 11 : set == kDebris ? 7 : std::max(1, std::min(static_cast<int>(frames.size()), 640 / cellW));
    int rows = (static_cast<int>(frames.size()) + cols - 1) / cols;
    Screen s(d, cols * cellW, rows * cellH);
    // Replaces the constructor's black so that SavePng shows its checkerboard around the frames.
    s.img.Fill(kClear);
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
      const Frame& f = frames[i];
      s.Draw(set, i, (i % cols) * cellW + 2 + f.pivotX, (i / cols) * cellH + 2 + f.pivotY);
    }
    int zoom = cellW * cols > 400 ? 2 : 3;
    SavePng(s.img, name, zoom);
  }
}

// Sizes are compared first, so that both buffers of a memcmp have the same length. Empty sets are
// skipped because data() may then be null.
bool SameData(const GfxData& a, const GfxData& b) {
  if (a.textures.size() != b.textures.size() || a.sets.size() != b.sets.size()) return false;
  for (size_t i = 0; i < a.textures.size(); ++i)
    if (a.textures[i].w != b.textures[i].w || a.textures[i].h != b.textures[i].h ||
        std::memcmp(a.textures[i].px.data(), b.textures[i].px.data(), a.textures[i].px.size() * 4) != 0)
      return false;
  for (size_t s = 0; s < a.sets.size(); ++s) {
    if (a.sets[s].size() != b.sets[s].size()) return false;
    if (!a.sets[s].empty() && std::memcmp(a.sets[s].data(), b.sets[s].data(), a.sets[s].size() * sizeof(Frame)) != 0)
      return false;
  }
  return true;
}

}  // namespace

// Returns the exit code for main: 1 if the file can't be written or reads back differently, in
// which case no picture is drawn.
int WritePreview(const std::string& dir) {
  GfxData built = BuildGfx();
  std::string path = dir + "/gfx.dat";
  if (!WriteGfx(built, path)) {
    std::fprintf(stderr, "make_gfx: cannot write %s\n", path.c_str());
    return 1;
  }
  GfxData read;
  if (!ReadGfx(path, read) || !SameData(built, read)) {
    std::fprintf(stderr, "make_gfx: %s does not read back as written\n", path.c_str());
    return 1;
  }
  for (size_t i = 0; i < read.textures.size(); ++i)
    SavePng(read.textures[i], dir + "/page_" + std::to_string(i) + ".png", 1);
  SetSheets(read, dir);
  Level1Screen(read, dir);
  Level2Screen(read, dir);
  BossScreen(read, dir);
  MenuScreen(read, dir);
  std::printf("preview written to %s\n", dir.c_str());
  return 0;
}

}  // namespace gfx
