#pragma once
// The six splash banners, drawn shown stacked on black while the game loads.
#include <vector>

#include "tools/banners/canvas.h"

namespace banners {

struct BannerRecipe {
  const char* file;
  int width, height;
  void (*draw)(Canvas&);
};

// In file order: index1.php.png .. index6.php.png.
const std::vector<BannerRecipe>& AllBanners();

void DrawTitleBanner(Canvas& canvas);
void DrawPodsBanner(Canvas& canvas);
void DrawTaglineBanner(Canvas& canvas);
void DrawCoastBanner(Canvas& canvas);
void DrawGemsBanner(Canvas& canvas);
void DrawGroundBanner(Canvas& canvas);

}  // namespace banners
