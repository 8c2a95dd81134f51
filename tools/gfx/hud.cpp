// HUD pieces of the font set, the controller pictures of the tutorial and the
// rank badges of the high-score table.
#include "tools/gfx/art.h"
#include "tools/gfx/lettering.h"
#include "tools/gfx/painter.h"

#include <cmath>

namespace gfx {

namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// A small picture given as rows of palette letters; '.' is clear.
struct Grid {
  const char* rows[8];
};

Image FromGrid(const Grid& g, const char* keys, const Rgba* colours, bool shadow) {
  Image img(8, 8);
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8 && g.rows[y][x]; ++x) {
        char c = g.rows[y][x];
        if (c == '.') continue;
        if (pass == 0) {
          if (x + 1 < 8 && y + 1 < 8) img.Set(x + 1, y + 1, kBlack);
          continue;
        }
        for (int k = 0; keys[k]; ++k)
          if (keys[k] == c) img.Set(x, y, colours[k]);
      }
  return img;
}

// Frames 95 and up of the font set. Keys: W white, L light grey, G grey,
// B blue, C cyan, D dark blue, R red, Y yellow, O orange, K near black.
const char kKeys[] = "WLGBCDRYOK";
const Rgba kColours[] = {kWhite,         Hex(0xc8d0e0), Hex(0x8890a8), Hex(0x3060d0), Hex(0x60e0ff),
                         Hex(0x182868), Hex(0xe03030), Hex(0xffe040), Hex(0xff9020), Hex(0x101018)};

const Grid kIcons[] = {
    // 95: multiplication sign
    {{"........", "........", "W...W...", ".W.W....", "..W.....", ".W.W....", "W...W...", "........"}},
    // 96: lives icon, a small ship
    {{"...W....", "..LCL...", "..LWL...", ".BLWLB..", "BBLLLBB.", "B.GLG.B.", "..O.O...", "........"}},
    // 97: right-pointing cursor
    {{"W.......", "WW......", "WWW.....", "WWWW....", "WWW.....", "WW......", "W.......", "........"}},
    // 98: left-pointing cursor
    {{"...W....", "..WW....", ".WWW....", "WWWW....", ".WWW....", "..WW....", "...W....", "........"}},
    // 99: up arrow
    {{"..W.....", ".WWW....", "WWWWW...", "..W.....", "..W.....", "..W.....", "..W.....", "........"}},
    // 100: down arrow
    {{"..W.....", "..W.....", "..W.....", "..W.....", "WWWWW...", ".WWW....", "..W.....", "........"}},
    // 101: star
    {{"..Y.....", "..Y.....", "YYWYY...", ".YWY....", ".Y.Y....", "Y...Y...", "........", "........"}},
    // 102: heart
    {{"........", ".RR.RR..", "RWRRRRR.", "RRRRRRR.", ".RRRRR..", "..RRR...", "...R....", "........"}},
    // 103: gem
    {{"........", ".CCCC...", "CWCCBC..", "CCCBBC..", ".CBBD...", "..CD....", "........", "........"}},
    // 104: pod icon
    {{"........", "..CCC...", ".CWWCB..", ".CWCCB..", ".CCCBB..", "..BBB...", "........", "........"}},
    // 105: bar, left end
    {{".LLLLLLL", "LKKKKKKK", "LKKKKKKK", "LKKKKKKK", "LKKKKKKK", "LKKKKKKK", "LKKKKKKK", ".GGGGGGG"}},
    // 106: bar, middle
    {{"LLLLLLLL", "KKKKKKKK", "KKKKKKKK", "KKKKKKKK", "KKKKKKKK", "KKKKKKKK", "KKKKKKKK", "GGGGGGGG"}},
    // 107: bar, right end
    {{"LLLLLLL.", "KKKKKKKG", "KKKKKKKG", "KKKKKKKG", "KKKKKKKG", "KKKKKKKG", "KKKKKKKG", "GGGGGGG."}},
    // 108: small dot
    {{"........", "........", "..WW....", ".WWWW...", ".WWWW...", "..WW....", "........", "........"}},
};

Image BarFill() {
  // Stretched over the bar's inside; the clear top and bottom rows leave the
  // frame's edges showing.
  Image img(8, 8);
  const u32 rows[6] = {0xd0fcff, 0x80f0ff, 0x40d0ff, 0x30b0f0, 0x2080d0, 0x1850a0};
  for (int y = 1; y < 7; ++y)
    for (int x = 0; x < 8; ++x) img.Set(x, y, Hex(rows[y - 1]));
  return img;
}

}  // namespace

