// Gems, debris, the player's shot with its hit sparks, and the enemy bullets.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/gfx/art.h"
#include "tools/gfx/painter.h"
#include "tools/gfx/palette.h"

namespace gfx {

namespace {

constexpr float kPi = 3.14159265f;

// ---- gems ----

// A cut stone: the bevel rises to a ridge, so each side is its own facet.
Image Gem(int w, int h, const Ramp& ramp, float shrink, bool glint) {
  Relief r(w, h);
  float cx = w * 0.5f, top = 1 + shrink, bottom = h - 1.5f - shrink, sideY = h * 0.36f;
  float half = w * 0.5f - 1 - shrink;
  std::vector<Pt> crown = {
      {cx - half * 0.55f, top}, {cx + half * 0.55f, top}, {cx + half, sideY}, {cx, bottom}, {cx - half, sideY}};
  r.Poly(crown, 0, half * 0.9f, 0);
  // The table: a flat top facet.
  std::vector<Pt> table = {{cx - half * 0.35f, top + 1},
                           {cx + half * 0.35f, top + 1},
                           {cx + half * 0.5f, sideY - 0.5f},
                           {cx - half * 0.5f, sideY - 0.5f}};
  r.Poly(table, half * 0.9f, 0, 0);
  Relief::Look look;
  look.relief = 1.6f;
  look.outline = 0.25f;
  r.ToneRect(0, 0, static_cast<float>(w), static_cast<float>(h), 0.15f);
  Image img = r.Render({ramp}, look);
  if (glint) {
    int gx = static_cast<int>(cx - half * 0.3f), gy = static_cast<int>(top + 2);
    img.Set(gx, gy, Hex(0xffffff));
    img.Set(gx - 1, gy, Hex(0xffffff));
    img.Set(gx + 1, gy, Hex(0xffffff));
    img.Set(gx, gy - 1, Hex(0xffffff));
    img.Set(gx, gy + 1, Hex(0xffffff));
  }
  return img;
}

// Takes the image by value and draws on that copy. On a 10 x 10 stone the centre is (4, 4) and the
// arms cover 0 to 8; the inner three pixels are white, the rest pale yellow.
Image Sparkle(Image img) {
  // A four-point star over the stone.
  int cx = img.w / 2 - 1, cy = img.h / 2 - 1;
  for (int k = -4; k <= 4; ++k) {
    Rgba c = std::abs(k) < 2 ? Hex(0xffffff) : Hex(0xfff0a0);
    img.Set(cx + k, cy, c);
    img.Set(cx, cy + k, c);
  }
  return img;
}

const Ramp kEmerald{0x0a5028, 0x18903c, 0x30c850, 0x70f070, 0xb8ffa8, 0xffffff};
const Ramp kGoldGem{0x804000, 0xc07000, 0xf0a818, 0xffd040, 0xfff090, 0xffffff};
const Ramp kDiamond{0x3060a0, 0x5098d0, 0x80d0f0, 0xb8f0ff, 0xe8ffff, 0xffffff};

// ---- debris ----

struct Chunk {
  int mat;     // palette index
  float size;  // radius in pixels
  bool burning;
};

// The index is the piece's kind. DebrisFrame splits its index by 7, so the length of this table
// and that divisor must change together.
const Chunk kChunks[7] = {
    {0, 6.5f, false}, {0, 4.8f, false}, {0, 3.4f, false}, {0, 2.0f, false},
    {1, 5.0f, true},  {1, 2.8f, true},  {2, 5.5f, false},
};

Image DebrisPiece(int kind, int phase) {
  const Chunk& ch = kChunks[kind];
  // An irregular outline, fixed per kind.
  Rng rng(91 + kind * 7);
  // The seed depends on kind but not on phase, so all phases of a piece tumble the same outline.
  std::vector<Pt> base;
  int n = 5 + kind % 3;
  for (int k = 0; k < n; ++k) {
    // Corners are evenly spaced, then shifted by up to 0.3 radians. Even with seven corners the
    // spacing is about 0.9, so neighbours cannot swap places and the outline does not cross
    // itself.
    float a = 2 * kPi * k / n + rng.Range(-0.3f, 0.3f);
    float rad = ch.size * rng.Range(0.6f, 1.1f);
    base.push_back(Pt{std::cos(a) * rad, std::sin(a) * rad});
  }
  // Nine steps of a tumble: turn in the picture plane and squash along the
  // axis the piece spins about.
  float turn = phase * 2 * kPi / 9 * 0.5f;
  // Never falls below 0.35, so the piece does not vanish edge-on. Phase 0 gives 1, phase 4 about
  // 0.46.
  float squash = 0.35f + 0.65f * std::fabs(std::cos(phase * kPi / 9));
  std::vector<Pt> pts;
  for (const Pt& p : base) {
    // Squashes before turning, so the squash axis rotates with the piece. The 8s move it to the
    // middle of the 16 x 16 picture; the largest radius, 6.5 * 1.1 = 7.15, still fits.
    float x = p.x, y = p.y * squash;
    pts.push_back(Pt{8 + x * std::cos(turn) - y * std::sin(turn), 8 + x * std::sin(turn) + y * std::cos(turn)});
  }
  Relief r(16, 16);
  r.Poly(pts, 0, std::max(1.0f, ch.size * 0.5f), ch.mat);
  float tone = 0.25f * std::cos(phase * 2 * kPi / 9);
  r.ToneRect(0, 0, 16, 16, tone);
  // Only kinds 0 and 6 get a crease, from corner 0 to corner 2.
  if (kind == 0 || kind == 6) r.ToneLine(pts[0].x, pts[0].y, pts[2].x, pts[2].y, -0.25f);
  // The order must match the mat values in kChunks.
  const std::vector<Ramp> palette = {pal::kGunmetal, pal::kRust, pal::kHull};
  Image img = r.Render(palette);
  if (ch.burning) {
    // Glowing edges on the burning pieces.
    Image src = img;
    // Lights opaque pixels whose right or lower neighbour is clear, leaving out every third
    // diagonal. As phase enters both tests, the gaps and the two flame colours shift from step to
    // step.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (src.Opaque(x, y) && (!src.Opaque(x + 1, y) || !src.Opaque(x, y + 1)) && ((x + y + phase) % 3 != 0))
          img.Set(x, y, (x + phase) % 2 ? pal::kFlameOrange : pal::kFlameYellow);
  }
  return img;
}

// ---- bullets ----

// A glowing ball: rim, body, light and core by distance from the centre.
Image Orb(int size, float radius, u32 rim, u32 body, u32 light, int row) {
  Image img(size, size);
  float c = size * 0.5f;
  // The row is a quarter step of the pulse: the radius grows by 0.35 in row 1, shrinks by 0.35 in
  // row 3 and is unchanged in rows 0 and 2. The white core shrinks from 0.46 of the radius in row
  // 0 to 0.30 in row 2.
  float pulse = 0.35f * std::sin(row * kPi / 2);
  float core = 0.38f + 0.08f * std::cos(row * kPi / 2);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float d = std::sqrt(dx * dx + dy * dy) / (radius + pulse);
      if (d > 1) continue;
      u32 col = d > 0.78f ? rim : d > 0.55f ? body : d > core ? light : 0xffffff;
      img.Set(x, y, Hex(col));
    }
  // A highlight that moves round the ball from row to row.
  float a = -2.3f + row * kPi / 2;
  img.Set(static_cast<int>(c + std::cos(a) * radius * 0.5f), static_cast<int>(c + std::sin(a) * radius * 0.5f),
          Hex(0xffffff));
  return img;
}

// A pointed or rounded shape along the vertical axis, heading up.
Image Needle(int w, int h, float halfW, float halfH, float tip, u32 rim, u32 body, u32 core, int row) {
  Image img(w, h);
  float cx = w * 0.5f, cy = h * 0.5f;
  float bright = row == 1 ? 0.15f : row == 3 ? -0.1f : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f - cx) / halfW, dy = (y + 0.5f - cy) / halfH;
      // tip 0 makes a capsule; 1 a diamond.
      float d = std::fabs(dy) > 1 ? 2
                                  : std::fabs(dx) / ((1 - tip) * std::sqrt(std::max(0.0f, 1 - dy * dy)) +
                                                     tip * (1 - std::fabs(dy)) + 1e-3f);
      if (d > 1) continue;
      u32 col = d > 0.7f - bright ? rim : d > 0.35f - bright ? body : core;
      img.Set(x, y, Hex(col));
    }
  return img;
}

