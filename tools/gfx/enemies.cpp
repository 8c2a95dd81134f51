// Enemy planes (they fly down the screen, nose at the bottom), the tank, the
// ground turrets with their hatches and wrecks, and the older enemy kinds.
#include "tools/gfx/art.h"
#include "tools/gfx/painter.h"
#include "tools/gfx/palette.h"

#include <cmath>
#include <vector>

namespace gfx {

namespace {

// Draws the frames of the flying enemies, the tank and the ground turrets, one picture per index
// passed to the public functions at the end. A drawing function stacks shapes on a Relief, marks
// them with material numbers and hands it to Finish, which renders it with two ramps of its own
// and five shared ones. Hatch and the burnt ground in Wreck set pixels directly instead. Nothing
// changes between calls and the random parts use fixed seeds, so an index gives the same picture
// every time. Canvas sizes must equal the frame table's rows, because BuildGfx stops the program
// when they differ.
constexpr float kPi = 3.14159265f;

// Palette slots used by every enemy picture.
enum Mat { kBody, kTrim, kMetal, kGlass, kDark, kMark, kAlt };

// The two ramps that vary from picture to picture; the other five materials come from Palette.
struct Paint {
  Ramp body, trim;
};

// The order must follow Mat, since a material number is the index into this list: kBody is 0 and
// takes p.body, kAlt is 6 and takes the steel ramp. A new material needs an entry in both places.
std::vector<Ramp> Palette(const Paint& p) {
  return {p.body, p.trim, pal::kGunmetal, pal::kAmberGlass, pal::kDark, pal::kRed, pal::kSteel};
}

Image Finish(const Relief& r, const Paint& p) {
  Relief::Look look;
  look.outline = 0.3f;
  return r.Render(Palette(p), look);
}

// A propeller seen spinning: a thin grey bar with a gap in the middle.
void Propeller(Relief& r, float cx, float y, float half) {
  // The gap depends on where the centre falls. With cx 18 the pixels 17 and 18 are skipped, their
  // middles lying 0.5 away; with cx 35.5 the three pixels 34 to 36 are. Odd columns get the
  // lighter grey, which breaks the bar into stripes.
  for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x)
    if (std::fabs(x + 0.5f - cx) > 1.2f) r.Glow(x, static_cast<int>(y), ((x & 1) ? Hex(0xc8c8d0) : Hex(0x9898a4)));
}

// Two flat discs, the smaller one in steel on a red one. The inner disc starts at base + 0.2,
// exactly the thickness of the outer, so it rests on top of it. Callers pass the height of the
// wing's upper face as base.
void Roundel(Relief& r, float x, float y, float rad, float base) {
  r.Ellipsoid(x, y, rad, rad, base, 0.2f, kMark);
  r.Ellipsoid(x, y, rad * 0.45f, rad * 0.45f, base + 0.2f, 0.2f, kAlt);
}

// ---- level-1 planes (Plane2Sprites) ----

Image SmallPlane() {
  Relief r(36, 32);
  r.PolyMirrored({{17, 12}, {4, 13}, {2, 15}, {2.5f, 18}, {17, 19}}, 1, 1.5f, kBody);
  // Repeats the tip corners of the wing above, so the trim follows its outline; when the wing tip
  // moves, these points have to move too.
  r.PolyMirrored({{4, 13}, {2, 15}, {2.5f, 18}, {4.5f, 18}}, 1.2f, 1, kTrim);
  r.PolyMirrored({{17, 3}, {11, 3}, {10.5f, 6}, {17, 7}}, 1, 1, kBody);
  r.Rod(18, 3, 18, 26, 3.3f, 1.5f, 3, kBody);
  r.Ellipsoid(18, 26.5f, 2.6f, 2.6f, 2, 2.5f, kMetal);
  r.Ellipsoid(18, 14.5f, 1.8f, 2.8f, 4.2f, 1.2f, kGlass);
  // The base of 2.5 is the wing's base 1 plus its thickness 1.5. The pair sits 9 pixels either
  // side of the centre line at x 18.
  Roundel(r, 9, 15.5f, 2.2f, 2.5f);
  Roundel(r, 27, 15.5f, 2.2f, 2.5f);
  r.ToneLine(18, 4, 18, 9, -0.2f);
  Propeller(r, 18, 29.5f, 7);
  return Finish(r, Paint{pal::kOlive, pal::kRed});
}

Image MediumPlane() {
  Relief r(48, 40);
  // Twin engines on a broad wing, glazed nose between them.
  r.PolyMirrored({{23, 15}, {4, 17}, {2.5f, 20}, {3, 24}, {23, 25}}, 1, 2, kBody);
  r.PolyMirrored({{4, 17}, {2.5f, 20}, {3, 24}, {6, 24}, {6, 17}}, 1.3f, 1, kTrim);
  r.PolyMirrored({{23, 3}, {14, 3}, {13, 7}, {23, 8}}, 1, 1, kBody);
  r.Rod(24, 3, 24, 31, 4.0f, 1.5f, 3.5f, kBody);
  for (int side = -1; side <= 1; side += 2) {
    // Gives engine centres at x 12.5 and 35.5. The nacelle, spinner and propeller all hang on this
    // one value, so an engine can be moved by changing the 11.5 alone.
    float ex = 24 + side * 11.5f;
    r.Rod(ex, 12, ex, 30, 3.0f, 2, 3, kBody);
    r.Ellipsoid(ex, 30.5f, 2.2f, 2.2f, 2.5f, 2, kMetal);
    r.ToneLine(ex, 13, ex, 17, -0.25f);
    Propeller(r, ex, 33.5f, 6);
  }
  r.Ellipsoid(24, 31, 3.2f, 4.0f, 3, 2.5f, kGlass);
  r.Ellipsoid(24, 17, 2.0f, 3.0f, 5, 1.2f, kGlass);
  r.ToneLine(6, 21, 42, 21, -0.12f);
  // Here the wing's top is at 1 + 2 = 3, hence the base of 3.
  Roundel(r, 8.5f, 20.5f, 2.3f, 3);
  Roundel(r, 39.5f, 20.5f, 2.3f, 3);
  return Finish(r, Paint{pal::kTan, pal::kRed});
}

Image BigPlane() {
  Relief r(76, 52);
  // Four-engined bomber; its guns sit 7 pixels either side of the centre
  // line, 4 below the pivot (38, 32).
  r.PolyMirrored({{37, 19}, {6, 23}, {3, 26}, {4, 31}, {37, 34}}, 1, 2.5f, kBody);
  r.PolyMirrored({{6, 23}, {3, 26}, {4, 31}, {8, 31}, {8, 23}}, 1.3f, 1, kTrim);
  r.PolyMirrored({{37, 3}, {24, 4}, {23, 9}, {37, 11}}, 1, 1.5f, kBody);
  r.PolyMirrored({{24, 4}, {23, 9}, {26, 9}, {26, 4}}, 1.3f, 1, kTrim);
  r.Rod(38, 3, 38, 44, 5.2f, 1.5f, 4.5f, kBody);
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 2; ++k) {
      // k 0 is the inner engine and k 1 the outer one: 49.5 and 61.5 on the right, 26.5 and 14.5
      // on the left.
      float ex = 38 + side * (11.5f + 12 * k);
      r.Rod(ex, 18, ex, 37, 2.8f, 2.5f, 3, kMetal);
      r.Ellipsoid(ex, 37.5f, 2.0f, 2.0f, 3, 2, kDark);
      Propeller(r, ex, 40.5f, 5.5f);
    }
  r.Ellipsoid(38, 44, 4.4f, 5.0f, 3, 2.5f, kGlass);
  r.Ellipsoid(38, 22, 2.4f, 3.5f, 6, 1.2f, kGlass);
  // Gun blisters at the muzzles.
  r.Ellipsoid(45, 36, 2.2f, 2.2f, 5.5f, 1.5f, kMetal);
  // The x values 45 and 31 are 38 plus and minus 7, and y 36 is 32 + 4. The pivot itself is set in
  // the frame table, so a new pivot there means moving both blisters by the same amount.
  r.Ellipsoid(31, 36, 2.2f, 2.2f, 5.5f, 1.5f, kMetal);
  r.ToneLine(38, 5, 38, 14, -0.2f);
  r.ToneLine(10, 27, 66, 27, -0.1f);
  Roundel(r, 14, 27, 2.6f, 3.5f);
  Roundel(r, 62, 27, 2.6f, 3.5f);
  // The body ramp is the same gunmetal that kMetal stands for, so fuselage and engines differ only
  // by their shape and shading.
  return Finish(r, Paint{pal::kGunmetal, pal::kRed});
}