Image FontFrame(int i) {
  if (i < 95) return FontGlyph(i);
  if (i == 109) return BarFill();
  int k = i - 95;
  bool shadow = k < 10 || k == 13;  // the bar pieces sit flush without one
  return FromGrid(kIcons[k], kKeys, kColours, shadow);
}

Image ControlsFrame(int i) {
  const std::vector<Ramp> pal = {
      Ramp{0x141820, 0x242a36, 0x363e4e, 0x4c566a, 0x66728a},  // housing
      Ramp{0x2a2e38, 0x444a58, 0x626a7c, 0x8a92a4, 0xb4bccc},  // metal shaft
      Ramp{0x501010, 0x8c1c1c, 0xc83030, 0xf05a4a, 0xffa090},  // red knob / fire button
      Ramp{0x101c50, 0x1c3490, 0x3058d0, 0x5c8cf0, 0xa0c8ff},  // blue bomb button
      Ramp{0x603000, 0xa05810, 0xe09020, 0xffc050, 0xfff0a0},  // lit fire button
      Ramp{0x103050, 0x2068a0, 0x40a8e8, 0x80e0ff, 0xe0ffff},  // lit bomb button
  };
  if (i < 9) {
    // Stick directions by frame: centre, right, left, up, down, UL, UR, DL, DR.
    static const int dir[9][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    float dx = dir[i][0], dy = dir[i][1];
    if (dx != 0 && dy != 0) {
      dx *= 0.72f;
      dy *= 0.72f;
    }
    Relief r(32, 32);
    r.Ellipsoid(16, 18, 13, 11, 0, 3, 0);
    r.Ellipsoid(16, 18, 7, 6, 2, 1, 0);
    r.ToneLine(9, 18, 23, 18, -0.15f);
    float kx = 16 + dx * 6, ky = 13 + dy * 5;
    r.Rod(16, 18, kx, ky + 2, 2.0f, 3, 2, 1);
    r.Ellipsoid(kx, ky, 6, 6, 5, 5, 2);
    Image img = r.Render(pal);
    // Little arrows on the base show the direction being pushed.
    if (i != 0) {
      int ax = static_cast<int>(16 + dir[i][0] * 12), ay = static_cast<int>(18 + dir[i][1] * 10);
      img.FillRect(ax - 1, ay - 1, 2, 2, Hex(0xffe040));
    }
    return img;
  }
  bool fire = i < 11, on = (i - 9) % 2 == 1;
  Relief r(24, 32);
  r.Ellipsoid(12, 12, 10, 9, 0, 3, 0);
  int mat = fire ? (on ? 4 : 2) : (on ? 5 : 3);
  r.Ellipsoid(12, on ? 12.5f : 11, 7, 6, 2, on ? 1.5f : 4, mat);
  Image img = r.Render(pal);
  TinyText(img, 12 - TinyWidth(fire ? "FIRE" : "BOMB") / 2, 25, fire ? "FIRE" : "BOMB",
           on ? Hex(0xffffff) : Hex(0x9098a8));
  return img;
}

Image RankFrame(int i) {
  // Light grey so that the game's tint (white or yellow) shows; the number
  // is cut into the plate.
  Relief r(32, 16);
  r.Box(1, 1, 29, 15, 0, 2.5f, 0);  // leaves a gap before the score
  const std::vector<Ramp> pal = {Ramp{0x70707a, 0x9a9aa4, 0xc4c4cc, 0xe4e4ea, 0xffffff}};
  Image img = r.Render(pal);
  static const char* const kSuffix[10] = {"ST", "ND", "RD", "TH", "TH", "TH", "TH", "TH", "TH", "TH"};
  char num[4];
  int n = i + 1;
  int len = n >= 10 ? 2 : 1;
  num[0] = static_cast<char>(n >= 10 ? '1' : '0' + n);
  num[1] = static_cast<char>(n >= 10 ? '0' : 0);
  num[2] = 0;
  int width = 6 * len - 1 + 1 + TinyWidth(kSuffix[i]);
  int x = 15 - width / 2;
  FontText(img, x, 4, num, Hex(0x303038));
  TinyText(img, x + 6 * len, 4, kSuffix[i], Hex(0x303038));
  return img;
}

}  // namespace gfx