Image Triangle(int size, int row) {
  Image img(size, size);
  float c = size * 0.5f;
  // The base stops one pixel short of the bottom, leaving that row clear for Outline to fill.
  std::vector<Pt> outer = {{c, 0.5f}, {size - 0.5f, size - 1.0f}, {0.5f, size - 1.0f}};
  std::vector<Pt> inner = {{c, 3.5f}, {size - 3.5f, size - 3.0f}, {3.5f, size - 3.0f}};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      if (!InsidePoly(outer, px, py)) continue;
      bool in = InsidePoly(inner, px, py);
      // Odd rows whiten the inside and row 2 brightens the rim, which makes the bullet flicker.
      img.Set(x, y, Hex(in ? ((row & 1) ? 0xffffff : 0xffd0ff) : (row == 2 ? 0xff60ff : 0xd030d0)));
    }
  Outline(img, 0.35f);
  return img;
}

Image Muzzle(int row) {
  Image img(16, 16);
  // The last row is only a 2 x 2 dot; rows 0 to 2 are stars with rays of 3.5, 5.5 and 7.5 pixels.
  if (row == 3) {
    img.FillRect(7, 7, 2, 2, Hex(0xffffff));
    return img;
  }
  float len = 3.5f + row * 2.0f;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      // The cosine of twice the angle peaks on the four axes, and the sixth power narrows the
      // peaks into rays. Between them the star keeps 45 percent of its length.
      float star = len * (0.45f + 0.55f * std::pow(std::fabs(std::cos(a * 2)), 6.0f));
      if (d > star) continue;
      img.Set(x, y, Hex(d < star * 0.45f ? 0xffffff : d < star * 0.75f ? 0xfff080 : 0xff9030));
    }
  return img;
}

