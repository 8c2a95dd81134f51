#include "engine/graphics/splash_screen.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/graphics/render_state.h"
#include "engine/window/video.h"

Array<SplashTexture*> SplashTextures;
i32 SplashSlideMs = 300;
i32 SplashStaggerMs = 40;
i32 SplashEndTime = SplashSlideMs + 6 * SplashStaggerMs + 5000;
i32 SplashBannerWidths[SplashBannerCount] = {468, 468, 468, 468, 468, 468};
i32 SplashBannerHeights[SplashBannerCount] = {60, 60, 60, 92, 60, 123};

namespace {

// Sizes by file number; the shuffle reorders the live tables above.
const i32 kFileBannerWidths[SplashBannerCount] = {468, 468, 468, 468, 468, 468};
const i32 kFileBannerHeights[SplashBannerCount] = {60, 60, 60, 92, 60, 123};

constexpr int kMaxBannerSize = 4096;

// Any loaded surface (8-bit paletted PNGs included) as 32-bit pixels whose
// bytes lie R, G, B, A in memory, whatever the machine's byte order.
SDL_Surface* ConvertToRgba(SDL_Surface* source) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
  const Uint32 r = 0xff000000, g = 0x00ff0000, b = 0x0000ff00, a = 0x000000ff;
#else
  const Uint32 r = 0x000000ff, g = 0x0000ff00, b = 0x00ff0000, a = 0xff000000;
#endif
  SDL_Surface* model = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, r, g, b, a);
  if (model == nullptr) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurface(source, model->format, SDL_SWSURFACE);
  SDL_FreeSurface(model);
  return converted;
}

void UploadBlank(SplashTexture* texture) {
  if (texture->Resize(256, 256, true, false)) texture->Upload();
}

}  // namespace

bool LoadBannerImage(const char* path, PixelTexture* texture) {
  // SDL_image opens by name and would wait for good on a fifo.
  if (!IsRegularFile(path)) return false;
  SDL_Surface* loaded = IMG_Load(path);
  if (loaded == nullptr) return false;
  SDL_Surface* image = ConvertToRgba(loaded);
  SDL_FreeSurface(loaded);
  if (image == nullptr) return false;
  bool ok = image->w >= 1 && image->h >= 1 && image->w <= kMaxBannerSize && image->h <= kMaxBannerSize &&
            texture->Resize(image->w, image->h, true, false);
  if (ok && SDL_MUSTLOCK(image)) ok = SDL_LockSurface(image) == 0;
  if (ok) {
    // Texture row r takes image row (height - 1 - r): the picture lies upside
    // down at the bottom, and the drawing flips it back.
    const u8* rows = static_cast<const u8*>(image->pixels);
    const size_t rowBytes = static_cast<size_t>(image->w) * 4;
    for (int r = 0; r < texture->height; ++r) {
      const int imageRow = texture->height - 1 - r;
      if (imageRow >= image->h) continue;
      std::memcpy(texture->pixels + static_cast<size_t>(r) * texture->width * 4,
                  rows + static_cast<size_t>(imageRow) * image->pitch, rowBytes);
    }
    if (SDL_MUSTLOCK(image)) SDL_UnlockSurface(image);
  }
  SDL_FreeSurface(image);
  return ok;
}

bool LoadSplashScreenFrom(const char* folder) {
  UnloadSplashScreen();
  std::memcpy(SplashBannerWidths, kFileBannerWidths, sizeof SplashBannerWidths);
  std::memcpy(SplashBannerHeights, kFileBannerHeights, sizeof SplashBannerHeights);
  if (!SplashTextures.Resize(SplashBannerCount)) return false;

  bool anyLoaded = false;
  for (int i = 0; i < SplashBannerCount; ++i) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/index%d.php.png", folder, i + 1);
    SplashTexture* texture = new SplashTexture();
    texture->filtered = 1;
    SplashTextures[i] = texture;
    if (LoadBannerImage(path, texture)) {
      texture->Upload();
      anyLoaded = true;
    } else {
      UploadBlank(texture);
    }
  }

  if (anyLoaded) {
    // The C library's generator, not the game's: the order changes from run
    // to run and the game's random sequence is untouched.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int k = 0; k < 15; ++k) {
      const int a = std::rand() % SplashBannerCount;
      const int b = std::rand() % SplashBannerCount;
      if (a == b) continue;
      SplashTexture* t = SplashTextures[a];
      SplashTextures[a] = SplashTextures[b];
      SplashTextures[b] = t;
      const i32 w = SplashBannerWidths[a];
      SplashBannerWidths[a] = SplashBannerWidths[b];
      SplashBannerWidths[b] = w;
      const i32 h = SplashBannerHeights[a];
      SplashBannerHeights[a] = SplashBannerHeights[b];
      SplashBannerHeights[b] = h;
    }
  }
  return anyLoaded;
}

