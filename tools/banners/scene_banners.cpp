// The picture banners: the pods, the coast level and the ground level.
#include <cmath>

#include "tools/banners/banners.h"
#include "tools/banners/font.h"
#include "tools/banners/pixel_art.h"
#include "tools/banners/scenery.h"

namespace banners {

namespace {

constexpr float kPi = 3.14159265f;

// The middle colour is halfway between the two, so the letters shade evenly with no horizon.
TextStyle CaptionStyle(int scale, Color top, Color bottom) {
  TextStyle s;
  s.scale = scale;
  s.top = top;
  s.middle = Mix(top, bottom, 0.5f);
  s.bottom = bottom;
  s.outline = Rgb(6, 8, 20);
  s.shadow = Rgb(0, 0, 0, 0.55f);
  s.shadowOffset = 1;
  return s;
}

// A caption on a dark glass plate, so it reads over any scenery.
void DrawCaption(Canvas& canvas, const char* text, int x, int y, const TextStyle& style) {
  // The plate reaches 5 pixels past the text at the sides and 4 above and below. Its light line
  // lies on the first row, y - 4, and its dark line on the last, y + h + 3.
  const int w = TextWidth(text, style), h = TextHeight(style);
  canvas.FillRect(x - 5, y - 4, w + 10, h + 8, Rgb(4, 8, 24, 0.62f));
  canvas.FillRect(x - 5, y - 4, w + 10, 1, Rgb(150, 180, 255, 0.5f));
  canvas.FillRect(x - 5, y + h + 3, w + 10, 1, Rgb(0, 0, 0, 0.6f));
  DrawText(canvas, text, x, y, style);
}

// Soft cloud with its shadow thrown down-right onto the ground.
void DrawCloud(Canvas& canvas, float cx, float cy, float size) {
  // Each puff is an x offset, a y offset and a radius, all in units of size.
  const float puffs[][3] = {{0, 0, 1.0f}, {-0.9f, 0.25f, 0.7f}, {0.95f, 0.2f, 0.75f}, {0.3f, -0.4f, 0.7f},
                            {-0.4f, -0.3f, 0.6f}};
  // All shadows go down before any puff, or a later shadow would darken the cloud itself. A cloud
  // of size 10 throws them 16 right and 12 down.
  for (const auto& p : puffs) {
    canvas.FillCircle(cx + p[0] * size + size * 1.6f, cy + p[1] * size + size * 1.2f, p[2] * size,
                      Rgb(0, 10, 30, 0.16f));
  }
  for (const auto& p : puffs) canvas.FillCircle(cx + p[0] * size, cy + p[1] * size, p[2] * size, Rgb(220, 230, 245, 0.5f));
  // Smaller highlights shifted up and left, away from the shadow.
  for (const auto& p : puffs) {
    canvas.FillCircle(cx + p[0] * size - size * 0.15f, cy + p[1] * size - size * 0.15f, p[2] * size * 0.7f,
                      Rgb(255, 255, 255, 0.35f));
  }
}

// Cross-hair brackets around a point, as the game shows while aiming.
void DrawCrossHair(Canvas& canvas, float cx, float cy, float r) {
  const Color c = Rgb(120, 255, 170);
  // The signs pick the four corners, and subtracting them makes both arms run inwards. At r = 15
  // an arm is 6.75 long, so the sides stay open in the middle.
  for (int sx = -1; sx <= 1; sx += 2) {
    for (int sy = -1; sy <= 1; sy += 2) {
      const float x = cx + sx * r, y = cy + sy * r;
      canvas.Line(x, y, x - sx * r * 0.45f, y, 2.0f, c);
      canvas.Line(x, y, x, y - sy * r * 0.45f, 2.0f, c);
    }
  }
  canvas.FillCircle(cx, cy, 1.5f, c);
}

// The triangle boss: an armoured wedge with a glowing core and wing guns.
void DrawTriangleBoss(Canvas& canvas, float cx, float top, float halfWidth, float height) {
  const Point a{cx - halfWidth, top}, b{cx + halfWidth, top}, tip{cx, top + height};
  // The shadow is the same triangle moved 10 pixels right and down, drawn first so the body covers
  // it.
  canvas.FillPolygon({{a.x + 10, a.y + 10}, {b.x + 10, b.y + 10}, {tip.x + 10, tip.y + 10}}, Rgb(0, 0, 0, 0.4f));
  // The lit faces drawn next are inset, which leaves this darker colour as a rim.
  canvas.FillPolygon({a, b, tip}, Rgb(58, 52, 86));
  // Lit left face, darker right face, split along the spine.
  canvas.FillPolygon({{a.x + 4, a.y + 3}, {cx, top + 3}, {cx, tip.y - 6}}, Rgb(132, 122, 170));
  canvas.FillPolygon({{b.x - 4, b.y + 3}, {cx, top + 3}, {cx, tip.y - 6}}, Rgb(86, 78, 122));
  canvas.Line(a.x + 4, a.y + 3, b.x - 4, b.y + 3, 2.0f, Rgb(190, 182, 226));
  // Armour seams.
  for (int i = 1; i <= 3; ++i) {
    const float t = i / 4.0f;
    const float y = top + 3 + (height - 9) * t;
    // The wedge narrows evenly to its tip, so a seam shrinks with 1 - t, and 0.92 holds it inside
    // the rim. With a half width of 82 the middle seam reaches 82 * 0.5 * 0.92, about 37.7, to
    // each side.
    const float half = halfWidth * (1 - t) * 0.92f;
    canvas.Line(cx - half, y, cx + half, y, 1.0f, Rgb(40, 34, 62));
  }
  canvas.Line(cx, top + 3, cx, tip.y - 6, 1.0f, Rgb(40, 34, 62));
  // Wing guns.
  for (int side = -1; side <= 1; side += 2) {
    const float gx = cx + side * halfWidth * 0.62f, gy = top + 9;
    canvas.FillRect(int(gx) - 3, int(gy), 6, 12, Rgb(36, 32, 50));
    canvas.FillRect(int(gx) - 2, int(gy), 2, 12, Rgb(120, 116, 140));
    canvas.Glow(gx, gy + 13, 6.0f, Rgb(255, 120, 60), 0.6f);
  }
  // Core.
  const float coreY = top + height * 0.36f;
  canvas.Glow(cx, coreY, 22.0f, Rgb(255, 60, 80), 0.6f);
  // Shrinking discs build the core: dark ring, red body, then a pale spot moved up-left like a
  // reflection.
  canvas.FillCircle(cx, coreY, 8.0f, Rgb(110, 10, 30));
  canvas.FillCircle(cx, coreY, 6.0f, Rgb(240, 50, 70));
  canvas.FillCircle(cx - 1.5f, coreY - 1.5f, 3.0f, Rgb(255, 190, 190));
}

}  // namespace

void DrawPodsBanner(Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  DrawSpace(canvas, 0x90D5u, Rgb(2, 22, 30), Rgb(4, 8, 26), 70);
  // Faint circuit grid.
  for (int x = 0; x < w; x += 12) canvas.FillRect(x, 0, 1, h, Rgb(60, 200, 160, 0.05f));
  for (int y = 0; y < h; y += 12) canvas.FillRect(0, y, w, 1, Rgb(60, 200, 160, 0.05f));
  DrawShipWithPods(canvas, 70, 28, 0.9f);
  DrawPlayerShot(canvas, 70, 7, 7);

  TextStyle upper = CaptionStyle(2, Rgb(220, 255, 240), Rgb(120, 220, 190));
  DrawTextCentred(canvas, "THREE ORBITING", 270, 8, upper);
  TextStyle pods;
  pods.scale = 3;
  pods.top = Rgb(240, 255, 240);
  pods.middle = Rgb(130, 255, 170);
  // Darker than the middle colour, so the letters show a step halfway down.
  pods.lowerMiddle = Rgb(70, 235, 140);
  pods.bottom = Rgb(20, 150, 90);
  pods.outline = Rgb(4, 20, 16);
  pods.outlineWidth = 2;
  pods.shadow = Rgb(0, 0, 0, 0.6f);
  pods.shadowOffset = 2;
  pods.bevel = true;
  pods.chamfer = true;
  pods.bold = 1;
  DrawTextCentred(canvas, "OPTION PODS", 270, 28, pods);

  // On the right a pod thrown at a fighter, its cross-hair still on it.
  DrawSpriteCentred(canvas, SwooperSprite(), 428, 28, 2);
  DrawCrossHair(canvas, 428, 28, 15);
  // The pod's trail runs left and down from it, fading from 0.5 to 0.18.
  for (int i = 0; i < 5; ++i) canvas.Add(392 - i * 7, 40 + i * 2, Rgb(80, 255, 160), 0.5f - i * 0.08f);
  canvas.Glow(402, 38, 8.0f, Rgb(60, 255, 160), 0.4f);
  DrawSpriteCentred(canvas, PodSprite(), 402, 38, 2);
  DrawFrame(canvas, Rgb(60, 190, 150));
}

void DrawCoastBanner(Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  Dice dice(0xC0A57u);
  DrawSea(canvas, dice, 0, 0, w, h);
  // Gives the x of the water line for a row. Two sines of different length make it irregular, and
  // it stays within 292 plus or minus 24.
  auto coast = [](float y) { return 292.0f + 16.0f * std::sin(y * 0.085f) + 8.0f * std::sin(y * 0.23f + 1.0f); };
  // Shallows, foam, sand, then grass, each a band east of the water line.
  for (int y = 0; y < h; ++y) {
    const float c = coast(float(y));
    for (int x = 0; x < w; ++x) {
      // Signed distance from the water line: negative is sea, positive is land. The tests below
      // run from west to east, so each needs only its upper limit.
      const float d = x - c;
      if (d < -14) continue;
      if (d < -3) {
        // Opacity climbs from 0 at d = -14 to 0.5 at d = -3, so the shallows have no visible outer
        // edge.
        canvas.Blend(x, y, Rgb(60, 170, 190, 0.5f * (d + 14) / 11));
      } else if (d < 0) {
        canvas.Blend(x, y, Rgb(235, 248, 255, 0.85f));
      } else if (d < 7) {
        canvas.Blend(x, y, Mix(Rgb(232, 214, 150), Rgb(200, 176, 110), d / 7));
      } else {
        // The product of two sines lies in -1..1 and is mapped to 0..1 to mottle the grass.
        const float n = 0.5f + 0.5f * std::sin(x * 0.31f + y * 0.17f) * std::sin(x * 0.13f - y * 0.29f);
        canvas.Blend(x, y, Mix(Rgb(70, 132, 52), Rgb(100, 160, 64), n));
      }
    }
  }
  // The ends lie 4 pixels outside the picture, so the road runs off both edges.
  DrawRoad(canvas, 346, -4, 372, float(h) + 4, 6);
  for (int i = 0; i < 26; ++i) {
    // y is drawn first because the range for x depends on the coast there. Starting 14 past the
    // water line keeps trees off the sand, which ends at 7.
    const float y = dice.Range(4, h - 4.0f), x = dice.Range(coast(y) + 14, float(w) - 6);
    // Works out the road's centre at this height and drops trees within 8 pixels of it: with h =
    // 92 and y = 46 it is 346 + 50 * 26 / 100 = 359. A dropped tree draws no size, so moving the
    // road also changes the trees after it.
    if (std::fabs(x - (346 + (y + 4) * 26 / (h + 8))) < 8) continue;
    DrawTree(canvas, x, y, dice.Range(3.0f, 5.5f));
  }
  DrawCloud(canvas, 40, 70, 9);
  DrawCloud(canvas, 250, 14, 7);

  // The fight over the water.
  DrawSpriteShadow(canvas, BomberSprite(), 410, 30, 2, 10, 12);
  DrawSpriteShadow(canvas, SwooperSprite(), 92, 16, 2, 8, 10);
  DrawSpriteShadow(canvas, SwooperSprite(), 208, 20, 2, 8, 10);
  DrawSpriteShadow(canvas, ShipSprite(), 150, 64, 2, 8, 10);
  DrawSpriteCentred(canvas, BomberSprite(), 410, 30, 2);
  DrawSpriteCentred(canvas, SwooperSprite(), 92, 16, 2);
  DrawSpriteCentred(canvas, SwooperSprite(), 208, 20, 2);
  // Its own dice, so the explosion does not change with the number of trees drawn.
  Dice boom(0xB00Bu);
  DrawExplosion(canvas, boom, 150, 18, 9);
  DrawShipWithPods(canvas, 150, 64, 1.1f);
  for (int i = 0; i < 3; ++i) {
    DrawPlayerShot(canvas, 150, 38.0f - i * 12, 8);
    DrawPlayerShot(canvas, 130, 50.0f - i * 12, 6);
    DrawPlayerShot(canvas, 170, 48.0f - i * 12, 6);
  }
  const Color pink = Rgb(255, 70, 190);
  for (int i = 0; i < 5; ++i) {
    // Angle 0 points straight down, as x uses the sine and y the cosine. The five shots spread
    // from -0.6 to 0.6 while their distance grows from 14 to 26, giving a curl instead of an even
    // arc.
    const float a = -0.6f + i * 0.3f;
    DrawEnemyBullet(canvas, 208 + std::sin(a) * (14 + i * 3), 30 + std::cos(a) * (14 + i * 3), 2.2f, pink);
  }
  DrawEnemyBullet(canvas, 410, 52, 2.2f, Rgb(255, 150, 40));
  DrawEnemyBullet(canvas, 400, 62, 2.2f, Rgb(255, 150, 40));
  DrawCaption(canvas, "LEVEL 1 - THE COAST", 12, h - 16, CaptionStyle(1, Rgb(255, 255, 255), Rgb(170, 210, 255)));
  DrawFrame(canvas, Rgb(80, 150, 220));
}

void DrawGroundBanner(Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  Dice dice(0x6D0u);
  DrawFields(canvas, dice, -7, -5, w, h, 26);
  DrawRoad(canvas, -4, 84, float(w) + 4, 76, 8);
  DrawRoad(canvas, 120, -4, 176, float(h) + 4, 6);
  // Concrete pads for the guns.
  const float turrets[][2] = {{70, 40}, {380, 44}, {330, 102}, {40, 108}};
  // Pads are laid for all guns before the guns themselves are drawn on them.
  for (const auto& t : turrets) canvas.FillRect(int(t[0]) - 14, int(t[1]) - 14, 28, 28, Rgb(150, 146, 136));
  for (const auto& t : turrets) {
    // Aims at the player's ship at (176, 94), so the two must move together. The angle is 0 for
    // straight up and grows to the right: from (70, 40) it is atan2(106, -54), about 2.04.
    const float aim = std::atan2(176 - t[0], -(94 - t[1]));
    DrawTurret(canvas, t[0], t[1], 16, aim);
  }
  DrawSpriteCentred(canvas, TankSprite(), 424, 96, 2);
  DrawSpriteCentred(canvas, TankSprite(), 214, 82, 1);
  for (int i = 0; i < 8; ++i) DrawTree(canvas, dice.Range(0, float(w)), dice.Range(0, float(h)), dice.Range(3, 5));
  DrawCloud(canvas, 440, 16, 8);

  DrawTriangleBoss(canvas, 234, 6, 82, 62);
  // The boss's fan of shots.
  for (int ring = 0; ring < 2; ++ring) {
    // Two rings of seven shots, 44 and 60 pixels from a point close to the boss's core, fan from
    // -0.9 to 0.9 radians around straight down.
    for (int i = 0; i < 7; ++i) {
      const float a = -0.9f + i * 0.3f, r = 44.0f + ring * 16;
      DrawEnemyBullet(canvas, 234 + std::sin(a) * r, 30 + std::cos(a) * r, 2.4f,
                      ring ? Rgb(255, 150, 40) : Rgb(255, 70, 190));
    }
  }
  Dice boom(0xF1AEu);
  DrawExplosion(canvas, boom, 380, 44, 10);
  DrawCrossHair(canvas, 380, 44, 17);
  // The thrown pod on its way to the cross-hair.
  for (int i = 0; i < 12; ++i) {
    const float t = i / 12.0f;
    // A straight line from (200, 88) to the pod at (352, 58), lifted by up to 18 pixels in a half
    // sine: at t = 0.5 the glow is at (276, 55). Strength grows with t, so the trail is brightest
    // near the pod.
    canvas.Glow(200 + (352 - 200) * t, 88 + (58 - 88) * t - 18 * std::sin(t * kPi), 3.0f, Rgb(80, 255, 160),
                0.15f + 0.4f * t);
  }
  canvas.Glow(352, 58, 8, Rgb(60, 255, 160), 0.4f);
  DrawSpriteCentred(canvas, PodSprite(), 352, 58, 2);
  DrawSpriteShadow(canvas, ShipSprite(), 176, 94, 2, 8, 10);
  DrawShipWithPods(canvas, 176, 94, 0.5f);
  for (int i = 0; i < 3; ++i) DrawPlayerShot(canvas, 176, 70.0f - i * 13, 8);
  DrawCaption(canvas, "LEVEL 2 - THE GROUND WAR", 12, 10, CaptionStyle(1, Rgb(255, 255, 255), Rgb(255, 220, 160)));
  const char* hint = "HOLD BOMB TO AIM, LET GO TO THROW A POD";
  const TextStyle hintStyle = CaptionStyle(1, Rgb(200, 255, 220), Rgb(120, 230, 170));
  // Right-aligned by measuring with the same style it is drawn in; the plate adds 5 pixels,
  // leaving 7 to the edge.
  DrawCaption(canvas, hint, w - 12 - TextWidth(hint, hintStyle), h - 15, hintStyle);
  // The frame comes last so that nothing in the scene covers it.
  DrawFrame(canvas, Rgb(170, 150, 90));
}

}  // namespace banners