Image EnemyBullet(int row, int col) {
  switch (col) {
    case 0:
      return Orb(28, 12.0f, 0x801040, 0xe02878, 0xff88c0, row);
    case 1:
      return Orb(20, 8.5f, 0x801808, 0xe84820, 0xffa060, row);
    case 2:
      return Orb(14, 6.0f, 0x805000, 0xf0a020, 0xffe070, row);
    case 3:
      return Triangle(12, row);
    case 4:
      return Needle(10, 16, 4.0f, 7.5f, 1.0f, 0x7020c0, 0xb070ff, 0xffffff, row);
    case 5:
      return Orb(8, 3.6f, 0xc04000, 0xff9020, 0xfff0a0, row);
    case 6:
      return Orb(12, 5.2f, 0x1840a0, 0x4090ff, 0xb0e0ff, row);
    case 7:
      return Needle(8, 18, 2.8f, 8.0f, 0.0f, 0xa01010, 0xff5030, 0xfff0c0, row);
    case 8:
      return Needle(10, 28, 4.2f, 13.0f, 0.3f, 0xb01878, 0xff60c0, 0xffffff, row);
    case 9:
      return Needle(10, 28, 4.2f, 13.0f, 0.3f, 0xb05000, 0xffb020, 0xffffff, row);
    default:
      return Muzzle(row);
  }
}

// ---- player shot and sparks ----

Image PlayerShot() { return Needle(8, 18, 3.0f, 8.5f, 0.15f, 0x2070e0, 0x80e0ff, 0xffffff, 0); }

