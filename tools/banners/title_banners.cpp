// The lettering banners: the title, the tagline and the gems.
#include <cmath>

#include "tools/banners/banners.h"
#include "tools/banners/font.h"
#include "tools/banners/pixel_art.h"
#include "tools/banners/scenery.h"

namespace banners {

namespace {

constexpr float kPi = 3.14159265f;

// Sky-blue chrome over a gold horizon: the face of every big title.
TextStyle ChromeStyle(Face face, int scale) {
  TextStyle s;
  s.face = face;
  s.scale = scale;
  s.spacing = 1;
  s.top = Rgb(236, 248, 255);
  s.middle = Rgb(70, 130, 220);
  s.lowerMiddle = Rgb(255, 236, 140);
  s.bottom = Rgb(214, 86, 24);
  s.outline = Rgb(12, 10, 40);
  s.outlineWidth = 2;
  s.shadow = Rgb(0, 0, 0, 0.6f);
  s.shadowOffset = 3;
  s.bevel = true;
  s.chamfer = true;
  // Extra boldness is for the text face alone and grows with scale: 2 at scale 4, 1 at scale 3.
  s.bold = face == Face::kText ? scale / 2 : 0;
  return s;
}

// A plain two-colour gradient with its middle halfway between the ends. Fields not set here, such
// as the face and the outline width, keep the defaults of TextStyle.
TextStyle PlainStyle(int scale, Color top, Color bottom) {
  TextStyle s;
  s.scale = scale;
  s.top = top;
  s.middle = Mix(top, bottom, 0.5f);
  s.bottom = bottom;
  s.outline = Rgb(8, 6, 24);
  s.shadow = Rgb(0, 0, 0, 0.5f);
  s.shadowOffset = 1;
  return s;
}

}  // namespace

// Layers go from far to near: stars, glow, speed lines, lettering, ships and shots, then the frame
// over everything.
void DrawTitleBanner(Canvas& canvas) {
  DrawSpace(canvas, 0x71713Eu, Rgb(4, 6, 26), Rgb(46, 14, 70), 110);
  const int w = canvas.width(), h = canvas.height();
  // A low glow behind the letters lifts them off the starfield.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // An elliptical bell curve, much wider than it is high. It adds 0.5 at its centre and about
      // 0.18 at 170 pixels to either side.
      const float dx = (x - w * 0.5f) / 170.0f, dy = (y - h * 0.55f) / 30.0f;
      const float f = std::exp(-(dx * dx + dy * dy));
      canvas.Add(x, y, Rgb(90, 50, 160), 0.5f * f);
    }
  }
  // Speed lines streaking past on both sides.
  Dice dice(0x5EED1u);
  for (int i = 0; i < 26; ++i) {
    // Starting no further right than w - 40 with a length of at most 40 keeps each line within the
    // canvas width.
    const float y = dice.Range(4, h - 4.0f), x = dice.Range(4, w - 40.0f), len = dice.Range(12, 40);
    canvas.Line(x, y, x + len, y, 1.0f, Rgb(140, 170, 255, dice.Range(0.12f, 0.3f)));
  }
  const TextStyle title = ChromeStyle(Face::kTitle, 4);
  const int ty = (h - TextHeight(title)) / 2 - 1;
  DrawTextCentred(canvas, "OMBRIN", w / 2, ty, title);
  // Works out the left edge of the centred title so the sparkles can sit on its first and last
  // letters. The string and style must match those drawn above.
  const int left = w / 2 - TextWidth("OMBRIN", title) / 2;
  DrawSparkle(canvas, float(left + 3), float(ty + 3), 6.0f, Rgb(255, 255, 255));
  DrawSparkle(canvas, float(left + TextWidth("OMBRIN", title) - 6), float(ty + 22), 4.0f, Rgb(255, 240, 200));

  // Ships and shots have fixed positions, so they do not move when the canvas size changes.
  DrawShipWithPods(canvas, 64, 28, 0.25f);
  // An enemy wedge coming in on the right.
  DrawSpriteCentred(canvas, SwooperSprite(), 404, 18, 2);
  DrawSpriteCentred(canvas, SwooperSprite(), 380, 38, 1);
  DrawSpriteCentred(canvas, SwooperSprite(), 428, 40, 1);
  DrawEnemyBullet(canvas, 396, 50, 2.0f, Rgb(255, 80, 200));
  DrawEnemyBullet(canvas, 412, 52, 2.0f, Rgb(255, 80, 200));
  DrawPlayerShot(canvas, 64, 8, 7);
  DrawFrame(canvas, Rgb(110, 140, 230));
}