Image CarrierPod() {
  Relief r(24, 24);
  r.Ellipsoid(12, 12, 10, 10, 0, 4, kMetal);
  for (int k = 0; k < 4; ++k) {
    // The extra eighth of a turn puts the four studs on the diagonals; the first lands near (16.9,
    // 16.9).
    float a = k * kPi / 2 + kPi / 4;
    r.Ellipsoid(12 + std::cos(a) * 7, 12 + std::sin(a) * 7, 2.2f, 2.2f, 3.5f, 1.2f, kDark);
  }
  r.Ellipsoid(12, 12, 5, 5, 3, 2.5f, kBody);
  r.GlowCircle(12, 12, 2.0f, pal::kLampRed);
  // A single pale pixel up and to the left of the lamp's middle serves as its highlight.
  r.Glow(11, 11, Hex(0xffc0a0));
  return Finish(r, Paint{pal::kRed, pal::kOlive});
}

Image CarrierCore() {
  Relief r(40, 40);
  r.Ellipsoid(20, 20, 18, 18, 0, 5, kBody);
  r.Ellipsoid(20, 20, 13, 13, 3.5f, 1, kMetal);
  for (int k = 0; k < 8; ++k) {
    float a = k * kPi / 4;
    // Radius 15.5 places the eight studs halfway between the metal disc's edge at 13 and the
    // hull's edge at 18.
    r.Ellipsoid(20 + std::cos(a) * 15.5f, 20 + std::sin(a) * 15.5f, 1.3f, 1.3f, 4.5f, 0.8f, kDark);
  }
  r.Ellipsoid(20, 20, 8, 8, 4, 4, kTrim);
  r.Ellipsoid(20, 20, 4.5f, 4.5f, 7, 2, kGlass);
  r.GlowCircle(20, 20, 2.2f, Hex(0xfff0a0));
  return Finish(r, Paint{pal::kOlive, pal::kGunmetal});
}

