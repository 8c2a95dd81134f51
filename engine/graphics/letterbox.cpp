#include "engine/graphics/letterbox.h"

namespace {

// Window sizes come as floats from the video code; anything that is not a
// sane pixel count (negative, NaN, absurdly large) must not reach the
// integer arithmetic below.
i32 WholePixels(f32 size) {
  if (!(size > 0)) return 0;
  if (size > 1048576.0f) return 1048576;
  return i32(size);
}

}  // namespace

Letterbox ComputeLetterbox(f32 screenWidth, f32 screenHeight) {
  Letterbox box{};
  const i32 w = WholePixels(screenWidth);
  const i32 h = WholePixels(screenHeight);
  const i32 vw = w < h * 4 / 3 ? w : h * 4 / 3;
  const i32 vh = vw * 3 / 4;
  const i32 dx = (w - vw) / 2;
  const i32 dy = (h - vh) / 2;
  box.windowWidth = w;
  box.windowHeight = h;
  box.viewX = dx;
  box.viewY = dy;
  box.viewWidth = vw;
  box.viewHeight = vh;
  box.hasBars = w != vw || h != vh;
  // GL counts the view's y from the bottom, so an odd spare pixel ends up
  // above the view and on its right; the top and right bars reach the
  // view's edge instead of mirroring the other side, or that row or column
  // would never be drawn.
  const i32 viewTop = h - dy - vh;
  box.bars[0] = PixelRect{0, 0, w, viewTop};
  box.bars[1] = PixelRect{0, h - dy, w, h};
  box.bars[2] = PixelRect{0, 0, dx, h};
  box.bars[3] = PixelRect{dx + vw, 0, w, h};
  return box;
}
