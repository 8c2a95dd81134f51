// The splash banners: where each one stands at a given time (pure), and the
// loading and drawing of real PNG files in an offscreen GL window.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/graphics/render_state.h"
#include "engine/graphics/splash_screen.h"
#include "engine/window/video.h"
#include "tests/support/offscreen_gl.h"

namespace {

const i32 kWidths[6] = {468, 468, 468, 468, 468, 468};
const i32 kHeights[6] = {60, 60, 60, 92, 60, 123};

struct Places {
  SplashBannerPlace p[6];
};
Places At(int t, int w, int h, const i32* heights = kHeights) {
  Places out;
  ComputeSplashPlaces(t, w, h, 6, kWidths, heights, out.p);
  return out;
}
bool Outside(const SplashBannerPlace& p, int width, int viewWidth) {
  return p.x >= viewWidth || p.x + width <= 0;
}

TEST(SplashPlaces, EveryBannerStartsAndEndsOutsideTheView) {
  for (int t : {0, 5540}) {
    const Places a = At(t, 640, 480);
    for (int i = 0; i < 6; ++i)
      EXPECT_TRUE(Outside(a.p[i], 468, 640)) << "t " << t << " banner " << i << " x " << a.p[i].x;
  }
  EXPECT_EQ(SplashEndTime, 5540);
}

TEST(SplashPlaces, AllInPlaceAt540WithGapsOfThreeOrFour) {
  const Places a = At(540, 640, 480);
  int bottom = 0;
  int gaps = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a.p[i].x, (640 - 468) / 2) << i;
    const int gap = a.p[i].y - bottom;
    EXPECT_TRUE(gap == 3 || gap == 4) << "gap above banner " << i << ": " << gap;
    gaps += gap;
    bottom = a.p[i].y + kHeights[i];
  }
  const int last = 480 - bottom;
  EXPECT_TRUE(last == 3 || last == 4) << last;
  EXPECT_EQ(gaps + last, 480 - 455);
  // Held until the top banner starts to leave.
  const Places held = At(5040, 640, 480);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(held.p[i].x, a.p[i].x) << i;
}

TEST(SplashPlaces, TopBannerMovesFirstAndNeighboursSlideOppositeWays) {
  struct Case {
    int t;
    int banner;
    int sign;  // of x minus the resting x
  };
  const Case cases[] = {
      {150, 0, +1},  {150, 1, -1},   // coming in: even from the right, odd from the left
      {300, 0, 0},   {300, 5, -1},   // the top one is in place first
      {5100, 0, -1}, {5100, 1, +1},  // going out: even to the left, odd to the right
      {5100, 5, 0},                  // and the bottom one leaves last
  };
  const int rest = (640 - 468) / 2;
  for (const Case& c : cases) {
    const int dx = At(c.t, 640, 480).p[c.banner].x - rest;
    EXPECT_EQ((dx > 0) - (dx < 0), c.sign) << "t " << c.t << " banner " << c.banner << " dx " << dx;
  }
}

TEST(SplashPlaces, LargerViewCentresTheBanners) {
  const Places a = At(540, 1280, 1024);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a.p[i].x, (1280 - 468) / 2);
  const int top = a.p[0].y;
  const int bottom = 1024 - (a.p[5].y + kHeights[5]);
  EXPECT_LE(std::abs(top - bottom), 1) << top << " " << bottom;
}

TEST(SplashPlaces, BannersTallerThanTheViewScrollUpUntilTheLastShows) {
  const i32 tall[6] = {123, 123, 123, 123, 123, 123};  // 738 in a 480 view
  const Places in = At(540, 640, 480, tall);
  EXPECT_EQ(in.p[0].y, 4);  // packed with 4-pixel gaps
  EXPECT_EQ(in.p[1].y, 4 + 123 + 4);
  const Places end = At(SplashEndTime, 640, 480, tall);
  EXPECT_EQ(480 - (end.p[5].y + 123), 4);  // the bottom banner ends 4 pixels above the edge
  const Places mid = At(3040, 640, 480, tall);
  EXPECT_LT(mid.p[0].y, in.p[0].y);
  EXPECT_GT(mid.p[0].y, end.p[0].y);
}

