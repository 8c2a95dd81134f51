#pragma once
// Backgrounds, effects and the frame every banner shares.
#include "tools/banners/canvas.h"

namespace banners {

// Deep-space gradient with scattered stars of a few brightnesses.
void DrawSpace(Canvas& canvas, u32 seed, Color top, Color bottom, int stars);
void DrawStars(Canvas& canvas, Dice& dice, int x0, int y0, int x1, int y1, int count);
// A four-pointed sparkle.
void DrawSparkle(Canvas& canvas, float cx, float cy, float size, Color c);

// Top-down sea over the rectangle, with wave crests.
void DrawSea(Canvas& canvas, Dice& dice, int x0, int y0, int x1, int y1);
// Patchwork of fields over the rectangle, seen from above.
void DrawFields(Canvas& canvas, Dice& dice, int x0, int y0, int x1, int y1, int cell);
void DrawRoad(Canvas& canvas, float x0, float y0, float x1, float y1, float width);
void DrawTree(Canvas& canvas, float cx, float cy, float r);
// Ground turret: armoured base with a dome and a barrel aimed at angle (radians, 0 = up).
void DrawTurret(Canvas& canvas, float cx, float cy, float size, float aim);

void DrawExplosion(Canvas& canvas, Dice& dice, float cx, float cy, float r);
void DrawEnemyBullet(Canvas& canvas, float cx, float cy, float r, Color c);
void DrawPlayerShot(Canvas& canvas, float cx, float cy, float length);

// The bevelled border and rounded corners that make the six banners a set.
void DrawFrame(Canvas& canvas, Color accent);

}  // namespace banners