bool LoadSplashScreen() { return LoadSplashScreenFrom("data/pelkora_compo"); }

void UnloadSplashScreen() {
  for (SplashTexture* t : SplashTextures) delete t;
  SplashTextures.Clear();
}

void ComputeSplashPlaces(int t, int viewWidth, int viewHeight, int n, const i32* widths, const i32* heights,
                         SplashBannerPlace* places) {
  int spare = viewHeight;
  for (int i = 0; i < n; ++i) spare -= heights[i];
  int scroll = 0;
  if (spare < 0) {
    // Taller than the view: hold the banners close and scroll them up
    // through the overflow once all are in.
    const int overflow = -spare + 4 * n + 4;
    const int start = SplashSlideMs + n * SplashStaggerMs;
    if (t > start && SplashEndTime > start) scroll = -((t - start) * overflow / (SplashEndTime - start));
    spare = 4 * n + 4;
  }
  const int slideOutStart = SplashEndTime - SplashSlideMs;
  int above = 0;
  for (int i = 0; i < n; ++i) {
    // The top banner moves first, each next one a stagger later, coming in
    // as going out, so every banner is outside at 0 and at the end time.
    const int tIn = t - i * SplashStaggerMs;
    const int tOut = t + (n - 1 - i) * SplashStaggerMs;
    int x = (viewWidth - widths[i]) / 2;
    const int y =
        static_cast<int>(std::trunc(static_cast<double>(spare) * (i + 1) / (n + 1) + scroll)) + above;
    int shift = 0;
    if (tIn < SplashSlideMs) {
      shift = (viewWidth - x) * (SplashSlideMs - tIn) / SplashSlideMs;
    } else if (tOut > slideOutStart) {
      shift = (-x - widths[i]) * (tOut - slideOutStart) / SplashSlideMs;
    }
    // Even banners enter from the right and leave to the left; odd ones the
    // other way.
    if (i & 1) shift = -shift;
    places[i] = {x + shift, y};
    above += heights[i];
  }
}

void DrawSplashScreen(int t) {
  const int viewWidth = static_cast<int>(ScreenWidth > 640.0f ? ScreenWidth : 640.0f);
  const int viewHeight = static_cast<int>(ScreenHeight > 480.0f ? ScreenHeight : 480.0f);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, viewWidth, viewHeight, 0, 0, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const int n = SplashTextures.count < SplashBannerCount ? SplashTextures.count : SplashBannerCount;
  SplashBannerPlace places[SplashBannerCount];
  ComputeSplashPlaces(t, viewWidth, viewHeight, n, SplashBannerWidths, SplashBannerHeights, places);
  for (int i = 0; i < n; ++i) {
    SplashTexture* texture = SplashTextures[i];
    if (texture == nullptr) continue;
    texture->Bind();
    SetRenderState(Texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const f32 left = static_cast<f32>(places[i].x);
    const f32 top = static_cast<f32>(places[i].y);
    const f32 right = left + static_cast<f32>(texture->width);
    const f32 bottom = top + static_cast<f32>(texture->height);
    // The picture lies upside down in the texture; t = 1 is its top row.
    // Counter-clockwise on the y-down view, so culling keeps it.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(left, top);
    glTexCoord2f(0, 0);
    glVertex2f(left, bottom);
    glTexCoord2f(1, 0);
    glVertex2f(right, bottom);
    glTexCoord2f(1, 1);
    glVertex2f(right, top);
    glEnd();
  }
}
