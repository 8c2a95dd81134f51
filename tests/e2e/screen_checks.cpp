#include "screen_checks.h"

#include <cmath>
#include <cstring>

#include "game_process.h"

namespace {

// White or yellow: red and green both bright.
bool IsBright(const unsigned char* rgb) { return rgb[0] > 200 && rgb[1] > 200; }

bool IsShadow(const unsigned char* rgb) { return rgb[0] < 24 && rgb[1] < 24 && rgb[2] < 24; }

const unsigned char* ViewPixel(const ScreenImage& rgb, int x, int y) {
  return &rgb[(size_t(kViewTop + kViewScale * y) * GameProcess::kScreenWidth + kViewLeft + kViewScale * x) * 3];
}

unsigned ViewColour(const ScreenImage& rgb, int x, int y) {
  const unsigned char* p = ViewPixel(rgb, x, y);
  return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
}

template <size_t N>
bool OneOf(unsigned colour, const unsigned (&colours)[N]) {
  for (unsigned k : colours) {
    if (colour == k) return true;
  }
  return false;
}

// The font's glyphs cast a black shadow one pixel to the lower right: text
// is where pixels of its colour have one, which white clouds or sparkles
// never do. Counts view pixels.
int TextPixels(const ScreenImage& rgb, ViewRect rect, bool (*colour)(const unsigned char*)) {
  if (rgb.size() != size_t(GameProcess::kScreenWidth) * GameProcess::kScreenHeight * 3) return 0;
  int count = 0;
  for (int y = rect.top; y < rect.bottom && y + 1 < 240; ++y) {
    for (int x = rect.left; x < rect.right && x + 1 < 320; ++x) {
      if (colour(ViewPixel(rgb, x, y)) && IsShadow(ViewPixel(rgb, x + 1, y + 1))) ++count;
    }
  }
  return count;
}

// The 8 x 8 cell of a text's letter i, drawn with DrawText (x, y).
ViewRect LetterCell(int x, int y, int i) { return ViewRect{x + 8 * i, y, x + 8 * i + 8, y + 9}; }

// Every letter of the text, drawn at (x, y), casts its shadow (the least,
// "." or "!", casts three pixels of it), and nothing stands in the spaces.
bool TextShown(const ScreenImage& rgb, int x, int y, const char* text,
               bool (*colour)(const unsigned char*) = IsWhite) {
  for (int i = 0; text[i] != 0; ++i) {
    const int pixels = TextPixels(rgb, LetterCell(x, y, i), colour);
    if (text[i] == ' ' ? pixels != 0 : pixels < 3) return false;
  }
  return true;
}

bool CentredTextShown(const ScreenImage& rgb, int y, const char* text) {
  return TextShown(rgb, 160 - 4 * int(std::strlen(text)), y, text);
}

}  // namespace

bool MainMenuShown(const ScreenImage& rgb) { return TextShown(rgb, 224, 92, "Arcade Mode"); }

bool HudShown(const ScreenImage& rgb) { return TextShown(rgb, 97, 0, "\x80", IsBright); }

bool PausedShown(const ScreenImage& rgb) { return CentredTextShown(rgb, 116, "Paused"); }

bool DemonstrationShown(const ScreenImage& rgb) { return CentredTextShown(rgb, 116, "Demonstration"); }

bool TutorialShown(const ScreenImage& rgb) { return TextShown(rgb, 196, 16, "How to play"); }

bool GameOverShown(const ScreenImage& rgb) { return CentredTextShown(rgb, 116, "Game Over"); }

bool NewHighScoreShown(const ScreenImage& rgb) { return CentredTextShown(rgb, 132, "New High Score!"); }

bool TableRowNameShown(const ScreenImage& rgb, int row) {
  // Row i stands at y 32 + 20 i, its first letter at x 216.
  return TextPixels(rgb, LetterCell(216, 32 + 20 * row, 0), IsBright) >= 3;
}

bool QuitQuestionAnswerShown(const ScreenImage& rgb, bool yes) {
  // "Quit to Menu" at (112, 176); the answers 10 below it, No 80 to the
  // right; the other answer is grey.
  return yes ? TextShown(rgb, 112, 186, "Yes", IsBright) && !TextShown(rgb, 192, 186, "No", IsBright)
             : TextShown(rgb, 192, 186, "No", IsBright) && !TextShown(rgb, 112, 186, "Yes", IsBright);
}