// A PNG writer for the fixtures: stored (uncompressed) deflate blocks.
using Bytes = std::vector<u8>;
u32 Crc(const u8* p, size_t n, u32 c = 0xffffffffu) {
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return c;
}
void PutBe(Bytes& b, u32 v) {
  for (int i = 3; i >= 0; --i) b.push_back(u8(v >> (8 * i)));
}
void Chunk(Bytes& png, const char* type, const Bytes& data) {
  PutBe(png, u32(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  PutBe(png, Crc(body.data(), body.size()) ^ 0xffffffffu);
}
// rows: each row's bytes without the filter byte.
Bytes Png(int w, int h, u8 colourType, u8 bitDepth, const std::vector<Bytes>& rows,
          const Bytes& palette = {}) {
  Bytes raw;
  for (const Bytes& r : rows) {
    raw.push_back(0);
    raw.insert(raw.end(), r.begin(), r.end());
  }
  Bytes z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(u8(n)), z.push_back(u8(n >> 8)), z.push_back(u8(~n)), z.push_back(u8(~n >> 8));
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
  }
  u32 a = 1, b = 0;
  for (u8 c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  PutBe(z, b << 16 | a);

  Bytes png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  Bytes ihdr;
  PutBe(ihdr, u32(w));
  PutBe(ihdr, u32(h));
  ihdr.insert(ihdr.end(), {bitDepth, colourType, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  if (!palette.empty()) Chunk(png, "PLTE", palette);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

struct Rgba {
  u8 r, g, b, a;
  bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Banner file k (1..6): its top half in one colour, the bottom half in
// another, so a picture drawn upside down shows.
Rgba TopColour(int k) { return {u8(40 * k), u8(200 - 20 * k), 90, 255}; }
Rgba BottomColour(int k) { return {u8(250 - 30 * k), 30, u8(25 * k), u8(k == 2 ? 128 : 255)}; }

Bytes BannerPng(int k, int w, int h) {
  std::vector<Bytes> rows;
  if (k == 1) {
    // Two colours: IMG_Load hands this back as an 8-bit paletted surface.
    const Rgba t = TopColour(k), b = BottomColour(k);
    for (int y = 0; y < h; ++y) rows.push_back(Bytes(size_t((w + 7) / 8), y < h / 2 ? 0x00 : 0xff));
    return Png(w, h, 3, 1, rows, {t.r, t.g, t.b, b.r, b.g, b.b});
  }
  for (int y = 0; y < h; ++y) {
    const Rgba c = y < h / 2 ? TopColour(k) : BottomColour(k);
    Bytes row;
    for (int x = 0; x < w; ++x) row.insert(row.end(), {c.r, c.g, c.b, c.a});
    rows.push_back(row);
  }
  return Png(w, h, 6, 8, rows);
}

class SplashTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { windowOk = OpenOffscreenGlWindow(640, 480); }

  void SetUp() override {
    if (!windowOk) GTEST_SKIP() << "no offscreen GL window: " << SDL_GetError();
    SetScreenSize(640, 480);
    SetupLighting();
    char pattern[] = "/tmp/ombrin_splash_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    listBefore = TextureList;
  }
  void TearDown() override {
    UnloadSplashScreen();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  void WriteBanners(std::initializer_list<int> files) {
    for (int k : files) {
      const Bytes png = BannerPng(k, kWidths[k - 1], kHeights[k - 1]);
      const std::string path = dir + "/index" + std::to_string(k) + ".php.png";
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(png.data(), 1, png.size(), f);
      std::fclose(f);
    }
  }

  static Rgba TexturePixel(const PixelTexture* t, int x, int row) {
    const u8* p = t->pixels + (size_t(row) * size_t(t->width) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  static bool Blank(const PixelTexture* t) {
    for (size_t i = 0; i < size_t(t->width) * t->height * 4; ++i) {
      if (t->pixels[i] != 0) return false;
    }
    return true;
  }
  // Which file a loaded banner came from, by its colours; 0 for blank.
  static int FileOf(const PixelTexture* t) {
    if (Blank(t)) return 0;
    for (int k = 1; k <= 6; ++k) {
      if (TexturePixel(t, 0, t->height - 1) == TopColour(k)) return k;
    }
    return -1;
  }

  static inline bool windowOk = false;
  std::string dir;
  ManagedTexture* listBefore = nullptr;
};

TEST_F(SplashTest, MissingBannerLeavesABlankTextureAndSizesMoveWithTheirBanners) {
  WriteBanners({1, 2, 4, 5, 6});  // file 3 is missing
  ASSERT_TRUE(LoadSplashScreenFrom(dir.c_str()));
  ASSERT_EQ(SplashTextures.count, 6);
  std::map<int, int> seen;
  for (int i = 0; i < 6; ++i) {
    const SplashTexture* t = SplashTextures[i];
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->filtered, 1);
    const int k = FileOf(t);
    ASSERT_GE(k, 0) << "banner " << i << " matches no file";
    ++seen[k];
    if (k == 0) {
      EXPECT_EQ(t->width, 256);
      EXPECT_EQ(t->height, 256);
      EXPECT_EQ(SplashBannerHeights[i], kHeights[2]);
      continue;
    }
    // The table entry went along with its banner through the shuffle.
    EXPECT_EQ(SplashBannerHeights[i], kHeights[k - 1]) << "banner " << i << " from file " << k;
    EXPECT_EQ(t->width, 512);
    EXPECT_EQ(t->height, RoundUpToPowerOfTwo(kHeights[k - 1]));
    // Upside down in the bottom-left corner: the top image row is the last
    // texture row, the bottom image row lies h - 1 rows above it.
    const int h = kHeights[k - 1];
    EXPECT_EQ(TexturePixel(t, 467, t->height - 1), TopColour(k));
    EXPECT_EQ(TexturePixel(t, 0, t->height - h), BottomColour(k));
    EXPECT_EQ(TexturePixel(t, 468, t->height - 1), (Rgba{0, 0, 0, 0}));
    if (t->height > h) {
      EXPECT_EQ(TexturePixel(t, 0, t->height - h - 1), (Rgba{0, 0, 0, 0}));
    }
  }
  EXPECT_EQ(seen.size(), 6u);  // every file once and one blank

  UnloadSplashScreen();
  EXPECT_EQ(SplashTextures.count, 0);
  EXPECT_EQ(TextureList, listBefore);
}

TEST_F(SplashTest, NoBannersMeansBlackAndUnshuffled) {
  EXPECT_FALSE(LoadSplashScreenFrom(dir.c_str()));
  ASSERT_EQ(SplashTextures.count, 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(Blank(SplashTextures[i]));
    EXPECT_EQ(SplashBannerHeights[i], kHeights[i]);
  }
  DrawSplashScreen(540);
  std::vector<u8> buffer(640 * 480 * 4);
  glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
  for (size_t i = 0; i < buffer.size(); i += 4) {
    ASSERT_EQ(buffer[i] | buffer[i + 1] | buffer[i + 2], 0) << "pixel " << i / 4;
  }
}

TEST_F(SplashTest, DrawsEveryBannerUprightInItsPlace) {
  WriteBanners({1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(LoadSplashScreenFrom(dir.c_str()));
  DrawSplashScreen(540);
  std::vector<u8> buffer(640 * 480 * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  auto screen = [&](int x, int y) {
    const u8* p = &buffer[(size_t(479 - y) * 640 + size_t(x)) * 4];
    return Rgba{p[0], p[1], p[2], 255};
  };
  SplashBannerPlace places[6];
  ComputeSplashPlaces(540, 640, 480, 6, SplashBannerWidths, SplashBannerHeights, places);
  for (int i = 0; i < 6; ++i) {
    const int k = FileOf(SplashTextures[i]);
    ASSERT_GT(k, 0);
    const int h = SplashBannerHeights[i];
    Rgba top = TopColour(k), bottom = BottomColour(k);
    bottom.a = 255;
    EXPECT_EQ(screen(places[i].x + 234, places[i].y + h / 4), top) << "banner " << i;
    EXPECT_EQ(screen(places[i].x + 10, places[i].y + 3 * h / 4), bottom) << "banner " << i;
  }
  // The gap left of the banners stays black.
  EXPECT_EQ(screen(places[0].x - 5, places[0].y + 10), (Rgba{0, 0, 0, 255}));
}

}  // namespace
