#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/graphics/texture.h"

// One image of a sprite set: a rectangle of a texture, its size on the
// 320 x 240 playfield and the pivot that lands on the drawing position.
struct SpriteFrame {
  PixelTexture* texture;  // null draws nothing
  i32 carriedA;           // kept from gfx.dat; only the texture prewarm reads it
  i32 carriedB;
  i32 height;
  i32 width;
  f32 s0, t0;  // texture coordinates of the top-left corner
  f32 ds, dt;  // extent: right = s0 + ds, bottom = t0 + dt
  f32 pivotX, pivotY;

  constexpr SpriteFrame()
      : texture(nullptr),
        carriedA(0),
        carriedB(0),
        height(32),
        width(32),
        s0(0),
        t0(0),
        ds(0),
        dt(0),
        pivotX(16),
        pivotY(16) {}

  // Binds the texture, but leaves render state and colour to the caller.
  // The position is snapped to the physical pixel grid; angle in radians,
  // clockwise on screen, about the pivot.
  void Draw(const Vec2& position, f32 angle, f32 scale) const;
  // Textured, opaque white, then Draw.
  void DrawPlain(const Vec2& position, f32 angle, f32 scale) const;
};

using SpriteSet = Array<SpriteFrame>;

// Truncation toward zero onto the physical pixel grid (ScreenScale pixels
// per playfield pixel).
f32 SnapToPixelGrid(f32 v);

// The axis-aligned quad of a frame with its pivot on (x, y), which the
// caller has snapped already; the texture is bound here. Text and scores
// use it for their glyphs.
void DrawFrameQuad(const SpriteFrame& frame, f32 x, f32 y);

// The frame's whole image stretched over the rectangle (x0, y0)-(x1, y1),
// its pivot ignored; the texture is bound here, render state and colour are
// the caller's. Nothing for a frame without a texture.
void DrawFrameStretched(const SpriteFrame& frame, f32 x0, f32 y0, f32 x1, f32 y1);