Image Diver() {
  Relief r(44, 32);
  // Swept delta, nose down at y 30; pivot (22, 18).
  r.PolyMirrored({{21, 4}, {3, 20}, {4, 23}, {16, 22}, {21, 27}}, 1, 2.5f, kBody);
  r.PolyMirrored({{3, 20}, {4, 23}, {8, 23}, {8, 16}}, 1.5f, 1, kTrim);
  r.PolyMirrored({{19, 2}, {14, 2}, {15, 7}, {20, 9}}, 1, 1, kTrim);
  r.Rod(22, 3, 22, 27, 3.0f, 1.5f, 3.5f, kBody);
  r.Ellipsoid(22, 27.5f, 2.2f, 3.5f, 2, 3, kBody);
  r.Ellipsoid(22, 19, 1.7f, 3.4f, 4.5f, 1.3f, kGlass);
  // The exhaust is at the top of the picture because the plane flies downwards: yellow next to the
  // tail, orange one row further out.
  r.Glow(21, 2, pal::kFlameYellow);
  r.Glow(22, 2, pal::kFlameYellow);
  r.Glow(21, 1, pal::kFlameOrange);
  r.Glow(22, 1, pal::kFlameOrange);
  r.ToneLine(9, 19, 19, 12, 0.15f);
  r.ToneLine(35, 19, 25, 12, 0.15f);
  return Finish(r, Paint{pal::kPurple, pal::kRed});
}

// ---- level-2 gunships (Plane1Sprites) ----