ShipPicture FindShip(const ScreenImage& rgb) {
  // The trim and glass ramps of tools/gfx/palette.h, darkest first, and the
  // glow of tools/gfx/effects.cpp's PlayerShot (its white core is as white
  // as a cloud).
  static const unsigned kShipColours[] = {0x0c1850, 0x1a3090, 0x2850d0, 0x4c80f0, 0x88b8ff,
                                          0x102030, 0x1c5070, 0x2c90b0, 0x60d0e8, 0xc0f8ff};
  static const unsigned kShotColours[] = {0x2070e0, 0x80e0ff};
  ShipPicture ship;
  if (rgb.size() != size_t(GameProcess::kScreenWidth) * GameProcess::kScreenHeight * 3) return ship;
  auto is = [&](int x, int y, const auto& colours) {
    const unsigned char* p = ViewPixel(rgb, x, y);
    const unsigned c = unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    for (unsigned k : colours) {
      if (c == k) return true;
    }
    return false;
  };
  double sumX = 0, sumY = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (!is(x, y, kShipColours)) continue;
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
      if (is(x, y, kShipColours) && std::hypot(x - ship.x, y - ship.y) > 20) ++ship.onOrbit;
      if (is(x, y, kShotColours) && y < ship.y - 16) ++ship.shots;
    }
  }
  return ship;
}

bool ShipShown(const ScreenImage& rgb) { return HudShown(rgb) && FindShip(rgb).pixels > 100; }

LevelPicture FindLevelPicture(const ScreenImage& rgb) {
  // The enemy ramps of tools/gfx/palette.h no ship, pod or debris wears
  // (those share the gunmetal): the planes' olive, tan and red.
  static const unsigned kEnemyColours[] = {
      0x1c2410, 0x34401c, 0x56622c, 0x7a8640, 0xa4ae60, 0xccd488, 0x3c2c18, 0x64482a, 0x8c6a40,
      0xb4925c, 0xdcbc84, 0xf4e0b0, 0x300808, 0x601010, 0x9c2018, 0xd04028, 0xf07a48, 0xffb880};
  // Rims and bodies of tools/gfx/effects.cpp's EnemyBullet, less those an
  // explosion or the HUD paints too; their cores are white.
  static const unsigned kBulletColours[] = {
      0x801040, 0xe02878, 0xff88c0, 0x801808, 0xe84820, 0xffa060, 0x805000, 0xf0a020, 0xffe070, 0xffd0ff,
      0xff60ff, 0xd030d0, 0x7020c0, 0xb070ff, 0xc04000, 0x1840a0, 0x4090ff, 0xb0e0ff, 0xa01010, 0xb01878,
      0xff60c0, 0xb05000, 0xffb020};
  // tools/gfx/tiles.cpp's clouds, near and far, their white left out.
  static const unsigned kCloudColours[] = {0xdce6f2, 0xaebcd2, 0xe0e8f4, 0xc0ccdc, 0x98a6bc};
  // tools/gfx/level1_map.cpp's water, deep to shoal.
  static const unsigned kSeaColours[] = {0x183870, 0x1e5090, 0x2a7cae, 0x46a8bc};
  LevelPicture picture;
  if (rgb.size() != size_t(GameProcess::kScreenWidth) * GameProcess::kScreenHeight * 3) return picture;
  auto count = [](unsigned c, const auto& colours) {
    for (unsigned k : colours) {
      if (c == k) return 1;
    }
    return 0;
  };
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const unsigned char* p = ViewPixel(rgb, x, y);
      const unsigned c = unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
      picture.enemies += count(c, kEnemyColours);
      picture.bullets += count(c, kBulletColours);
      picture.clouds += count(c, kCloudColours);
      picture.sea += count(c, kSeaColours);
    }
  }
  return picture;
}

GroundPicture FindGroundPicture(const ScreenImage& rgb) {
  // tools/gfx/palette.h's camouflage and olive ramps: tools/gfx/enemies.cpp
  // paints the tank's hull and the big turret's ring with the one, the
  // small turret's ring with the other, which level 2's planes never wear.
  // (The other small turret's rust ring is the debris's colour.)
  static const unsigned kArmourColours[] = {0x141c10, 0x24341c, 0x3a5028, 0x547038, 0x74904c, 0x98b068};
  static const unsigned kTurretColours[] = {0x1c2410, 0x34401c, 0x56622c, 0x7a8640, 0xa4ae60, 0xccd488};
  // tools/gfx/level2_map.cpp's meadow greens, hedgerows and the unmixed
  // stripes of its crop rows, and tools/gfx/terrain.cpp's trees.
  static const unsigned kFieldColours[] = {0x4e8032, 0x5a8e38, 0x689c40, 0x3a5a24, 0x3c6424, 0xa89048,
                                           0x5a4028, 0x183418, 0x245024, 0x346e2c, 0x4c8c38, 0x6cac4c};
  GroundPicture picture;
  if (rgb.size() != size_t(GameProcess::kScreenWidth) * GameProcess::kScreenHeight * 3) return picture;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const unsigned c = ViewColour(rgb, x, y);
      picture.armour += OneOf(c, kArmourColours);
      picture.turrets += OneOf(c, kTurretColours);
      picture.fields += OneOf(c, kFieldColours);
    }
  }
  return picture;
}