void DrawTaglineBanner(Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  canvas.VerticalGradient(0, h, Rgb(70, 8, 24), Rgb(24, 2, 20));
  // Marquee: a fine diagonal weave under a row of bulbs along each edge.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((x + y) % 6 == 0) canvas.Blend(x, y, Rgb(255, 120, 120, 0.05f));
    }
  }
  // The fixed count spans x = 10 to 466 in steps of 12. An odd number of alternating bulbs makes
  // both ends lit.
  for (int i = 0; i < 39; ++i) {
    const float x = 10.0f + i * 12.0f;
    const bool lit = i % 2 == 0;
    // Top and bottom share x and the lit state, so the two rows match.
    for (float y : {7.0f, float(h) - 7.0f}) {
      if (lit) canvas.Glow(x, y, 6.0f, Rgb(255, 200, 90), 0.6f);
      canvas.FillCircle(x, y, 2.0f, lit ? Rgb(255, 240, 170) : Rgb(110, 60, 40));
      canvas.FillCircle(x - 0.6f, y - 0.6f, 0.8f, lit ? Rgb(255, 255, 255) : Rgb(160, 100, 70));
    }
  }
  // Starts from the shared chrome style and tightens the shadow from 3 to 2.
  TextStyle headline = ChromeStyle(Face::kText, 4);
  headline.outlineWidth = 2;
  headline.shadowOffset = 2;
  const int hy = (h - TextHeight(headline)) / 2 - 1;
  DrawTextCentred(canvas, "A TWO-LEVEL DEMO", w / 2, hy, headline);
  DrawFrame(canvas, Rgb(220, 90, 90));
}

void DrawGemsBanner(Canvas& canvas) {
  const int w = canvas.width(), h = canvas.height();
  DrawSpace(canvas, 0x6E3u, Rgb(16, 4, 40), Rgb(8, 20, 48), 60);
  // A curved trail of gems streaming towards the text from each side.
  Dice dice(0x6E35u);
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 7; ++i) {
      // Seven gems spread evenly from t = 0 at the outer end to t = 1 nearest the text. The left
      // trail runs from x = 16 to 78 and the right one mirrors it from the far edge.
      const float t = i / 6.0f;
      const float x = side == 0 ? 16.0f + t * 62.0f : w - 16.0f - t * 62.0f;
      // The wave makes 1.1 turns, 14 pixels up and down. The phase added for side 1 keeps the
      // right trail from being a mirror image of the left.
      const float y = h * 0.5f + std::sin(t * 2.2f * kPi + side * 1.7f) * 14.0f;
      // The third and sixth gems are drawn at the smaller scale to break up the row.
      const int scale = i % 3 == 2 ? 1 : 2;
      canvas.Glow(x, y, 10.0f, Rgb(255, 220, 140), 0.25f);
      DrawSpriteCentred(canvas, GemSprite((i + side) % 4), int(x), int(y), scale);
      // Every gem takes one draw whether or not it sparkles, about one in three. Both sides share
      // the generator, so the right trail's sparkles follow from the draws made on the left.
      if (dice.Below(3) == 0) DrawSparkle(canvas, x + 5, y - 6, 3.0f, Rgb(255, 255, 255));
    }
  }
  TextStyle big = ChromeStyle(Face::kText, 3);
  // Recolours the chrome face in golds to suit the gems, keeping its outline, bevel and boldness.
  big.top = Rgb(255, 255, 230);
  big.middle = Rgb(255, 210, 70);
  big.lowerMiddle = Rgb(250, 170, 40);
  big.bottom = Rgb(190, 70, 20);
  big.outlineWidth = 2;
  big.shadowOffset = 2;
  DrawTextCentred(canvas, "COLLECT THE GEMS", w / 2, 9, big);
  const TextStyle small = PlainStyle(2, Rgb(210, 240, 255), Rgb(120, 170, 240));
  // Both text rows sit at fixed heights, so changing the scale of the upper one means checking
  // that it still clears y = 36.
  DrawTextCentred(canvas, "TO RAISE YOUR MULTIPLIER", w / 2, 36, small);
  DrawFrame(canvas, Rgb(200, 160, 60));
}

}  // namespace banners