Image Swooper() {
  Relief r(76, 52);
  // Broad swept wings and twin tail booms; pivot (38, 32), nose at y 50.
  r.PolyMirrored({{36, 12}, {5, 30}, {4, 35}, {12, 36}, {36, 32}}, 1, 3, kBody);
  r.PolyMirrored({{5, 30}, {4, 35}, {12, 36}, {12, 31}}, 1.5f, 1, kTrim);
  for (int side = -1; side <= 1; side += 2) {
    // Boom centres fall at x 24 and 52.
    float bx = 38 + side * 14;
    r.Rod(bx, 4, bx, 38, 3.2f, 2, 3, kBody);
    r.Ellipsoid(bx, 39, 2.4f, 2.4f, 3, 2, kMetal);
    // Pixel columns bx - 1 and bx together span bx - 1 to bx + 1, which keeps the two-pixel flame
    // centred on the boom.
    r.Glow(static_cast<int>(bx) - 1, 2, pal::kFlameYellow);
    r.Glow(static_cast<int>(bx), 2, pal::kFlameYellow);
  }
  r.PolyMirrored({{37, 4}, {22, 3}, {22, 8}, {37, 10}}, 2, 1.5f, kTrim);
  r.Rod(38, 8, 38, 46, 5.5f, 2, 4.5f, kBody);
  r.Ellipsoid(38, 46, 3.6f, 4.5f, 3, 3, kMetal);
  r.Ellipsoid(38, 30, 2.6f, 4.2f, 6, 1.5f, kGlass);
  r.Rod(38, 44, 38, 50, 1.2f, 5, 1, kDark);
  r.ToneLine(14, 33, 30, 24, 0.15f);
  r.ToneLine(62, 33, 46, 24, 0.15f);
  r.ToneLine(38, 12, 38, 22, -0.2f);
  return Finish(r, Paint{pal::kTeal, pal::kRed});
}

Image Spreader() {
  Relief r(76, 52);
  // A heavy flying wing with three gun pods under each side.
  r.PolyMirrored({{37, 10}, {8, 24}, {3, 32}, {6, 35}, {37, 30}}, 1, 3, kBody);
  r.PolyMirrored({{8, 24}, {3, 32}, {6, 35}, {10, 33}}, 1.5f, 1, kTrim);
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 3; ++k) {
      // Pods stand 10, 18 and 26 pixels from the centre line, and each step outwards lowers them
      // by 1.5 to follow the swept wing. The outermost right one is at (64, 30).
      float gx = 38 + side * (10 + 8 * k), gy = 27 + k * 1.5f;
      r.Rod(gx, gy - 6, gx, gy + 8, 1.8f, 3, 2, kMetal);
      // The barrel begins where the pod's rod ends, at gy + 8, so the two join without a gap.
      r.Rod(gx, gy + 8, gx, gy + 11, 0.9f, 3, 1, kDark);
    }
  r.Ellipsoid(38, 24, 9, 16, 2, 5, kBody);
  r.Ellipsoid(38, 34, 3.2f, 5, 6, 1.5f, kGlass);
  r.Ellipsoid(38, 14, 4, 4, 6, 2, kMetal);
  for (int k = -1; k <= 1; k += 2) {
    r.Glow(38 + k * 3, 6, pal::kFlameYellow);
    r.Glow(38 + k * 3, 5, pal::kFlameOrange);
  }
  r.ToneLine(12, 30, 30, 19, 0.15f);
  r.ToneLine(64, 30, 46, 19, 0.15f);
  return Finish(r, Paint{pal::kPurple, pal::kGold});
}

// ---- ground ----

Image Tank() {
  Relief r(48, 40);
  // Faces down the screen: tracks at the sides, gun pointing down.
  for (int side = -1; side <= 1; side += 2) {
    // The tracks are centred on x 7 and 41 and cover 2 to 12 and 36 to 46. The hull spans 9 to 39
    // and so overlaps each by 3 pixels, leaving no ground visible between them.
    float tx = 24 + side * 17;
    r.Box(tx - 5, 3, tx + 5, 37, 0, 2, kDark);
    // Eleven tread bars, at y 5, 8 and so on up to 35.
    for (int y = 5; y < 36; y += 3) r.ToneLine(tx - 4, static_cast<float>(y), tx + 4, static_cast<float>(y), 0.25f);
  }
  r.Box(9, 6, 39, 34, 1.5f, 3, kBody);
  r.ToneLine(10, 10, 38, 10, -0.15f);
  r.ToneLine(10, 30, 38, 30, -0.15f);
  r.Box(12, 2, 18, 6, 1, 1, kMetal);
  r.Box(30, 2, 36, 6, 1, 1, kMetal);
  // The barrel starts under the turret dome, which reaches down to y 26, and ends at 39, just
  // inside the 40 pixel canvas.
  r.Rod(24, 20, 24, 39, 2.0f, 6, 1.5f, kMetal);
  r.Ellipsoid(24, 18, 8.5f, 8, 4, 4, kBody);
  r.Ellipsoid(21, 15, 2.2f, 2.2f, 7.5f, 1, kMetal);
  r.ToneDot(27, 21, -0.3f);
  return Finish(r, Paint{pal::kCamo, pal::kOlive});
}

