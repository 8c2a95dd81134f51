#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/graphics/texture.h"

// Six banners that slide in one after another while the game loads, stay,
// and slide out again, on the splash's own millisecond clock.
constexpr int SplashBannerCount = 6;

extern Array<SplashTexture*> SplashTextures;  // display order, top first
extern i32 SplashSlideMs;                     // one slide in, or out
extern i32 SplashStaggerMs;                   // between neighbouring banners
extern i32 SplashEndTime;                     // every banner gone
extern i32 SplashBannerWidths[SplashBannerCount];
extern i32 SplashBannerHeights[SplashBannerCount];

// Loads data/pelkora_compo/index1..6.php.png in a shuffled order; true
// when at least one loaded. A banner that does not load stays a blank
// texture in its place.
bool LoadSplashScreen();
// The same from another folder (tests).
bool LoadSplashScreenFrom(const char* folder);
// Clears the window and draws every banner at splash time t (ms).
void DrawSplashScreen(int t);
void UnloadSplashScreen();

// Fills a texture with an image file as the splash draws it: RGBA, upside
// down in the texture's bottom-left corner. False (texture untouched) when
// the file does not load.
bool LoadBannerImage(const char* path, PixelTexture* texture);

struct SplashBannerPlace {
  int x;
  int y;
};

// Top-left corner of every banner at splash time t in a view of the given
// size; n banners with their widths and heights, top first.
void ComputeSplashPlaces(int t, int viewWidth, int viewHeight, int n, const i32* widths, const i32* heights,
                         SplashBannerPlace* places);
