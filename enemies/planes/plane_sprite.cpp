/*
 * Chooses and draws the picture of a one-sprite plane. Both sets are read at the same index, so
 * their frames must correspond.
 */
#include "enemies/planes/plane_sprite.h"

#include "enemies/base/enemy.h"
#include "engine/graphics/sprite_sets.h"

const SpriteFrame* PlaneFrame(const Enemy& plane, const SpriteSet& normal, const SpriteSet& flash, int index) {
  return FrameAt(plane.hitFlash != 0 ? flash : normal, index);
}

void DrawPlaneFrame(const Enemy& plane, const SpriteFrame* frame, float t) {
  if (frame != nullptr) frame->DrawPlain(plane.DrawPosition(t), plane.DrawAngle(t), 1.0f);
}