// The paint is a parameter because two turret types share this shape and differ only in trim.
Image TurretBase(const Paint& paint) {
  Relief r(28, 28);
  std::vector<Pt> oct;
  for (int k = 0; k < 8; ++k) {
    // The half step turns the octagon so that flat sides, not corners, face up, down, left and
    // right. The first corner is at 22.5 degrees, near (26.2, 19.1).
    float a = (k + 0.5f) * kPi / 4;
    oct.push_back(Pt{14 + std::cos(a) * 13.2f, 14 + std::sin(a) * 13.2f});
  }
  r.Poly(oct, 0, 3, kBody);
  r.Ellipsoid(14, 14, 8.5f, 8.5f, 3, 3, kTrim);
  // This disc has the radius 4.8 that Hatch uses as its limit, so the hatch frames cover it
  // exactly; change both together.
  r.Ellipsoid(14, 14, 4.8f, 4.8f, 5.6f, 0.6f, kMetal);
  // The dark line marks the seam of the closed doors, which Hatch opens to the left and right of
  // the same centre line.
  r.ToneLine(14, 9.5f, 14, 18.5f, -0.3f);
  for (int k = 0; k < 8; ++k) {
    float a = (k + 0.5f) * kPi / 4;
    r.ToneDot(static_cast<int>(14 + std::cos(a) * 10.5f), static_cast<int>(14 + std::sin(a) * 10.5f), -0.35f);
  }
  return Finish(r, paint);
}

// Steps run from 0 to 5, one less than the numbers in the comment below. A value outside that
// range would read beyond the opening table.
Image Hatch(int step) {
  // Drawn over the base's centre: the doors part (1-3), the gun fires (4),
  // smoke clears as the doors close (5, 6).
  Image img(28, 28);
  static const float opening[6] = {1.2f, 2.5f, 3.8f, 3.8f, 2.6f, 1.2f};
  // Half the width of the opening. At 1.2 the columns 13 and 14 are open; at 3.8 it is the eight
  // columns 10 to 17.
  float gap = opening[step];
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 28; ++x) {
      float dx = x + 0.5f - 14, dy = y + 0.5f - 14;
      float d = std::sqrt(dx * dx + dy * dy);
      // Pixels outside the disc stay unset, so the turret base shows around the hatch.
      if (d > 4.8f) continue;
      // The shaft is near black, with a dark red middle. The else branch draws the doors, with a
      // one pixel lighter band along the edge facing the gap.
      if (std::fabs(dx) < gap) img.Set(x, y, Hex(d < 2 ? 0x300808 : 0x101014));
      else img.Set(x, y, Hex(std::fabs(dx) < gap + 1 ? 0xb8b8c4 : 0x646474));
    }
  // The gun's red tip shows once the doors are fully apart, and must follow the door loop or it
  // would be painted over.
  if (step == 2 || step == 3) img.FillRect(13, 13, 2, 2, Hex(0xff5030));
  if (step == 3)
    for (int k = -6; k <= 6; ++k) {
      // The flash is a cross with arms of 6 pixels, white for the inner 2 and yellow beyond. It
      // reaches past the 4.8 radius on purpose of showing over the base.
      Rgba c = std::abs(k) < 3 ? Hex(0xffffff) : Hex(0xffd040);
      img.Set(14 + k, 14, c);
      img.Set(14, 14 + k, c);
      // Diagonal arms stop at 3 pixels, half the length of the upright ones, which makes a star.
      if (std::abs(k) < 4) img.Set(14 + k, 14 + k, c), img.Set(14 + k, 14 - k, c);
    }
  if (step >= 4)
    for (int k = 0; k < 14; ++k) {
      // Using the step as a hash input scatters the specks differently in the two closing frames,
      // while the separate last arguments 5 and 9 keep x and y from moving together. Specks may
      // coincide, so 14 is an upper limit.
      int x = 10 + static_cast<int>(Hash2(k, step, 5) * 8), y = 8 + static_cast<int>(Hash2(k, step, 9) * 9);
      img.Set(x, y, Hex(step == 4 ? 0x909098 : 0x70707a));
    }
  return img;
}