// The blast ring, radius 12, which the blast scales to its own radius: a
// white line in a cyan glow. Drawn unfiltered and unblended, so the glow is
// a colour ramp across the line, and its edges thin out into short radial
// streaks that let the picture under the wave show through.
Image BlastRing() {
  struct Stop {
    float at;  // playfield pixels from the line, outward positive
    u32 rgb;
  };
  static const Stop kStops[] = {{-3.5f, 0x1c3c9c}, {-1.6f, 0x3a80e0}, {-0.7f, 0x90d8ff}, {-0.25f, 0xffffff},
                                {0.25f, 0xffffff}, {0.6f, 0x90d8ff},  {1.1f, 0x4090e0},  {1.6f, 0x2050b0}};
  constexpr int kStopCount = sizeof kStops / sizeof kStops[0];
  const int n = 28 * kBlastRingDetail;
  const float texel = 1.0f / kBlastRingDetail;
  Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) * texel - 14, dy = (y + 0.5f) * texel - 14;
      float u = std::sqrt(dx * dx + dy * dy) - 12;
      if (u <= kStops[0].at || u >= kStops[kStopCount - 1].at) continue;
      // Solid across the line, thinning out on both sides in streaks a
      // texel and a half wide and a quarter pixel long.
      float cover = u > 1.2f ? (1.6f - u) / 0.4f : u < -1.0f ? (u + 3.5f) / 2.5f : 1.0f;
      int around = static_cast<int>(std::floor(std::atan2(dy, dx) * (8 * kBlastRingDetail)));
      int along = static_cast<int>(std::floor(u * 4));
      if (Hash2(around, along, 12) >= cover * cover) continue;
      int k = 1;
      while (kStops[k].at < u) ++k;
      const Stop &a = kStops[k - 1], &b = kStops[k];
      img.Set(x, y, Mix(Hex(a.rgb), Hex(b.rgb), (u - a.at) / (b.at - a.at)));
    }
  return img;
}

Image Spark(int step) {
  Image img(28, 28);
  const float c = 14;
  float len = step == 0 ? 4.5f : 8.0f;  // step 2 is the blast ring
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 28; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx) + (step == 1 ? kPi / 4 : 0);
      float star = len * (0.25f + 0.75f * std::pow(std::fabs(std::cos(a * 2)), 8.0f));
      if (step == 3) {
        // Last step: the spark breaks up into loose dots.
        bool dot = d > 7 && d < 12 && Hash2(x, y, 7) > 0.86f;
        if (dot) img.Set(x, y, Hex(0xc0e8ff));
        continue;
      }
      if (d > star) continue;
      img.Set(x, y, Hex(d < 2.2f ? 0xffffff : d < star * 0.6f ? 0xfff4b0 : 0x80d0ff));
    }
  return img;
}

}  // namespace

Image GemFrame(int i) {
  switch (i) {
    case 0:
      return Gem(10, 12, kEmerald, 0, false);
    case 1:
      return Gem(10, 12, kEmerald, 0, true);
    case 2:
      return Gem(14, 16, kGoldGem, 0, false);
    case 3:
      return Gem(14, 16, kGoldGem, 0, true);
    case 4:
      return Gem(10, 10, kDiamond, 0.5f, false);
    case 5:
      return Flash(Gem(10, 10, kDiamond, 1.5f, false), Hex(0xffffff), 0.5f);
    default:
      return Sparkle(Gem(10, 10, kDiamond, 0.5f, false));
  }
}

// All kinds of one phase come first, then the next phase: index 16 is kind 2 in phase 2.
Image DebrisFrame(int i) { return DebrisPiece(i % 7, i / 7); }

Image PlayerBulletFrame(int i) { return i == 0 ? PlayerShot() : i == 3 ? BlastRing() : Spark(i - 1); }

// Eleven bullets to a row: index 25 is row 2, column 3, a triangle.
Image EnemyBulletFrame(int i) { return EnemyBullet(i / 11, i % 11); }

}  // namespace gfx
