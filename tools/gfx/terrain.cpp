/*
 * Paints scenery straight into the caller's image, each call working over what is already there.
 * Shadows and crater rims are computed from the existing pixels, so the ground has to be painted
 * first and later calls cover earlier ones. Trees, buildings and slabs lay their own shadow before
 * their body, offset to the lower right. Grain and ragged edges come from pixel coordinates and
 * fixed or given seeds, with no generator state carried between calls.
 */
#include "tools/gfx/terrain.h"

#include <algorithm>
#include <cmath>

namespace gfx {

// Both radii must be nonzero because they divide the offsets. Overlapping shadows multiply: two
// passes at 0.55 leave about 0.3 of the brightness.
void ShadeEllipse(Image& img, float cx, float cy, float rx, float ry, float factor) {
  // The box is a pixel wider on each side to make up for the casts' truncation; the ellipse test
  // decides what is really shaded.
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1 && img.Inside(x, y)) img.At(x, y) = Scale(img.At(x, y), factor);
    }
}

// Covers x to x + w - 1 and y to y + h - 1, so a zero or negative size changes nothing.
void ShadeRect(Image& img, int x, int y, int w, int h, float factor) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (img.Inside(i, j)) img.At(i, j) = Scale(img.At(i, j), factor);
}

void Tree(Image& img, float cx, float cy, float r, float tint) {
  ShadeEllipse(img, cx + r * 0.45f, cy + r * 0.55f, r, r * 0.9f, 0.55f);
  const Rgba greens[5] = {Hex(0x183418), Hex(0x245024), Hex(0x346e2c), Hex(0x4c8c38), Hex(0x6cac4c)};
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      float d2 = dx * dx + dy * dy;
      // A ragged rim reads as leaves.
      float rim = 1 - 0.18f * Hash2(x, y, 17);
      if (d2 > rim || !img.Inside(x, y)) continue;
      // Treats the crown as a half ball: nz is the height of its surface, 1 in the middle and
      // falling towards the rim.
      float nz = std::sqrt(std::max(0.0f, 1 - d2));
      float light = (-dx * 0.55f - dy * 0.7f + nz * 0.85f) / 1.25f;
      light += (Hash2(x, y, 3) - 0.5f) * 0.25f + tint;
      // With no noise or tint the centre has light 0.68, and (0.68 + 0.35) * 3.6 = 3.7 selects
      // shade 3. A tint of about 0.28 shifts one shade; the clamp keeps strong tints inside the
      // table.
      int k = std::clamp(static_cast<int>((light + 0.35f) * 3.6f), 0, 4);
      img.At(x, y) = greens[k];
    }
}

// The ridge runs along the longer side, and a square roof counts as horizontal. A 40 by 20 roof
// gets its ridge line at j = 10 with the lighter slope above it.
void Building(Image& img, int x, int y, int w, int h, Rgba roof, bool ridge) {
  ShadeRect(img, x + 3, y + 3, w, h, 0.55f);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgba c = roof;
      if (i == 0 || j == 0) c = Scale(roof, 1.25f);
      else if (i == w - 1 || j == h - 1) c = Scale(roof, 0.6f);
      else if (ridge && w >= h && j == h / 2) c = Scale(roof, 0.8f);
      else if (ridge && w >= h && j < h / 2) c = Scale(roof, 1.1f);
      else if (ridge && w < h && i == w / 2) c = Scale(roof, 0.8f);
      else if (ridge && w < h && i < w / 2) c = Scale(roof, 1.1f);
      // Flat roofs get a sparse slanted speckle instead of a ridge, for example at i = 5, j = 2,
      // where the sum is 11.
      if (!ridge && ((i + j * 3) % 11 == 0) && i > 1 && j > 1) c = Scale(roof, 0.9f);
      img.Set(x + i, y + j, c);
    }
}

void Concrete(Image& img, int x, int y, int w, int h, int joint, u32 seed) {
  ShadeRect(img, x + 2, y + 2, w, h, 0.6f);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int px = x + i, py = y + j;
      // Sampled at image coordinates, so neighbouring slabs with the same seed share one
      // continuous grain, while the joints below count from the slab's own corner.
      float n = Fbm(px * 0.08f, py * 0.08f, seed, 3);
      Rgba c = Mix(Hex(0x8c8c84), Hex(0xa8a89e), n);
      if (Hash2(px, py, seed + 1) > 0.93f) c = Scale(c, 0.92f);
      // A joint of 0 gives a slab without joints; testing it first also avoids a division by zero.
      if (joint > 0 && ((i % joint) == 0 || (j % joint) == 0)) c = Hex(0x74746c);
      if (i == 0 || j == 0) c = Hex(0xc4c4b8);
      // Comes last, so the dark rim wins at the top right and bottom left corners.
      if (i == w - 1 || j == h - 1) c = Hex(0x5c5c56);
      img.Set(px, py, c);
    }
}

void HazardRim(Image& img, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      bool rim = i < 3 || j < 3 || i >= w - 3 || j >= h - 3;
      bool edge = i == 0 || j == 0 || i == w - 1 || j == h - 1;
      // Skips the outermost pixel, which leaves a bevel such as Concrete's visible and makes the
      // striped band two pixels wide.
      if (!rim || edge) continue;
      // The sum is constant along a diagonal, so the colour changes every 3 pixels: sums 0 to 2
      // are yellow, 3 to 5 dark.
      bool stripe = ((x + i + y + j) / 3) % 2 == 0;
      img.Set(x + i, y + j, stripe ? Hex(0xe0b020) : Hex(0x282420));
    }
}

void Road(Image& img, int x, int y, int w, int h, bool vertical) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int px = x + i, py = y + j;
      // Dashes follow image coordinates, so they line up across road pieces laid end to end. An
      // even width of 16 marks columns 7 and 8 as the centre, an odd 15 only column 7.
      int across = vertical ? i : j, along = vertical ? py : px, width = vertical ? w : h;
      Rgba c = Mix(Hex(0x46464c), Hex(0x56565a), Hash2(px, py, 71));
      if (across == 0 || across == width - 1) c = Hex(0x6a6a66);
      else if (across == 1 || across == width - 2) c = Hex(0x3a3a3e);
      else if ((across == width / 2 || across == (width - 1) / 2) && (along / 8) % 2 == 0) c = Hex(0xd8d0a0);
      img.Set(px, py, c);
    }
}

void Crater(Image& img, float cx, float cy, float r, u32 seed) {
  for (int y = static_cast<int>(cy - r) - 2; y <= static_cast<int>(cy + r) + 2; ++y)
    for (int x = static_cast<int>(cx - r) - 2; x <= static_cast<int>(cx + r) + 2; ++x) {
      if (!img.Inside(x, y)) continue;
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      // The jitter of the distance makes both the outer edge and the inner lip uneven.
      float d = std::sqrt(dx * dx + dy * dy) + (Hash2(x, y, seed) - 0.5f) * 0.15f;
      if (d > 1.25f) continue;
      Rgba& p = img.At(x, y);
      if (d > 0.95f) {
        p = Mix(p, Hex(0x5a4830), 0.6f);  // thrown-out earth
      } else {
        // The inner wall is lit on the far (lower right) side.
        float lit = (dx + dy) * 0.5f;
        // The centre gives 0 and the middle brown; dx = dy = 0.5 gives the light wall, and -0.5
        // the darkest one.
        p = lit > 0.2f ? Hex(0x7a6444) : lit > -0.3f ? Hex(0x4a3a28) : Hex(0x30261c);
      }
    }
}

}  // namespace gfx