Image EmptyPad() {
  Relief r(28, 28);
  r.Ellipsoid(14, 14, 12, 12, 0, 2, kMetal);
  r.Ellipsoid(14, 14, 8, 8, 0.5f, 0.3f, kDark);
  return Finish(r, Paint{pal::kGunmetal, pal::kGunmetal});
}

Image BigTurret(const Paint& paint) {
  Relief r(56, 56);
  r.Box(2, 2, 54, 54, 0, 4, kBody);
  r.ToneRect(4, 26, 52, 30, -0.1f);
  r.Ellipsoid(28, 28, 11, 11, 4, 3, kTrim);
  r.Ellipsoid(28, 28, 5, 5, 7, 1, kMetal);
  r.GlowCircle(28, 28, 2, pal::kLampRed);
  // Four guns at (x -16 / +16, y -12 / +16) from the centre.
  const float gx[2] = {12, 44}, gy[2] = {16, 44};
  for (float x : gx)
    for (float y : gy) {
      r.Ellipsoid(x, y, 7.5f, 7.5f, 4, 3, kMetal);
      // The barrels point down the screen like the tank's. The lower pair ends at y 53, still
      // inside the 56 pixel canvas.
      r.Rod(x, y, x, y + 9, 1.6f, 7, 1.5f, kDark);
      r.Ellipsoid(x, y, 3.5f, 3.5f, 7, 1.5f, kTrim);
    }
  for (int k = 0; k < 4; ++k) {
    // Rivets at x 5, 20, 35 and 50 along the upper and lower edges.
    r.ToneDot(5 + k * 15, 4, -0.3f);
    r.ToneDot(5 + k * 15, 51, -0.3f);
  }
  return Finish(r, paint);
}

