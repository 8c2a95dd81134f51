// The bosses: the level-1 flying battleship (cut into 64-pixel tiles), the
// level-2 door fortress with its wreck, the triangle boss and the arm boss.
#include "tools/gfx/art.h"
#include "tools/gfx/painter.h"
#include "tools/gfx/palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {

namespace {

constexpr float kPi = 3.14159265f;

// The values index the palette passed to Finish, so each palette must list its ramps in this
// order. Only DoorBoss supplies a seventh ramp, so kDoor may be used nowhere else.
enum Mat { kBody, kTrim, kMetal, kGlass, kDark, kAccent, kDoor };

Image Finish(const Relief& r, const std::vector<Ramp>& palette) {
  Relief::Look look;
  look.outline = 0.3f;
  return r.Render(palette, look);
}

// A gun turret seen from above, barrel pointing down the screen.
void Turret(Relief& r, float x, float y, float rad, float base) {
  // The dark ring is 1.5 pixels wider than the dome. The twin barrels sit 0.3 of the radius either
  // side of the centre and end rad + 6 below it: with rad 8 they are at x - 2.4 and x + 2.4 and
  // reach y + 14.
  r.Ellipsoid(x, y, rad + 1.5f, rad + 1.5f, base, 1.5f, kDark);
  r.Rod(x - rad * 0.3f, y, x - rad * 0.3f, y + rad + 6, 1.3f, base + 3, 1, kMetal);
  r.Rod(x + rad * 0.3f, y, x + rad * 0.3f, y + rad + 6, 1.3f, base + 3, 1, kMetal);
  r.Ellipsoid(x, y, rad, rad, base + 1.5f, rad * 0.6f, kTrim);
  r.ToneDot(static_cast<int>(x - rad * 0.4f), static_cast<int>(y - rad * 0.4f), 0.3f);
}

// ---- level-1 boss: 256 x 128, its position at (128, 72) ----

Image Level1Boss() {
  // The size must stay 256 x 128, because Level1BossTile cuts it into four columns and two rows of
  // 64 pixels.
  Relief r(256, 128);
  // A manta-shaped flying wing. Guns sit on the line y 72 at x 32, 80, 128,
  // 176 and 224.
  r.PolyMirrored({{128, 10}, {70, 18}, {10, 50}, {4, 70}, {14, 84}, {60, 88}, {100, 96}, {128, 112}}, 0, 6, kBody);
  // Armour plates in two shades and a red leading edge.
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 4; ++k) {
      // On the left side x1 is smaller than x0, hence the min and max below. For k 0 the plates
      // span 168 to 186 on the right and 70 to 88 on the left; for k 3 the right one ends at 252,
      // just inside the picture.
      float x0 = 128 + side * (40.0f + 22 * k), x1 = x0 + side * 18.0f;
      // Each step outward starts 3 pixels lower but ends only 2 lower, so the plates shrink from
      // 18 to 15 pixels in height as the wing narrows.
      r.ToneRect(std::min(x0, x1), 44.0f + k * 3, std::max(x0, x1), 62.0f + k * 2, (k & 1) ? -0.08f : 0.06f);
    }
  }
  r.PolyMirrored({{60, 82}, {16, 78}, {14, 84}, {60, 88}, {100, 96}, {100, 90}}, 5.5f, 1.5f, kTrim);
  r.PolyMirrored({{10, 50}, {4, 70}, {14, 84}, {22, 84}, {24, 56}}, 3, 2, kAccent);
  // Engine pods along the rear edge.
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 2; ++k) {
      // Gives pods at x 158 and 196 on the right, 98 and 60 on the left.
      float ex = 128 + side * (30 + 38 * k);
      r.Rod(ex, 8, ex, 40, 6, 4, 4, kMetal);
      r.ToneLine(ex - 3, 14, ex - 3, 36, 0.15f);
      r.Box(ex - 4, 3, ex + 4, 8, 5, 1, kDark);
      // The exhaust is seven pixels wide, with yellow next to the nozzle and orange one row
      // further out. The rear edge is at the top because the ship faces down the screen.
      for (int g = -3; g <= 3; ++g) {
        r.Glow(static_cast<int>(ex) + g, 3, pal::kFlameYellow);
        r.Glow(static_cast<int>(ex) + g, 2, pal::kFlameOrange);
      }
    }
  // Central hull with its bridge.
  r.Ellipsoid(128, 60, 30, 54, 5, 9, kBody);
  r.Ellipsoid(128, 60, 14, 44, 12, 3, kMetal);
  r.Box(112, 22, 144, 46, 14, 3, kMetal);
  r.Box(116, 26, 140, 40, 17, 2, kBody);
  r.Box(119, 33, 137, 37, 19, 0.5f, kGlass);
  r.Ellipsoid(128, 96, 10, 12, 9, 4, kGlass);
  for (int k = 0; k < 6; ++k) {
    r.ToneRect(121, 46.0f + k * 3, 135, 47.0f + k * 3, -0.3f);  // vents
    // Columns 110 and 145 are a mirrored pair: the axis x 128 runs between pixels 127 and 128, so
    // both pixel centres lie 17.5 away from it.
    r.Glow(110, 50 + 5 * k, pal::kLampCyan);
    r.Glow(145, 50 + 5 * k, pal::kLampCyan);
  }
  // Deck stripes and panel lines.
  for (int side = -1; side <= 1; side += 2) {
    r.ToneLine(128 + side * 40.f, 60, 128 + side * 110.f, 64, -0.25f);
    r.ToneLine(128 + side * 40.f, 78, 128 + side * 100.f, 80, -0.25f);
    r.ToneLine(128 + side * 56.f, 40, 128 + side * 56.f, 90, -0.2f);
    r.ToneLine(128 + side * 86.f, 32, 128 + side * 86.f, 86, -0.2f);
    r.ToneLine(128 + side * 40.f, 40, 128 + side * 110.f, 52, -0.18f);
    for (int k = 0; k < 5; ++k) r.Glow(static_cast<int>(128 + side * (44 + 12 * k)), 70 + (k & 1), pal::kLampRed);
    // Hatches on the wings.
    r.ToneRect(128 + side * 64.f - 4, 28, 128 + side * 64.f + 4, 34, -0.35f);
    r.ToneRect(128 + side * 100.f - 3, 54, 128 + side * 100.f + 3, 60, -0.35f);
  }
  r.ToneLine(128, 48, 128, 84, -0.2f);
  // Guns.
  const float gx[5] = {32, 80, 128, 176, 224};
  // The middle gun is one pixel larger in radius. Its centre is the boss's own position, (128,
  // 72).
  for (float x : gx) Turret(r, x, 72, x == 128 ? 8 : 7, 11);
  Turret(r, 118, 61, 4, 14);
  Turret(r, 138, 61, 4, 14);
  Turret(r, 128, 54, 5, 16);
  return Finish(r, {pal::kGunmetal, pal::kRed, pal::kSteel, pal::kGlass, pal::kDark, pal::kGold});
}

