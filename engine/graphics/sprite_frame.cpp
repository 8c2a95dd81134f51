/*
 * Turns a frame's texture rectangle into one immediate-mode quad in the caller's coordinates. Each
 * draw path returns early on a null texture, binds the texture and ends in EmitQuad, which only
 * issues vertices and so relies on that bind. Render state and colour stay with the caller, except
 * in DrawPlain, which sets both before Draw. Draw and DrawFrameStretched also report to
 * ActiveDrawObserver first; DrawFrameQuad does not.
 */
#include "engine/graphics/sprite_frame.h"

#include <GL/gl.h>

#include <cmath>

#include "engine/graphics/draw_observer.h"
#include "engine/graphics/render_state.h"
#include "engine/window/video.h"

f32 SnapToPixelGrid(f32 v) {
  // A scale of 0 (no window yet) would turn every position into NaN.
  if (!(ScreenScale > 0.0f)) return v;
  // At a ScreenScale of 1.5, 10.5 becomes 15.75, is cut to 15 and returns 10; -10.5 returns -10.
  return static_cast<f32>(std::trunc(static_cast<double>(v) * ScreenScale) / ScreenScale);
}

// The frame's texture rectangle over (left, top)-(right, bottom).
static void EmitQuad(const SpriteFrame& f, f32 left, f32 top, f32 right, f32 bottom) {
  const f32 s1 = f.s0 + f.ds;
  const f32 t1 = f.t0 + f.dt;
  // Top-left, bottom-left, top-right, bottom-right: counter-clockwise on the
  // y-down playfield, so culling keeps it.
  glBegin(GL_QUAD_STRIP);
  glTexCoord2f(f.s0, f.t0);
  glVertex2f(left, top);
  glTexCoord2f(f.s0, t1);
  glVertex2f(left, bottom);
  glTexCoord2f(s1, f.t0);
  glVertex2f(right, top);
  glTexCoord2f(s1, t1);
  glVertex2f(right, bottom);
  glEnd();
}

static void EmitQuad(const SpriteFrame& f, f32 left, f32 top) {
  EmitQuad(f, left, top, left + static_cast<f32>(f.width), top + static_cast<f32>(f.height));
}

void DrawFrameQuad(const SpriteFrame& frame, f32 x, f32 y) {
  if (frame.texture == nullptr) return;
  frame.texture->Bind();
  EmitQuad(frame, x - frame.pivotX, y - frame.pivotY);
}

void DrawFrameStretched(const SpriteFrame& frame, f32 x0, f32 y0, f32 x1, f32 y1) {
  if (frame.texture == nullptr) return;
  if (ActiveDrawObserver != nullptr) ActiveDrawObserver->Stretched(frame, x0, y0, x1, y1);
  frame.texture->Bind();
  EmitQuad(frame, x0, y0, x1, y1);
}

void SpriteFrame::Draw(const Vec2& position, f32 angle, f32 scale) const {
  if (texture == nullptr) return;
  if (ActiveDrawObserver != nullptr) ActiveDrawObserver->Frame(*this, position, angle, scale);
  texture->Bind();
  const f32 x = SnapToPixelGrid(position.x);
  const f32 y = SnapToPixelGrid(position.y);
  // With no turn or scaling, subtracting the pivot is enough and the matrix stack is left alone.
  if (scale == 1.0f && angle == 0.0f) {
    EmitQuad(*this, x - pivotX, y - pivotY);
    return;
  }
  glPushMatrix();
  glTranslatef(x, y, 0.0f);
  if (angle != 0.0f) glRotatef(static_cast<f32>(static_cast<double>(angle) * 180.0 / M_PI), 0.0f, 0.0f, 1.0f);
  if (scale != 1.0f) glScalef(scale, scale, scale);
  // Issued last, so it acts on the vertices first: the pivot goes to the origin, scaling and
  // rotation work about it, and the first translation carries it to the snapped position.
  glTranslatef(-pivotX, -pivotY, 0.0f);
  EmitQuad(*this, 0.0f, 0.0f);
  glPopMatrix();
}

void SpriteFrame::DrawPlain(const Vec2& position, f32 angle, f32 scale) const {
  SetRenderState(Texture);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  Draw(position, angle, scale);
}
