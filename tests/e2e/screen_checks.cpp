#include "screen_checks.h"

#include <cmath>
#include <cstring>

#include "game_process.h"

namespace {

// White or yellow: red and green both bright.
bool IsBright(const unsigned char* rgb) { return rgb[0] > 200 && rgb[1] > 200; }

// Text drawn with DrawText (x, y): 8 x 8 cells, the glyphs one pixel in.
ViewRect TextAt(int x, int y, int length) { return ViewRect{x, y, x + 8 * length + 1, y + 9}; }
ViewRect CentredText(int y, const char* text) {
  const int length = int(std::strlen(text));
  return TextAt(160 - 4 * length, y, length);
}

// Most of a word's glyph pixels: each 8 x 8 glyph lights a dozen or more
// of its view pixels, four screen pixels each.
bool WordShown(const ScreenImage& rgb, ViewRect rect, int letters) {
  return CountInView(rgb, rect, IsWhite) > letters * 12 * kViewScale * kViewScale / 2;
}

}  // namespace

bool MainMenuShown(const ScreenImage& rgb) { return WordShown(rgb, TextAt(224, 88, 13), 10); }

bool HudShown(const ScreenImage& rgb) { return CountInView(rgb, TextAt(97, 0, 2), IsBright) > 40; }

bool PausedShown(const ScreenImage& rgb) { return WordShown(rgb, CentredText(116, "Paused"), 6); }

bool LevelCompleteShown(const ScreenImage& rgb) {
  return WordShown(rgb, CentredText(60, "Level Complete"), 13);
}

bool WellDoneShown(const ScreenImage& rgb) { return WordShown(rgb, CentredText(80, "Well done!"), 8); }

bool GameOverShown(const ScreenImage& rgb) { return WordShown(rgb, CentredText(116, "Game Over"), 8); }

bool NewHighScoreShown(const ScreenImage& rgb) {
  return WordShown(rgb, CentredText(132, "New High Score!"), 13);
}

bool NinthRowNameShown(const ScreenImage& rgb) {
  // Row 8 stands at y 32 + 20 x 8; its three letters from x 216, 10 apart.
  return CountInView(rgb, ViewRect{216, 192, 246, 201}, IsBright) > 40;
}

bool QuitQuestionAnswerShown(const ScreenImage& rgb, bool yes) {
  // "Quit to Menu" at (112, 176); the answers 10 below, No 80 to the right.
  const int chosen = CountInView(rgb, yes ? TextAt(112, 186, 3) : TextAt(192, 186, 2), IsBright);
  const int other = CountInView(rgb, yes ? TextAt(192, 186, 2) : TextAt(112, 186, 3), IsBright);
  return chosen > 40 && other == 0;
}

ShipPicture FindShip(const ScreenImage& rgb) {
  // The trim and glass ramps of tools/gfx/palette.h, darkest first.
  static const unsigned kShipColours[] = {0x0c1850, 0x1a3090, 0x2850d0, 0x4c80f0, 0x88b8ff,
                                          0x102030, 0x1c5070, 0x2c90b0, 0x60d0e8, 0xc0f8ff};
  ShipPicture ship;
  if (rgb.size() != size_t(GameProcess::kScreenWidth) * GameProcess::kScreenHeight * 3) return ship;
  auto at = [&](int x, int y) {
    // One screen pixel stands for each view pixel.
    const size_t i = (size_t(kViewTop + kViewScale * y) * GameProcess::kScreenWidth + kViewLeft + kViewScale * x) * 3;
    return &rgb[i];
  };
  auto isShip = [&](int x, int y) {
    const unsigned char* p = at(x, y);
    const unsigned c = unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    for (unsigned k : kShipColours) {
      if (c == k) return true;
    }
    return false;
  };
  double sumX = 0, sumY = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (!isShip(x, y)) continue;
      ++ship.pixels;
      sumX += x;
      sumY += y;
    }
  }
  if (ship.pixels == 0) return ship;
  ship.x = sumX / ship.pixels;
  ship.y = sumY / ship.pixels;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (isShip(x, y) && std::hypot(x - ship.x, y - ship.y) > 20) ++ship.onOrbit;
    }
  }
  // The shots' cores are pure white; so are the HUD's lives and the level's
  // texts, which these rows leave out.
  for (int y = 12; y < ship.y - 16 && y < 226; ++y) {
    if (y >= 56 && y < 72) continue;
    for (int x = 0; x < 320; ++x) {
      const unsigned char* p = at(x, y);
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++ship.shots;
    }
  }
  return ship;
}