// ---- level-2 boss: the door fortress, 104 x 72, centre (52, 36) ----

const float kTurretPos[6][2] = {{17, -19}, {27, 0}, {17, 17}, {-17, -19}, {-27, 0}, {-17, 17}};

// Form 0 has closed doors, any other value has them open. Hull, frame and turrets are shared, so a
// change of form leaves the silhouette in place.
Image DoorBoss(int form) {
  Relief r(104, 72);
  r.PolyMirrored({{52, 2}, {24, 4}, {4, 20}, {2, 52}, {18, 68}, {52, 70}}, 0, 5, kBody);
  r.PolyMirrored({{4, 20}, {2, 52}, {8, 54}, {10, 22}}, 3, 1.5f, kAccent);
  r.Box(36, 6, 68, 66, 4, 2, kMetal);
  if (form == 0) {
    // Closed blast doors.
    r.Box(38, 8, 51.5f, 64, 5, 2, kDoor);
    r.Box(52.5f, 8, 66, 64, 5, 2, kDoor);
    for (int y = 14; y < 62; y += 8) {
      r.ToneLine(40, static_cast<float>(y), 50, static_cast<float>(y), -0.2f);
      r.ToneLine(54, static_cast<float>(y), 64, static_cast<float>(y), -0.2f);
    }
    // Hazard marks along the seam.
    for (int y = 10; y < 62; ++y) {
      // Bands are three rows high, chosen by the parity of y / 3. Rows 10 and 11 give 3 and are
      // yellow, rows 12 to 14 give 4 and are dark; the first band is cut short because the loop
      // starts at 10.
      Rgba c = ((y / 3) & 1) ? Hex(0xe0b020) : Hex(0x202020);
      // Columns 50 and 53 flank the two lamp columns 51 and 52, which keeps the seam symmetrical
      // about x 52.
      r.Glow(50, y, c);
      r.Glow(53, y, c);
    }
    r.Glow(51, 36, pal::kLampRed);
    r.Glow(52, 36, pal::kLampRed);
  } else {
    // Doors slid apart: the core glows through, the armour is scarred.
    r.Box(36, 8, 42, 64, 5, 2, kDoor);
    r.Box(62, 8, 68, 64, 5, 2, kDoor);
    r.Box(42, 8, 62, 64, 1, 1, kDark);
    r.Ellipsoid(52, 36, 9, 14, 2, 5, kGlass);
    r.GlowCircle(52, 36, 4.5f, Hex(0xffd0a0));
    r.GlowCircle(52, 36, 2.5f, Hex(0xffffff));
    // The generator is created anew with a fixed seed on each call, so the flashed frame of the
    // open form carries the same scars as the plain one.
    Rng rng(77);
    for (int k = 0; k < 22; ++k) r.ToneDot(rng.Int(104), rng.Int(72), -0.45f);
    r.ToneLine(10, 30, 24, 44, -0.4f);
    r.ToneLine(84, 22, 94, 40, -0.4f);
  }
  // The table holds offsets from the centre (52, 36): {17, -19} puts a turret at (69, 17).
  for (auto& t : kTurretPos) Turret(r, 52 + t[0], 36 + t[1], 4.5f, 8);
  // The glass ramp is the only one that depends on the form, so anything made of kGlass changes
  // from amber to crimson when the doors open.
  std::vector<Ramp> palette = {pal::kGunmetal, pal::kRed, pal::kSteel, form == 0 ? pal::kAmberGlass : pal::kCrimsonGlass,
                               pal::kDark, pal::kRust, pal::kOlive};
  return Finish(r, palette);
}