// Scorched ground with twisted metal: the decal a dead ground enemy leaves.
Image Wreck(int w, int h, u32 seed, bool tank) {
  Image img(w, h);
  float cx = w * 0.5f, cy = h * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Scaling by half the width and height makes the distance 1 at the frame's edges, so frames
      // that are not square get an oval patch.
      float dx = (x + 0.5f - cx) / (w * 0.5f), dy = (y + 0.5f - cy) / (h * 0.5f);
      // The noise shifts the distance both ways around zero, which makes the patch ragged instead
      // of a clean oval.
      float d = std::sqrt(dx * dx + dy * dy) + (Fbm(x * 0.25f, y * 0.25f, seed, 2) - 0.5f) * 0.5f;
      if (d > 0.95f) continue;
      // The rim thins out by dither, with no partial transparency. At d 0.75 the threshold is 1,
      // at 0.85 it is 0.5 and at 0.95 it is 0, so fewer pixels survive further out.
      if (d > 0.75f && Bayer(x, y) > (0.95f - d) * 5) continue;
      float n = Hash2(x, y, seed);
      Rgba c = d < 0.3f ? Hex(0x141010) : d < 0.6f ? Hex(0x282220) : Hex(0x3c3430);
      // Rusty specks are kept to the inner part, where the soot is dark enough to set them off.
      if (n > 0.93f && d < 0.6f) c = Hex(0x803818);
      img.Set(x, y, c);
    }
  Relief r(w, h);
  // The embers draw from this generator after the debris, so adding or removing a call in the
  // debris loop also moves every ember.
  Rng rng(seed);
  if (tank) {
    // The tank's parts have fixed pixel offsets made for the 48 x 40 frame; only the centre
    // follows w and h. The two tracks differ slightly in length and place, so the hulk looks
    // broken.
    r.Box(cx - 21, cy - 16, cx - 12, cy + 15, 0, 1.5f, kDark);
    r.Box(cx + 12, cy - 14, cx + 20, cy + 16, 0, 1.5f, kDark);
    r.Box(cx - 11, cy - 12, cx + 11, cy + 13, 1, 2, kMetal);
    r.Ellipsoid(cx + 3, cy - 2, 6, 5, 3, 2, kMetal);
    r.Rod(cx + 3, cy - 2, cx + 14, cy + 12, 1.6f, 4, 1, kDark);
    r.Erase(cx - 6, cy + 6, 3);
  } else {
    // Six pieces for a width of 32 and eight for 56.
    int pieces = 4 + w / 12;
    for (int k = 0; k < pieces; ++k) {
      float a = rng.Range(0, 2 * kPi), d = rng.Range(0.1f, 0.5f) * w * 0.5f;
      float px = cx + std::cos(a) * d, py = cy + std::sin(a) * d;
      // The upper bound w * 0.12 passes the lower bound of 2 only for widths above 16; at 32 it is
      // 3.84.
      float len = rng.Range(2, w * 0.12f), b = rng.Range(0, kPi);
      r.Rod(px, py, px + std::cos(b) * len, py + std::sin(b) * len, rng.Range(1.0f, 1.8f), 1, 1, kMetal);
    }
    r.Ellipsoid(cx, cy, w * 0.16f, h * 0.16f, 0, 0.8f, kDark);
  }
  Relief::Look look;
  // The wreck needs another outline setting than the 0.3 in Finish, so it renders its relief here.
  look.outline = -1;
  Image parts = r.Render(Palette(Paint{pal::kGunmetal, pal::kRust}), look);
  // The metal goes over the finished scorch and before the embers, which may then glow on both.
  img.Blit(parts, 0, 0);
  // Embers.
  for (int k = 0; k < w / 6; ++k) {
    int x = static_cast<int>(cx + rng.Range(-0.3f, 0.3f) * w), y = static_cast<int>(cy + rng.Range(-0.3f, 0.3f) * h);
    // The test keeps embers off the gaps in the patch. A rejected one is not retried, so w / 6 is
    // the most there can be.
    if (img.Opaque(x, y)) img.Set(x, y, (k & 1) ? pal::kFlameOrange : pal::kFlameRed);
  }
  return img;
}

// ---- older enemy kinds (OldEnemiesSprites) ----

Image Rotor() {
  // Four-fold symmetric, since the game fades in a copy turned a quarter.
  Relief r(56, 56);
  for (int k = 0; k < 4; ++k) {
    float a = k * kPi / 2;
    float ca = std::cos(a), sa = std::sin(a);
    // Turns a point of the first blade by k quarter turns about the centre (28, 28). For k 1 the
    // point (25, -4) becomes (32, 53).
    auto P = [&](float u, float v) { return Pt{28 + u * ca - v * sa, 28 + u * sa + v * ca}; };
    r.Poly({P(8, -6), P(25, -4), P(26, 3), P(8, 7)}, 0.5f, 2, kBody);
    r.Poly({P(20, -4), P(25, -4), P(26, 3), P(20, 4)}, 1, 1, kTrim);
  }
  r.Ellipsoid(28, 28, 12, 12, 1, 4, kMetal);
  for (int k = 0; k < 4; ++k) {
    // The studs lie halfway between the blades.
    float a = k * kPi / 2 + kPi / 4;
    r.Ellipsoid(28 + std::cos(a) * 8.5f, 28 + std::sin(a) * 8.5f, 2, 2, 4.5f, 1, kDark);
  }
  r.Ellipsoid(28, 28, 6, 6, 4, 3, kTrim);
  r.GlowCircle(28, 28, 2.5f, Hex(0xffe060));
  r.Glow(27, 27, Hex(0xffffff));
  return Finish(r, Paint{pal::kSteel, pal::kRed});
}

