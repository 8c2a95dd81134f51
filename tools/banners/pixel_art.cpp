/*
 * Holds sprites as rows of letters with a palette each and paints them as enlarged blocks on a
 * Canvas. The fixed sprites are built once and shared by reference, while gems are built per call
 * from a shade table. DrawSprite does the painting and the centred form only works out its corner;
 * the shadow walks the same rows but ignores the palette. DrawShipWithPods combines these with
 * glows, relying on the order of painting for depth.
 */
#include "tools/banners/pixel_art.h"

#include <cmath>
#include <string>

namespace banners {

// Measures the first row only, so all rows should be equally long or centring goes off. No rows
// gives 0.
int Sprite::Width() const { return rows.empty() ? 0 : int(std::string(rows[0]).size()); }

// Palette letters are case-sensitive: 'C' and 'c' are two different colours here. A letter without
// a palette entry would leave a hole in the sprite but still cast a shadow.
const Sprite& ShipSprite() {
  static const Sprite kShip = {
      {
          ".......W.......",
          "......WLW......",
          "......LCL......",
          ".....LCcCL.....",
          ".....LccCL.....",
          ".....LMcML.....",
          "....DLMMMLD....",
          "...DDLMMMLDD...",
          "..DDRLMLMLRDD..",
          ".DDRRLMLMLRRDD.",
          "DDRRDLMMMLDRRDD",
          "DDDDDLMMMLDDDDD",
          "D..DDLLDLLDD..D",
          "....DMD.DMD....",
          "....OYO.OYO....",
          ".....O...O.....",
      },
      {
          {'W', Rgb(250, 252, 255)},
          {'L', Rgb(185, 205, 228)},
          {'M', Rgb(112, 134, 168)},
          {'D', Rgb(44, 64, 118)},
          {'R', Rgb(226, 64, 52)},
          {'C', Rgb(206, 250, 255)},
          {'c', Rgb(70, 196, 246)},
          {'O', Rgb(255, 138, 30)},
          {'Y', Rgb(255, 232, 96)},
      },
  };
  return kShip;
}

const Sprite& PodSprite() {
  static const Sprite kPod = {
      {
          "..ggg..",
          ".gWwgg.",
          "gWwwggd",
          "gwwggdd",
          "gggggdd",
          ".gggdd.",
          "..ddd..",
      },
      {
          {'W', Rgb(245, 255, 245)},
          {'w', Rgb(150, 255, 190)},
          {'g', Rgb(40, 200, 120)},
          {'d', Rgb(12, 110, 74)},
      },
  };
  return kPod;
}

// A fighter flying down the screen, nose at the bottom.
const Sprite& SwooperSprite() {
  static const Sprite kSwooper = {
      {
          ".....kRRRk.....",
          "......kRk......",
          ".......R.......",
          "......kRk......",
          "kkkkkkRoRkkkkkk",
          "kRRRRRRoRRRRRRk",
          ".kRRRRRoRRRRRk.",
          "..kkkkRoRkkkk..",
          "......RyR......",
          "......kyk......",
          ".......k.......",
      },
      {
          {'k', Rgb(70, 20, 34)},
          {'R', Rgb(206, 52, 46)},
          {'o', Rgb(255, 150, 90)},
          {'y', Rgb(255, 226, 110)},
      },
  };
  return kSwooper;
}

const Sprite& BomberSprite() {
  static const Sprite kBomber = {
      {
          "........kGGGk........",
          ".........kGk.........",
          "..........G..........",
          "kkkkkkkkkGGGkkkkkkkkk",
          "kGGGGGGGGGlGGGGGGGGGk",
          "kGlGGGGGGGlGGGGGGGlGk",
          ".kkkGGkkkGlGkkkGGkkk.",
          "....kEk..GlG..kEk....",
          ".........GlG.........",
          ".........GcG.........",
          ".........kck.........",
          "..........k..........",
      },
      {
          {'k', Rgb(34, 38, 54)},
          {'G', Rgb(118, 128, 150)},
          {'l', Rgb(190, 200, 220)},
          {'E', Rgb(255, 150, 50)},
          {'c', Rgb(120, 220, 240)},
      },
  };
  return kBomber;
}

const Sprite& TankSprite() {
  static const Sprite kTank = {
      {
          ".....b.....",
          ".....b.....",
          ".....b.....",
          "ww..kbk..ww",
          "wwTTTbTTTww",
          "wwTtkkktTww",
          "wwTkTTTkTww",
          "wwTkTtTkTww",
          "wwTkTTTkTww",
          "wwTtkkktTww",
          "wwTTTTTTTww",
          "wwTTTTTTTww",
          "ww.......ww",
      },
      {
          {'w', Rgb(46, 44, 40)},
          {'T', Rgb(150, 130, 86)},
          {'t', Rgb(200, 182, 130)},
          {'k', Rgb(84, 70, 46)},
          {'b', Rgb(60, 58, 54)},
      },
  };
  return kTank;
}

// Returned by value, since the palette depends on the argument.
Sprite GemSprite(int colour) {
  static const int kShades[4][4][3] = {
      {{255, 150, 150}, {236, 54, 70}, {170, 20, 50}, {96, 8, 32}},
      {{170, 255, 170}, {60, 220, 90}, {20, 150, 60}, {8, 84, 40}},
      {{170, 210, 255}, {60, 130, 250}, {30, 70, 200}, {16, 30, 110}},
      {{255, 245, 170}, {250, 200, 50}, {210, 130, 20}, {120, 66, 10}},
  };
  // The mask keeps the index inside the table for any int: 4 wraps to 0 and -1 to 3. The four
  // shades run from light to dark and feed 'L', 'l', 'm' and 'd'.
  const auto& s = kShades[colour & 3];
  Sprite gem = {
      {
          "...W...",
          "..WLl..",
          ".WLLlm.",
          "WLLllmd",
          ".Llmmd.",
          "..lmd..",
          "...d...",
      },
      {
          {'W', Rgb(255, 255, 255)},
          {'L', Rgb(s[0][0], s[0][1], s[0][2])},
          {'l', Rgb(s[1][0], s[1][1], s[1][2])},
          {'m', Rgb(s[2][0], s[2][1], s[2][2])},
          {'d', Rgb(s[3][0], s[3][1], s[3][2])},
      },
  };
  return gem;
}

void DrawSprite(Canvas& canvas, const Sprite& sprite, int x, int y, int scale) {
  for (int row = 0; row < sprite.Height(); ++row) {
    const std::string line = sprite.rows[size_t(row)];
    for (int col = 0; col < int(line.size()); ++col) {
      // The first matching entry wins. '.' has no entry, so the search ends without painting and
      // the background shows through.
      for (const auto& entry : sprite.palette) {
        if (entry.first != line[size_t(col)]) continue;
        canvas.FillRect(x + col * scale, y + row * scale, scale, scale, entry.second);
        break;
      }
    }
  }
}

// Scales before halving, which keeps odd widths centred: a pod 7 cells wide at scale 2 starts 14 /
// 2 = 7 pixels left of cx, where halving first would give 6.
void DrawSpriteCentred(Canvas& canvas, const Sprite& sprite, int cx, int cy, int scale) {
  DrawSprite(canvas, sprite, cx - sprite.Width() * scale / 2, cy - sprite.Height() * scale / 2, scale);
}

// Uses the same corner arithmetic as DrawSpriteCentred, so the shadow matches the sprite exactly
// but for (dx, dy). Call it before drawing the sprite, or the shadow darkens it.
void DrawSpriteShadow(Canvas& canvas, const Sprite& sprite, int cx, int cy, int scale, int dx, int dy) {
  const int x = cx - sprite.Width() * scale / 2 + dx, y = cy - sprite.Height() * scale / 2 + dy;
  for (int row = 0; row < sprite.Height(); ++row) {
    const std::string line = sprite.rows[size_t(row)];
    for (int col = 0; col < int(line.size()); ++col) {
      // The blocks do not overlap, so the 0.3 alpha is applied once per pixel and the shadow stays
      // even.
      if (line[size_t(col)] != '.') canvas.FillRect(x + col * scale, y + row * scale, scale, scale, Rgb(0, 12, 20, 0.3f));
    }
  }
}

void DrawShipWithPods(Canvas& canvas, int cx, int cy, float phase) {
  constexpr float kPi = 3.14159265f;
  const float rx = 27.0f, ry = 11.0f;
  const float oy = cy + 3.0f;
  // Dots the orbit with 30 points of light, 12 degrees apart.
  for (int i = 0; i < 60; i += 2) {
    const float a = 2 * kPi * i / 60;
    canvas.Add(int(cx + rx * std::cos(a)), int(oy + ry * std::sin(a)), Rgb(80, 220, 150), 0.22f);
  }
  // Pods behind the ship first, then the ship, then the pods in front; each
  // pod leaves a fading trail along the orbit.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) DrawSpriteCentred(canvas, ShipSprite(), cx, cy, 2);
    for (int i = 0; i < 3; ++i) {
      // Spaces the three pods a third of a turn apart.
      const float a = phase + 2 * kPi * i / 3;
      // y grows downwards, so a positive sine is the lower, nearer half of the orbit. With phase
      // 0.9 the sines are about 0.78, 0.15 and -0.93: two pods in front and one behind.
      const bool front = std::sin(a) > 0;
      // Each pod passes this test in exactly one of the two passes, so none is drawn twice.
      if (front != (pass == 1)) continue;
      for (int k = 1; k <= 6; ++k) {
        // The trail lies at smaller angles, 0.13 radians apart, with strength falling from 0.43
        // next to the pod to 0.08 at its end.
        const float t = a - k * 0.13f;
        canvas.Glow(cx + rx * std::cos(t), oy + ry * std::sin(t), 3.5f, Rgb(80, 255, 170), 0.5f - k * 0.07f);
      }
      const float px = cx + rx * std::cos(a), py = oy + ry * std::sin(a);
      canvas.Glow(px, py, 10.0f, Rgb(60, 255, 160), 0.35f);
      // Glows take fractions, but sprites need whole pixels, so the position is rounded to the
      // nearest one.
      DrawSpriteCentred(canvas, PodSprite(), int(std::lround(px)), int(std::lround(py)), 2);
    }
  }
}

}  // namespace banners
