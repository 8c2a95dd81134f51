// make_banners <folder>: writes the splash banners index1.php.png .. index6.php.png.
#include <cstdio>
#include <string>

#include "tools/banners/banners.h"
#include "tools/banners/png_file.h"
#include "tools/common/atomic_file.h"

namespace banners {

// Width and height size both the canvas handed to the draw function and the encoded PNG. The names
// are joined to the folder given on the command line.
const std::vector<BannerRecipe>& AllBanners() {
  static const std::vector<BannerRecipe> kBanners = {
      {"index1.php.png", 468, 60, DrawTitleBanner},  {"index2.php.png", 468, 60, DrawPodsBanner},
      {"index3.php.png", 468, 60, DrawTaglineBanner}, {"index4.php.png", 468, 92, DrawCoastBanner},
      {"index5.php.png", 468, 60, DrawGemsBanner},   {"index6.php.png", 468, 123, DrawGroundBanner},
  };
  return kBanners;
}

}  // namespace banners

// Exits with 2 on wrong usage and 1 at the first banner that fails; banners written before that
// stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_banners <folder>\n");
    return 2;
  }
  for (const banners::BannerRecipe& recipe : banners::AllBanners()) {
    banners::Canvas canvas(recipe.width, recipe.height);
    recipe.draw(canvas);
    std::string error;
    const std::vector<u8> png = banners::EncodePng(recipe.width, recipe.height, canvas.ToRgba(), &error);
    const std::string path = std::string(argv[1]) + "/" + recipe.file;
    // An empty result is the encoder's sign of failure. Testing it first keeps an empty file from
    // being written and leaves the encoder's message in error.
    if (png.empty() || !tools::WriteFileAtomically(path, png, &error)) {
      std::fprintf(stderr, "make_banners: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  std::printf("make_banners: %zu banners in %s\n", banners::AllBanners().size(), argv[1]);
  return 0;
}