Image ShieldPlate() {
  Relief r(28, 28);
  std::vector<Pt> hex;
  for (int k = 0; k < 6; ++k) {
    // Starting at 30 degrees puts corners at the top and bottom and flat sides at the left and
    // right.
    float a = k * kPi / 3 + kPi / 6;
    hex.push_back(Pt{14 + std::cos(a) * 12.5f, 14 + std::sin(a) * 12.5f});
  }
  r.Poly(hex, 0, 3.5f, kBody);
  std::vector<Pt> inner;
  for (int k = 0; k < 6; ++k) {
    float a = k * kPi / 3 + kPi / 6;
    inner.push_back(Pt{14 + std::cos(a) * 6.5f, 14 + std::sin(a) * 6.5f});
  }
  // The inner plate starts at 3.5, the thickness of the outer one, and uses the same angles so
  // their sides stay parallel.
  r.Poly(inner, 3.5f, 1, kTrim);
  for (int k = 0; k < 6; ++k) {
    // Without the offset used for the corners, each rivet falls at the middle of a side.
    float a = k * kPi / 3;
    r.Ellipsoid(14 + std::cos(a) * 9.5f, 14 + std::sin(a) * 9.5f, 1, 1, 4, 0.8f, kMetal);
  }
  return Finish(r, Paint{pal::kSteel, pal::kTeal});
}

Image Drone() {
  Relief r(32, 32);
  r.Rod(5, 16, 27, 16, 3.2f, 0, 2.5f, kMetal);
  r.Ellipsoid(5, 16, 4, 5, 1, 3, kTrim);
  r.Ellipsoid(27, 16, 4, 5, 1, 3, kTrim);
  r.Ellipsoid(16, 16, 10, 10, 1.5f, 5, kBody);
  r.Ellipsoid(16, 18, 4.5f, 4, 5, 2, kDark);
  r.GlowCircle(16, 18.5f, 2.2f, pal::kLampRed);
  r.Glow(15, 17, Hex(0xffb0a0));
  r.ToneLine(9, 11, 23, 11, 0.12f);
  return Finish(r, Paint{pal::kPurple, pal::kGunmetal});
}

// Shared by a turret and its flash frame, so that the two differ in nothing but the flash.
const Paint kTurretPaint{pal::kGunmetal, pal::kOlive};
const Paint kTurret2Paint{pal::kGunmetal, pal::kRust};
const Paint kBigTurretPaint{pal::kGunmetal, pal::kCamo};

}  // namespace

Image OldEnemyFrame(int i) {
  if (i == 0) return Rotor();
  if (i == 1) return ShieldPlate();
  return Drone();
}

// The flashes come in reverse order: the flash of frame i is frame 3 - i, so the swooper's is 2
// and the spreader's 3.
Image Plane1Frame(int i) {
  switch (i) {
    case 0: return Spreader();
    case 1: return Swooper();
    case 2: return Flash(Swooper(), Hex(0xffffff), 0.65f);
    default: return Flash(Spreader(), Hex(0xffffff), 0.65f);
  }
}

Image Plane2Frame(int i) {
  switch (i) {
    case 0: return SmallPlane();
    case 1: return MediumPlane();
    case 2: return BigPlane();
    case 3: return CarrierPod();
    case 4: return CarrierCore();
    default: return Diver();
  }
}

// Uses the same index as Plane2Frame, so a plane and its flash have equal numbers in their two
// sets.
Image Plane2FlashFrame(int i) { return Flash(Plane2Frame(i), Hex(0xffffff), 0.65f); }

// The set has one frame; the unused parameter is there to fit the table's draw column.
Image TankFrame(int) { return Tank(); }

Image GroundTurretFrame(int i) {
  switch (i) {
    case 0: return TurretBase(kTurretPaint);
    // Frames 1 to 6 become hatch steps 0 to 5.
    case 1: case 2: case 3: case 4: case 5: case 6: return Hatch(i - 1);
    case 7: return EmptyPad();
    case 8: return Wreck(32, 32, 41, false);
    // Same size as the wreck before it, but another seed gives other debris.
    case 9: return Wreck(32, 32, 43, false);
    case 10: return Wreck(56, 56, 47, false);
    case 11: return Wreck(48, 40, 53, true);
    case 12: return TurretBase(kTurret2Paint);
    case 13: return BigTurret(kBigTurretPaint);
    case 14: return Flash(TurretBase(kTurretPaint), Hex(0xffffff), 0.65f);
    default: return Flash(BigTurret(kBigTurretPaint), Hex(0xffffff), 0.65f);
  }
}

}  // namespace gfx