// Paints the scorched ground straight into an Image, pixel by pixel, then renders the rubble as a
// separate Relief and lays it on top.
Image DoorWreck() {
  // What stays on the ground: the burnt hull outline and rubble.
  Image img(104, 72);
  Rng rng(123);
  std::vector<Pt> hull = {{52, 4}, {26, 6}, {6, 22}, {4, 52}, {20, 66}, {84, 66}, {100, 52}, {98, 22}, {78, 6}};
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 104; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      if (!InsidePoly(hull, px, py)) continue;
      // The noise shifts the edge distance by up to 3 pixels either way, which makes the border
      // ragged. A pixel 2 from the edge with noise 0.1 gets 2 - 2.4 = -0.4 and stays clear. The
      // wreck cannot grow past the hull, since outside pixels were skipped above.
      float e = EdgeDistance(hull, px, py) + (Fbm(x * 0.2f, y * 0.2f, 9, 2) - 0.5f) * 6;
      if (e < 0) continue;
      float n = Fbm(x * 0.15f, y * 0.15f, 21, 3);
      // The outermost 3 pixels of the distorted distance form a grey rim; further in, the noise
      // picks one of three burnt shades.
      Rgba c = e < 3 ? Hex(0x4a4650) : n > 0.6f ? Hex(0x2a2628) : n > 0.45f ? Hex(0x1c1a1c) : Hex(0x3a2e2a);
      // About 1.5 percent of the pixels become embers. Hash2 depends only on position and seed, so
      // they stay put in every run.
      if (Hash2(x, y, 4) > 0.985f) c = pal::kFlameOrange;
      img.Set(x, y, c);
    }
  Relief r(104, 72);
  for (int k = 0; k < 18; ++k) {
    // Separate declarations draw the random numbers in a fixed order; reordering them changes the
    // picture. Angles cover half a turn, so rods point level or downward, and with a length below
    // 9 they end above y 69 and left of x 99, inside the picture.
    float x = rng.Range(14, 90), y = rng.Range(12, 60), a = rng.Range(0, kPi), len = rng.Range(3, 9);
    r.Rod(x, y, x + std::cos(a) * len, y + std::sin(a) * len, rng.Range(1.2f, 2.2f), 0, 1.5f, kMetal);
  }
  Relief::Look look;
  look.outline = 0.3f;
  // Only kMetal, index 2, is used, so the first two ramps merely fill the places before it. Blit
  // skips clear pixels, which lets the burnt ground show between the rods.
  img.Blit(r.Render({pal::kGunmetal, pal::kGunmetal, pal::kGunmetal}, look), 0, 0);
  return img;
}

