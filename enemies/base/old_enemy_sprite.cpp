/*
 * Draws one frame of the set through DrawPlain, or nothing when FrameAt returns null for the
 * index.
 */
#include "enemies/base/old_enemy_sprite.h"

#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_sets.h"

void DrawOldEnemyFrame(const GameObject& object, float t, i32 frame, f32 scale) {
  if (const SpriteFrame* f = FrameAt(OldEnemiesSprites, frame)) {
    f->DrawPlain(object.DrawPosition(t), object.DrawAngle(t), scale);
  }
}
