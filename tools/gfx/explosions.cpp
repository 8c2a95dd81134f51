// The three explosion sets, 34 frames each (one every 3 ticks): a flash, a
// fireball of several puffs that cools from white to red, then smoke that
// thins out by ordered dither (the game draws these without blending).
#include "tools/gfx/art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {

namespace {

constexpr int kFrames = 34;
constexpr float kPi = 3.14159265f;

struct Puff {
  float x, y;      // centre at full size, from the middle, in units of the frame
  float dx, dy;    // drift over the whole animation
  float radius;    // peak radius, in units of the frame
  float delay;     // 0..1 of the first third
};

struct Spark {
  float angle, speed, life;
};

struct Blast {
  std::vector<Puff> puffs;
  std::vector<Spark> sparks;
};

Blast MakeBlast(u32 seed, int puffs, int sparks) {
  Rng rng(seed);
  Blast b;
  b.puffs.push_back(Puff{0, 0, 0, -0.04f, 0.30f, 0});
  for (int i = 1; i < puffs; ++i) {
    float a = rng.Range(0, 2 * kPi), d = rng.Range(0.08f, 0.2f);
    b.puffs.push_back(Puff{std::cos(a) * d, std::sin(a) * d, std::cos(a) * 0.08f, std::sin(a) * 0.06f - 0.08f,
                           rng.Range(0.14f, 0.22f), rng.Range(0, 0.9f)});
  }
  for (int i = 0; i < sparks; ++i) b.sparks.push_back(Spark{rng.Range(0, 2 * kPi), rng.Range(0.3f, 0.48f), rng.Range(0.25f, 0.5f)});
  return b;
}

Rgba FireColour(float heat) {
  if (heat > 0.92f) return Hex(0xffffff);
  if (heat > 0.78f) return Hex(0xfff4a0);
  if (heat > 0.62f) return Hex(0xffd040);
  if (heat > 0.48f) return Hex(0xff9820);
  if (heat > 0.36f) return Hex(0xe85818);
  if (heat > 0.26f) return Hex(0xb02c10);
  if (heat > 0.18f) return Hex(0x683020);
  if (heat > 0.11f) return Hex(0x54484a);
  return Hex(0x403c44);
}

Image Fireball(const Blast& b, int size, int frame, u32 seed) {
  Image img(size, size);
  float t = static_cast<float>(frame) / (kFrames - 1);
  float heat0 = 1.3f - 1.35f * std::pow(t, 0.7f);
  // From frame 13 on the smoke eats away from its thin parts inward.
  float dissolve = t < 0.4f ? 0 : (t - 0.4f) / 0.6f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size - 0.5f, v = (y + 0.5f) / size - 0.5f;
      float n = ValueNoise(x * 0.28f, y * 0.28f + frame * 0.35f, seed) - 0.5f;
      float field = 0;
      for (const Puff& p : b.puffs) {
        float local = std::clamp((t * 3 - p.delay * 0.5f) * 2.2f + 0.3f, 0.0f, 1.0f);
        if (local <= 0) continue;
        float grow = p.radius * (0.45f + 0.55f * std::sqrt(local)) * (1 + 0.45f * t);
        float px = p.x * (0.4f + t) + p.dx * t, py = p.y * (0.4f + t) + p.dy * t;
        float d = std::sqrt((u - px) * (u - px) + (v - py) * (v - py)) / grow;
        field = std::max(field, 1 - d + n * 0.45f);
      }
      if (field <= 0) continue;
      if (dissolve > 0 && field * 1.4f < dissolve * 1.25f + (Bayer(x, y) - 0.5f) * 0.45f) continue;
      float heat = heat0 * (0.55f + 0.6f * std::min(field, 1.0f)) + n * 0.15f;
      img.Set(x, y, FireColour(heat));
    }
  // Burning fragments flung out during the first frames.
  for (const Spark& s : b.sparks) {
    if (t > s.life) continue;
    float d = s.speed * std::sqrt(t / s.life) * size * 0.95f;
    int sx = static_cast<int>(size * 0.5f + std::cos(s.angle) * d);
    int sy = static_cast<int>(size * 0.5f + std::sin(s.angle) * d);
    Rgba c = t < s.life * 0.5f ? Hex(0xfff4a0) : Hex(0xff9020);
    img.Set(sx, sy, c);
    if (t < s.life * 0.6f) img.Set(sx + 1, sy, c);
  }
  return img;
}

Image BombFlash(int frame) {
  const int size = 96;
  Image img(size, size);
  float t = static_cast<float>(frame) / (kFrames - 1);
  float c = size * 0.5f;
  // A white core that swells and collapses, a shock ring that runs out to
  // the frame's edge, and electric sparks that fade.
  float core = frame < 4 ? 10 + frame * 7 : std::max(0.0f, 38 - (frame - 4) * 2.6f);
  float ring = 8 + 40 * std::sqrt(t) * 1.05f;
  float ringW = 3.5f * (1 - t) + 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx);
      float wobble = 2.0f * std::sin(a * 7 + frame * 0.9f) + 1.5f * (ValueNoise(a * 3 + 10, frame * 0.5f, 11) - 0.5f);
      float dc = d + wobble;
      if (dc < core) {
        float k = dc / std::max(core, 1.0f);
        if (k > 0.6f && t > 0.3f && Bayer(x, y) < (t - 0.3f) * 1.4f) continue;
        img.Set(x, y, Hex(k < 0.5f ? 0xffffff : k < 0.8f ? 0xd8f8ff : 0x80d8ff));
        continue;
      }
      float rd = std::fabs(d - ring);
      if (rd < ringW && t < 0.95f) {
        if (t > 0.55f && Bayer(x, y) < (t - 0.55f) * 2.2f) continue;
        img.Set(x, y, Hex(rd < ringW * 0.4f ? 0xffffff : 0x60c0ff));
        continue;
      }
      // Crackling arcs inside the ring.
      if (d < ring - ringW && t < 0.7f) {
        float arc = std::fabs(std::sin(a * 5 + d * 0.25f + frame * 1.3f));
        if (arc < 0.05f && Hash2(x / 2, y / 2, frame) > 0.3f) img.Set(x, y, Hex(0xa0e8ff));
      }
    }
  return img;
}

}  // namespace

Image ExplosionFrame(int i) {
  static const Blast b = MakeBlast(17, 5, 8);
  return Fireball(b, 48, i, 3);
}

Image BigExplosionFrame(int i) {
  static const Blast b = MakeBlast(29, 8, 14);
  return Fireball(b, 64, i, 5);
}

Image BombExplosionFrame(int i) { return BombFlash(i); }

}  // namespace gfx