Image DoorWreckCover() {
  // Bent armour plates and smoke that stand above the ship when it passes.
  Relief r(104, 72);
  r.Poly({{8, 20}, {24, 10}, {30, 16}, {14, 30}}, 0, 2, kBody);
  r.Poly({{80, 12}, {96, 22}, {92, 32}, {76, 20}}, 0, 2, kBody);
  r.Poly({{40, 54}, {58, 50}, {62, 58}, {44, 64}}, 0, 2, kBody);
  r.Rod(30, 40, 44, 30, 2, 1, 1.5f, kMetal);
  r.Rod(64, 26, 74, 44, 2, 1, 1.5f, kMetal);
  Image img = Finish(r, {pal::kGunmetal, pal::kGunmetal, pal::kSteel});
  // Smoke rising from the heart of the wreck, thinned by dither.
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 104; ++x) {
      // An ellipse around (52, 30) with half axes 22 and 26; d is the squared normalised distance,
      // 1 on its rim.
      float dx = (x - 52) / 22.0f, dy = (y - 30) / 26.0f;
      float d = dx * dx + dy * dy;
      float n = Fbm(x * 0.12f, y * 0.12f, 33, 3);
      // The noise threshold climbs from 0.45 at the centre to 0.75 at the rim, so the smoke frays
      // outward. The Bayer test keeps 9 of every 16 pixels, standing in for translucency, and the
      // Opaque test keeps smoke off the plates.
      if (d < 1 && n > 0.45f + d * 0.3f && Bayer(x, y) < 0.55f && !img.Opaque(x, y))
        img.Set(x, y, n > 0.62f ? Hex(0x5a5660) : Hex(0x3c3a42));
    }
  return img;
}

// ---- triangle boss: 204 x 100, position at (102, 82) ----

Image TriBoss() {
  Relief r(204, 100);
  r.Poly({{102, 2}, {200, 92}, {188, 98}, {16, 98}, {4, 92}}, 0, 8, kBody);
  r.PolyMirrored({{102, 2}, {96, 2}, {24, 80}, {34, 86}}, 6, 2, kAccent);
  r.Poly({{102, 18}, {130, 84}, {74, 84}}, 6, 5, kMetal);
  r.Ellipsoid(102, 64, 12, 16, 10, 5, kTrim);
  r.Ellipsoid(102, 82, 10, 8, 9, 4, kMetal);
  r.GlowCircle(102, 82, 4, Hex(0xffa0ff));
  r.GlowCircle(102, 82, 2, Hex(0xffffff));
  for (int side = -1; side <= 1; side += 2) {
    // The side pods are centred at x 22 and 182.
    float px = 102 + side * 80.f;
    r.Ellipsoid(px, 82, 13, 11, 4, 5, kMetal);
    r.Ellipsoid(px, 82, 7, 6, 9, 2, kTrim);
    r.GlowCircle(px, 83, 2.5f, Hex(0xff80ff));
    r.ToneLine(102 + side * 20.f, 60, 102 + side * 70.f, 84, -0.2f);
    r.ToneLine(102 + side * 14.f, 40, 102 + side * 40.f, 90, -0.15f);
    for (int k = 0; k < 4; ++k) r.Glow(static_cast<int>(102 + side * (30 + 10 * k)), 90, pal::kLampCyan);
  }
  r.Ellipsoid(102, 40, 5, 7, 12, 2, kGlass);
  return Finish(r, {pal::kPurple, pal::kGold, pal::kGunmetal, pal::kCrimsonGlass, pal::kDark, pal::kSteel});
}

// ---- arm boss: body and the right-hand segments ----

std::vector<Ramp> ArmPalette() {
  // Shared by the body, shoulder, segment and claw, so that the joined parts match in colour.
  return {pal::kRust, pal::kGold, pal::kGunmetal, pal::kGlass, pal::kDark, pal::kSteel};
}

