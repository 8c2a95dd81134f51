// Sprite, text and score drawing in a real GL context (offscreen driver, no
// X server) at window scale 2: every test draws from a hand-built font
// texture, reads the frame back and compares it with a picture painted from
// what the frames say.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/debug_console.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/text.h"
#include "engine/window/video.h"
#include "tests/support/offscreen_gl.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kScale = 2;
constexpr int kAtlas = 128;  // 16 x 16 cells of 8 x 8 texels
constexpr int kGlyphFrames = 112;
constexpr int kRankFirstCell = 100;

// Glyph cell k: a pattern of its own, so a wrong glyph shows.
bool Lit(int cell, int u, int v) { return ((cell * 7 + u * 3 + v * 5 + (u * v)) % 3) == 0 || u == v; }

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
Rgb FromHex(u32 c) { return {int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)}; }
const Rgb kBlack{0, 0, 0};

// The window as the frames say it should look, in physical pixels.
struct Picture {
  std::vector<Rgb> px = std::vector<Rgb>(kWidth * kHeight, kBlack);

  // A glyph cell as an axis-aligned quad of 8 x 8 texels at scale 1:
  // lit texels take the colour, the rest draw black (no blending).
  void Cell(int cell, int left, int top, Rgb colour) {
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        const Rgb c = Lit(cell, u, v) ? colour : kBlack;
        for (int dy = 0; dy < kScale; ++dy) {
          for (int dx = 0; dx < kScale; ++dx) Set(left + u * kScale + dx, top + v * kScale + dy, c);
        }
      }
    }
  }
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) px[size_t(y) * kWidth + size_t(x)] = c;
  }
};

class DrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { windowOk = OpenOffscreenGlWindow(kWidth, kHeight); }

  void SetUp() override {
    if (!windowOk) GTEST_SKIP() << "no offscreen GL window: " << SDL_GetError();
    SetScreenSize(kWidth, kHeight);
    SetupLighting();  // the game's GL state: culling on, cache in step
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 320, 240, 0, -1, 1);  // the y-down playfield
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    atlas = new PixelTexture();
    ASSERT_TRUE(atlas->Resize(kAtlas, kAtlas, true, false));
    for (int cell = 0; cell < 256; ++cell) {
      for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
          const int x = (cell % 16) * 8 + u, y = (cell / 16) * 8 + v;
          u8* p = atlas->pixels + (size_t(y) * kAtlas + size_t(x)) * 4;
          const u8 on = Lit(cell, u, v) ? 255 : 0;
          p[0] = p[1] = p[2] = p[3] = on;
        }
      }
    }
    atlas->Upload();
    for (int k = 0; k < kGlyphFrames; ++k) FontSprites.Add(CellFrame(k));
    for (int r = 0; r < 10; ++r) RankSprites.Add(CellFrame(kRankFirstCell + r));
  }

  void TearDown() override {
    FontSprites.Destroy();
    RankSprites.Destroy();
    delete atlas;
    atlas = nullptr;
    ResetMissingFrames();
  }

  SpriteFrame CellFrame(int cell) const {
    SpriteFrame f;
    f.texture = atlas;
    f.width = f.height = 8;
    f.s0 = f32((cell % 16) * 8) / kAtlas;
    f.t0 = f32((cell / 16) * 8) / kAtlas;
    f.ds = f.dt = 8.0f / kAtlas;
    f.pivotX = f.pivotY = 0;
    return f;
  }

  static Rgb ReadPixel(const std::vector<u8>& buffer, int x, int y) {
    const u8* p = &buffer[(size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  static std::vector<u8> ReadBack() {
    std::vector<u8> buffer(size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return buffer;
  }

  void ExpectScreen(const Picture& want) {
    const std::vector<u8> got = ReadBack();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgb g = ReadPixel(got, x, y), w = want.px[size_t(y) * kWidth + size_t(x)];
        if (g == w) continue;
        if (++wrong <= 5) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): got " << g.r << "," << g.g << "," << g.b
                        << " want " << w.r << "," << w.g << "," << w.b;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  static inline bool windowOk = false;
  PixelTexture* atlas = nullptr;
};

TEST_F(DrawingTest, TextPlacesGlyphsByColumnAndLine) {
  // Glyphs sit one pixel right of and below their cell; newline restarts
  // the column 8 pixels lower; space and control bytes take a column; a
  // byte past the font draws nothing.
  DrawText(10, 20, "A\nB", 0xf0d0b0);
  DrawText(100, 20,
           "A B\x81\t\xff"
           "C",
           0x40ff80);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  Picture want;
  const Rgb c1 = FromHex(0xf0d0b0), c2 = FromHex(0x40ff80);
  want.Cell('A' - 33, (10 + 1) * kScale, (20 + 1) * kScale, c1);
  want.Cell('B' - 33, (10 + 1) * kScale, (28 + 1) * kScale, c1);
  want.Cell('A' - 33, (100 + 1) * kScale, 21 * kScale, c2);
  want.Cell('B' - 33, (100 + 16 + 1) * kScale, 21 * kScale, c2);
  want.Cell(96, (100 + 24 + 1) * kScale, 21 * kScale, c2);  // lives icon
  want.Cell('C' - 33, (100 + 48 + 1) * kScale, 21 * kScale, c2);
  ExpectScreen(want);
  EXPECT_EQ(MissingFrameCount(), 1);  // 0xff
}

TEST_F(DrawingTest, ScoreDigitsTakeTheirGroupColours) {
  struct Case {
    u64 score;
    bool highlight;
    u32 colours[12];
  };
  constexpr u32 G = 0x808080, W = 0xffffff, A = 0xffe0c0, B = 0xf0ffc0, C = 0xc0f0e0, D = 0xc0c0ff;
  const Case cases[] = {
      {0, false, {G, G, G, G, G, G, G, G, G, G, G, D}},
      {1234567, false, {G, G, G, G, G, B, C, C, C, D, D, D}},
      {999999999999ull, false, {A, A, A, B, B, B, C, C, C, D, D, D}},
      {1000000000000ull, false, {A, A, A, B, B, B, C, C, C, D, D, D}},  // clamped to twelve nines
      {~0ull, false, {A, A, A, B, B, B, C, C, C, D, D, D}},
      {405, true, {G, G, G, G, G, G, G, G, G, W, W, W}},
  };
  Picture want;
  int y = 10;
  for (const Case& c : cases) {
    DrawScore(16, y, c.score, c.highlight);
    char digits[13];
    FormatScoreDigits(c.score, digits);
    for (int i = 0; i < 12; ++i)
      want.Cell(digits[i] - 33, (16 + 8 * i) * kScale, y * kScale, FromHex(c.colours[i]));
    y += 12;
  }
  ExpectScreen(want);
}

TEST(ScoreDigits, ClampToTwelveDigits) {
  struct Case {
    u64 score;
    const char* digits;
  };
  const Case cases[] = {{0, "000000000000"},
                        {1234567, "000001234567"},
                        {100000000, "000100000000"},
                        {999999999999ull, "999999999999"},
                        {1000000000000ull, "999999999999"},
                        {~0ull, "999999999999"}};
  for (const Case& c : cases) {
    char digits[13];
    FormatScoreDigits(c.score, digits);
    EXPECT_STREQ(digits, c.digits) << c.score;
  }
}

TEST_F(DrawingTest, ScoreRowDrawsScoreBadgeAndLetters) {
  const char name[3] = {'A', 'B', 'C'};
  DrawScoreRow(name, 500, 160.0f, 100, 3, 2 | 4, 1);
  DrawScoreRow(name, -5, 160.0f, 140, 10, 0, -1);  // no badge 10; negative score shows 0

  Picture want;
  const int xs = 160 + 48;
  char digits[13];
  FormatScoreDigits(500, digits);
  for (int i = 0; i < 12; ++i) {
    want.Cell(digits[i] - 33, (xs - 104 + 8 * i) * kScale, 100 * kScale,
              i < 9 ? Rgb{128, 128, 128} : FromHex(0xffffff));
  }
  want.Cell(kRankFirstCell + 3, (xs - 136 + 1) * kScale, (100 - 3) * kScale, kBlack);
  want.Cell(kRankFirstCell + 3, (xs - 136) * kScale, (100 - 4) * kScale, FromHex(0xffff00));
  const u32 letterColours[3] = {0x808080, 0xffff00, 0x808080};
  for (int i = 0; i < 3; ++i) {
    want.Cell(name[i] - 33, (xs + 8 + 10 * i + 1) * kScale, (100 + 1) * kScale, FromHex(letterColours[i]));
  }

  FormatScoreDigits(0, digits);
  const u32 groups[4] = {0xffe0c0, 0xf0ffc0, 0xc0f0e0, 0xc0c0ff};
  for (int i = 0; i < 12; ++i) {
    want.Cell(digits[i] - 33, (xs - 104 + 8 * i) * kScale, 140 * kScale,
              i < 11 ? Rgb{128, 128, 128} : FromHex(groups[3]));
  }
  for (int i = 0; i < 3; ++i)
    want.Cell(name[i] - 33, (xs + 8 + 10 * i + 1) * kScale, 141 * kScale, FromHex(0xffffff));
  ExpectScreen(want);
  EXPECT_EQ(MissingFrameCount(), 1);  // rank 10
}

TEST_F(DrawingTest, PositionSnapsToThePhysicalPixelGrid) {
  // At scale 2, 10.3 lands on 10.0 and 10.6 on 10.5; truncation toward zero.
  const SpriteFrame frame = CellFrame(40);
  SetRenderState(Texture);
  glColor4f(1, 1, 1, 1);
  frame.Draw(Vec2(10.3f, 20.0f), 0.0f, 1.0f);
  frame.Draw(Vec2(30.6f, 20.74f), 0.0f, 1.0f);
  SpriteFrame pivoted = CellFrame(41);
  pivoted.pivotX = 2;
  pivoted.pivotY = 3;
  pivoted.DrawPlain(Vec2(60.9f, 50.2f), 0.0f, 1.0f);

  Picture want;
  const Rgb white{255, 255, 255};
  want.Cell(40, 20, 40, white);
  want.Cell(40, 61, 41, white);
  want.Cell(41, 121 - 2 * kScale, 100 - 3 * kScale, white);
  ExpectScreen(want);
  EXPECT_EQ(SnapToPixelGrid(-0.2f), 0.0f);
  EXPECT_EQ(SnapToPixelGrid(-0.7f), -0.5f);
  EXPECT_EQ(SnapToPixelGrid(-1.3f), -1.0f);
}

TEST_F(DrawingTest, RotationTurnsClockwiseAboutThePivotAndScaleGrows) {
  // A 4 x 2 frame of distinct colours, pivot at its top-left, drawn at
  // (100, 100) turned a quarter clockwise and doubled: texel (u, v) ends
  // up left of the pivot column v and below it at row u.
  PixelTexture* texture = new PixelTexture();
  ASSERT_TRUE(texture->Resize(4, 2, true, false));
  auto colour = [](int u, int v) { return Rgb{40 + 60 * u, 80 + 150 * v, 200 - 40 * u}; };
  for (int v = 0; v < 2; ++v) {
    for (int u = 0; u < 4; ++u) {
      u8* p = texture->pixels + (v * 4 + u) * 4;
      const Rgb c = colour(u, v);
      p[0] = u8(c.r), p[1] = u8(c.g), p[2] = u8(c.b), p[3] = 255;
    }
  }
  texture->Upload();
  SpriteFrame frame;
  frame.texture = texture;
  frame.width = 4;
  frame.height = 2;
  frame.s0 = frame.t0 = 0;
  frame.ds = frame.dt = 1;
  frame.pivotX = frame.pivotY = 0;
  frame.DrawPlain(Vec2(100, 100), 3.14159265f / 2, 2.0f);

  const std::vector<u8> got = ReadBack();
  for (int v = 0; v < 2; ++v) {
    for (int u = 0; u < 4; ++u) {
      // Each texel is a 2 x 2 playfield square: x in [100 - 2 (v + 1), 100 - 2 v],
      // y in [100 + 2 u, 100 + 2 (u + 1)]; its centre in physical pixels:
      const int cx = (100 - 2 * v - 1) * kScale, cy = (100 + 2 * u + 1) * kScale;
      EXPECT_EQ(ReadPixel(got, cx, cy), colour(u, v)) << u << "," << v;
    }
  }
  // Nothing right of the pivot or above it.
  EXPECT_EQ(ReadPixel(got, 100 * kScale + 3, 101 * kScale), kBlack);
  EXPECT_EQ(ReadPixel(got, 97 * kScale, 100 * kScale - 3), kBlack);
  // The matrix stack is left as it was.
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
  delete texture;
}

TEST_F(DrawingTest, FramesWithoutTextureAndAnEmptyConsoleDrawNothing) {
  SpriteFrame none;
  none.DrawPlain(Vec2(50, 50), 0.0f, 1.0f);
  none.DrawPlain(Vec2(50, 50), 1.0f, 3.0f);
  DebugConsole::Printf("ignored %d", 1);
  DebugConsole::Age();
  DebugConsole::Draw();
  EXPECT_EQ(DebugConsole::Messages.count, 0);
  ExpectScreen(Picture());
}

TEST(DebugConsoleAge, KeepsTheNewest28AndDropsOldOnesFromTheFront) {
  DebugMessage m{};
  for (int i = 0; i < 30; ++i) {
    m.age = i < 5 ? 249 : 10;  // the first five are about to expire
    DebugConsole::Messages.Add(m);
  }
  DebugConsole::Age();
  // Two go for the limit of 28; then three more that reached 250.
  EXPECT_EQ(DebugConsole::Messages.count, 25);
  EXPECT_EQ(DebugConsole::Messages[0].age, 11);
  DebugConsole::Clear();
  EXPECT_EQ(DebugConsole::Messages.count, 0);
}

}  // namespace

namespace {

TEST_F(DrawingTest, SpritesStillDrawAfterTheModeChangesBackAndForth) {
  // Fullscreen and back restarts the video subsystem: a new GL context that
  // knows none of the old texture names until they are uploaded again.
  IsFullscreen = 0;
  WindowedSize[0] = kWidth;
  WindowedSize[1] = kHeight;
  FullscreenSize[0] = kWidth;
  FullscreenSize[1] = kHeight;
  ToggleFullscreen();
  ToggleFullscreen();
  ASSERT_EQ(IsFullscreen, 0);
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 320, 240, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  CellFrame(52).DrawPlain(Vec2(40.0f, 30.0f), 0.0f, 1.0f);
  DrawText(100, 60, "Ok", 0xffffff);

  Picture want;
  const Rgb white{255, 255, 255};
  want.Cell(52, 80, 60, white);
  want.Cell('O' - 33, 202, 122, white);  // glyphs sit one pixel in
  want.Cell('k' - 33, 218, 122, white);
  ExpectScreen(want);
}

}  // namespace
