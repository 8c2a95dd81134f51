// Shaded sprites from simple solids: each primitive writes a height and a
// material into a relief map; Render lights the relief from the top left and
// picks each pixel's colour from its material's ramp. Later primitives cover
// earlier ones, so a picture is built back to front.
#pragma once

#include "tools/gfx/canvas.h"

#include <vector>

namespace gfx {

struct Pt {
  float x, y;
};

class Relief {
 public:
  Relief(int width, int height);
  int w() const { return w_; }
  int h() const { return h_; }

  // Dome of half-axes rx, ry rising `dome` above `base`.
  void Ellipsoid(float cx, float cy, float rx, float ry, float base, float dome, int mat);
  // Flat-topped solid whose edges fall off over `bevel` pixels.
  void Box(float x0, float y0, float x1, float y1, float base, float bevel, int mat);
  void Poly(const std::vector<Pt>& pts, float base, float bevel, int mat);
  // Round rod from a to b (a cylinder lying on the picture plane).
  void Rod(float ax, float ay, float bx, float by, float r, float base, float dome, int mat);
  // Any shape given as a mask (non-zero = solid), bevelled like Box.
  void Mask(const std::vector<u8>& mask, float base, float bevel, int mat);
  // The same shapes mirrored about the vertical centre line are often wanted.
  void PolyMirrored(const std::vector<Pt>& pts, float base, float bevel, int mat);

  // Shading offset over an area already painted (panel lines, dirt, stripes).
  void ToneLine(float x0, float y0, float x1, float y1, float tone);
  void ToneRect(float x0, float y0, float x1, float y1, float tone);
  void ToneDot(int x, int y, float tone);
  // Unlit pixels: lamps, glows, exhaust.
  void Glow(int x, int y, Rgba c);
  void GlowCircle(float cx, float cy, float r, Rgba c);
  void Erase(float cx, float cy, float r);

  bool Has(int x, int y) const;
  float Height(int x, int y) const;

  struct Look {
    float relief = 1.0f;   // steepness of the lighting
    float dither = 0.0f;   // ordered dither across band edges, in bands
    float outline = 0.3f;  // outline darkness; negative for none
    bool outlineDiagonals = false;
  };
  Image Render(const std::vector<Ramp>& palette, const Look& look) const;
  Image Render(const std::vector<Ramp>& palette) const { return Render(palette, Look{}); }

 private:
  void Put(int x, int y, float height, int mat);

  int w_, h_;
  std::vector<float> height_;  // below 0: empty
  std::vector<int> mat_;
  std::vector<float> tone_;
  std::vector<Rgba> glow_;
};

// Polygon helpers.
bool InsidePoly(const std::vector<Pt>& pts, float x, float y);
float EdgeDistance(const std::vector<Pt>& pts, float x, float y);

}  // namespace gfx
