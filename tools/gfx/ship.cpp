// The player's ship, its option pod and the aiming cross-hair.
#include "tools/gfx/art.h"
#include "tools/gfx/painter.h"
#include "tools/gfx/palette.h"

#include <cmath>
#include <vector>

namespace gfx {

namespace {

// The values index the ramp list at the end of DrawShip, so the two orders must stay in step. Pod
// passes its own shorter list and uses plain numbers instead.
enum Mat { kHull, kTrim, kGlass, kEngine, kRedGlass };

// ShipFrame and BigShip fill this by position, so reordering the fields would silently change what
// each frame shows.
struct ShipLook {
  bool aiming = false;
  float bank = 0;  // -1 banks left, +1 right
  float scale = 1;
};

// The ship drawn in a 32-unit box, nose up.
Image DrawShip(const ShipLook& look) {
  int size = static_cast<int>(32 * look.scale);
  Relief r(size, size);
  auto X = [&](float x) {
    // Banking narrows the wing on the side that dips away from the viewer.
    float d = x - 16;
    // Both comparisons agree on the side the ship banks towards. At bank -1 a left point at x = 3
    // has d = -13 and moves in to 16 - 9.1 = 6.9, while its twin at x = 29 moves out to about
    // 29.5. At bank 0 both factors are 1.
    float k = (d < 0) == (look.bank < 0) ? 1 - 0.3f * std::fabs(look.bank) : 1 + 0.04f * std::fabs(look.bank);
    return (16 + d * k) * look.scale;
  };
  auto Y = [&](float y) { return y * look.scale; };
  // Takes the left half's outline and draws it twice. The mirroring to 32 - x happens before X is
  // applied, so banking can narrow one wing and widen the other.
  auto poly = [&](std::initializer_list<Pt> pts, float base, float bevel, int mat) {
    std::vector<Pt> left, right;
    for (Pt p : pts) {
      left.push_back(Pt{X(p.x), Y(p.y)});
      right.push_back(Pt{X(32 - p.x), Y(p.y)});
    }
    r.Poly(left, base, bevel * look.scale, mat);
    r.Poly(right, base, bevel * look.scale, mat);
  };
  float s = look.scale;
  // Wings and tail first, the fuselage over them.
  poly({{14, 12}, {5, 21}, {3, 26}, {9, 26}, {14, 23}}, 1, 1.5f, kTrim);
  poly({{5, 21}, {3, 21}, {2.2f, 27}, {4.5f, 27}}, 1.5f, 1, kHull);
  poly({{14, 22}, {10, 29}, {11, 30}, {14.5f, 28}}, 1.5f, 1, kHull);
  poly({{14, 9}, {10.5f, 13.5f}, {14, 14}}, 1.5f, 1, kTrim);
  for (int side = -1; side <= 1; side += 2) {
    float ix = 16 + side * 3.8f;
    // The sides -1 and +1 put the inner pair at x = 12.2 and 19.8. Going through X keeps the
    // engines on the wings when the ship banks.
    r.Rod(X(ix), Y(14), X(ix), Y(25), 1.7f * s, 2, 2, kEngine);
    r.Rod(X(16 + side * 12.8f), Y(19), X(16 + side * 12.8f), Y(26), 1.1f * s, 2.5f, 1.5f, kEngine);
  }
  r.Rod(X(16), Y(6), X(16), Y(27), 3.4f * s, 2, 3.5f, kHull);
  r.Ellipsoid(X(16), Y(6.5f), 2.6f * s, 4.2f * s, 2, 3.5f, kHull);
  // Starts from a higher base than the hull shapes under it, and is the only relief part whose
  // material depends on aiming.
  r.Ellipsoid(X(16), Y(12.5f), 1.9f * s, 3.4f * s, 5, 1.5f, look.aiming ? kRedGlass : kGlass);
  r.ToneLine(X(16), Y(17), X(16), Y(24), -0.18f);
  r.ToneLine(X(7), Y(24), X(13), Y(20), 0.12f);
  r.ToneLine(X(25), Y(24), X(19), Y(20), 0.12f);
  // Exhaust.
  int ex = static_cast<int>(X(16)) - 1;
  // One column left of the centre, so that two columns straddle it: 15 and 16 at scale 1, 19 and
  // 20 at scale 1.25.
  int ey = static_cast<int>(Y(28));
  for (int k = 0; k < static_cast<int>(2 * s); ++k) {
    r.Glow(ex + k, ey, pal::kFlameWhite);
    r.Glow(ex + k, ey + 1, pal::kFlameYellow);
    r.Glow(ex + k, ey + 2, pal::kFlameOrange);
  }
  if (look.aiming) {
    // The lamps also pass through X and so stay at the wing tips in the banked frames.
    r.Glow(static_cast<int>(X(3)), static_cast<int>(Y(20)), pal::kLampRed);
    r.Glow(static_cast<int>(X(29)), static_cast<int>(Y(20)), pal::kLampRed);
  } else {
    r.Glow(static_cast<int>(X(3)), static_cast<int>(Y(20)), pal::kLampCyan);
    r.Glow(static_cast<int>(X(29)), static_cast<int>(Y(20)), pal::kLampCyan);
  }
  std::vector<Ramp> palette = {pal::kHull, pal::kTrim, pal::kGlass, pal::kGunmetal, pal::kCrimsonGlass};
  Relief::Look l;
  l.outline = 0.28f;
  return r.Render(palette, l);
}

// Material 0 is glass and 1 is trim here, following the list given to Render below, not Mat.
Image Pod() {
  Relief r(16, 16);
  r.Rod(8, 2.5f, 8, 7, 1.3f, 2, 1.5f, 1);
  r.Ellipsoid(8, 9, 5.6f, 5.6f, 0, 4, 1);
  r.Ellipsoid(8, 9, 3.2f, 3.2f, 3, 1.5f, 0);
  r.Glow(7, 8, Rgba{224, 255, 255, 255});
  return r.Render({pal::kGlass, pal::kTrim});
}

// The step picks the colour and the radius (4.5, 5.5 or 6.5) and must be 0 to 2, as it indexes the
// table unchecked.
Image Reticle(int step) {
  // A ring with four ticks that pulses over the three steps.
  static const u32 colours[3] = {0xff3020, 0xff8020, 0xffe040};
  Image img(16, 16);
  float rad = 4.5f + step;
  Rgba c = Hex(colours[step]);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
      float d = std::sqrt(dx * dx + dy * dy);
      // Leaving out everything within 1.5 pixels of either axis breaks the ring into four arcs,
      // with room for the ticks.
      bool ring = std::fabs(d - rad) < 0.6f && (std::fabs(dx) > 1.5f && std::fabs(dy) > 1.5f);
      // Pixel centres lie at half steps from the middle, so the 0.6 limit admits the two columns
      // or rows at ±0.5. At step 0 a tick spans distances 2 to 6.
      bool tick = (std::fabs(dx) < 0.6f || std::fabs(dy) < 0.6f) && d > rad - 2.5f && d < rad + 1.5f;
      if (ring || tick) img.Set(x, y, c);
    }
  img.Set(7, 7, Hex(0xffffff));
  img.Set(8, 8, Hex(0xffffff));
  img.Set(7, 8, c);
  img.Set(8, 7, c);
  Outline(img, 0.25f);
  return img;
}

// The step, again 0 to 2, changes only the colour; the corner shape stays put.
Image Bracket(int step) {
  static const u32 colours[3] = {0xff3020, 0xff8020, 0xffe040};
  Image img(8, 8);
  Rgba c = Hex(colours[step]);
  img.FillRect(0, 0, 7, 2, c);
  img.FillRect(0, 0, 2, 7, c);
  img.Set(0, 0, Hex(0xffffff));
  Outline(img, 0.25f);
  return img;
}

}  // namespace

// Any number not listed falls through to Bracket with i - 8, so valid frames are 0 to 10.
Image ShipFrame(int i) {
  switch (i) {
    case 0: return DrawShip(ShipLook{});
    case 1: return Pod();
    case 2: case 3: case 4: return Reticle(i - 2);
    case 5: return DrawShip(ShipLook{true, 0, 1});
    case 6: return DrawShip(ShipLook{false, -1, 1});
    case 7: return DrawShip(ShipLook{false, 1, 1});
    default: return Bracket(i - 8);
  }
}

// The title shows the ship larger.
Image BigShip(float scale) { return DrawShip(ShipLook{false, 0, scale}); }

}  // namespace gfx