Image ArmBody() {
  Relief r(104, 84);
  r.Ellipsoid(52, 40, 50, 38, 0, 8, kBody);
  r.Ellipsoid(52, 36, 36, 26, 6, 5, kMetal);
  r.Ellipsoid(52, 34, 22, 16, 10, 4, kBody);
  for (int side = -1; side <= 1; side += 2) {
    r.Ellipsoid(52 + side * 14.f, 60, 7, 6, 6, 3, kTrim);
    r.GlowCircle(52 + side * 14.f, 61, 2.5f, pal::kLampGreen);
    r.ToneLine(52 + side * 30.f, 14, 52 + side * 46.f, 42, -0.2f);
  }
  r.Ellipsoid(52, 66, 8, 7, 6, 3, kGlass);
  for (int k = 0; k < 5; ++k) r.ToneLine(30.f + 11 * k, 8, 30.f + 11 * k, 14, -0.25f);
  return Finish(r, ArmPalette());
}

Image Shoulder() {
  // 78 x 71, pivot (40, 37); the body is to the left.
  Relief r(78, 71);
  r.Poly({{4, 10}, {54, 4}, {76, 24}, {72, 56}, {44, 68}, {6, 60}}, 0, 6, kBody);
  r.Poly({{14, 18}, {50, 14}, {64, 28}, {60, 50}, {40, 58}, {16, 52}}, 6, 3, kMetal);
  // Both caps are centred on the pivot (40, 37), so the joint looks the same at any rotation; move
  // them together with it.
  r.Ellipsoid(40, 37, 10, 10, 9, 4, kTrim);
  r.Ellipsoid(40, 37, 4, 4, 13, 1, kDark);
  // Bolts sit at x 20, 34, 48 and 62. The last is 6 pixels lower because the plate's corner slopes
  // there: its edge is at about y 11.3 for x 62, so y 10 would fall outside.
  for (int k = 0; k < 4; ++k) r.Ellipsoid(20.f + 14 * k, 10.f + (k == 3 ? 6 : 0), 2, 2, 6, 1, kAccent);
  return Finish(r, ArmPalette());
}

Image ArmSegment() {
  // 62 x 38, pivot (28, 23).
  Relief r(62, 38);
  r.Rod(8, 20, 54, 24, 10, 0, 6, kBody);
  r.Ellipsoid(10, 20, 9, 9, 2, 5, kMetal);
  r.Ellipsoid(52, 24, 8, 8, 2, 5, kMetal);
  r.Rod(18, 16, 46, 18, 3, 6, 2, kTrim);
  r.ToneLine(20, 28, 44, 30, -0.2f);
  return Finish(r, ArmPalette());
}

Image Claw() {
  // 56 x 38, pivot (26, 23): a pincer that opens toward the bottom right.
  Relief r(56, 38);
  r.Ellipsoid(16, 20, 13, 12, 0, 6, kMetal);
  r.Poly({{20, 10}, {48, 6}, {54, 14}, {40, 18}, {24, 22}}, 2, 4, kBody);
  r.Poly({{22, 24}, {40, 26}, {52, 34}, {44, 37}, {20, 32}}, 2, 4, kBody);
  // The accent tips reuse the jaws' corner points; if a jaw changes, its tip must follow.
  r.Poly({{48, 6}, {54, 14}, {50, 16}}, 5, 1, kAccent);
  r.Poly({{52, 34}, {44, 37}, {46, 31}}, 5, 1, kAccent);
  r.Ellipsoid(16, 20, 5, 5, 6, 2, kTrim);
  return Finish(r, ArmPalette());
}

// The static picture is rendered on the first call and kept until the program ends, so cutting all
// the tiles costs one render.
const Image& Level1BossImage() {
  static const Image img = Level1Boss();
  return img;
}

}  // namespace

// Tiles run left to right, then down: tile 5 is column 1, row 1, cropped from (64, 64).
Image Level1BossTile(int i) { return Level1BossImage().Crop(64 * (i % 4), 64 * (i / 4), 64, 64); }

// Frames 2 and 3 are the flashed versions of forms 0 and 1, 4 is the wreck, and any other index
// gives its cover.
Image DoorBossFrame(int i) {
  switch (i) {
    case 0: case 1: return DoorBoss(i);
    case 2: case 3: return Flash(DoorBoss(i - 2), Hex(0xffffff), 0.6f);
    case 4: return DoorWreck();
    default: return DoorWreckCover();
  }
}

Image ArmBossFrame(int i) {
  switch (i) {
    case 0: return ArmBody();
    case 1: return Shoulder();
    case 2: return ArmSegment();
    default: return Claw();
  }
}

Image TriBossFrame(int) { return TriBoss(); }

}  // namespace gfx
