#pragma once
#include "engine/graphics/sprite_frame.h"

class Enemy;

// The one picture of a single-sprite plane: frame `index` of `normal`, or of
// `flash` while its hit flash runs. Null when the set lacks the frame.
const SpriteFrame* PlaneFrame(const Enemy& plane, const SpriteSet& normal, const SpriteSet& flash, int index);

// Draws `frame` at the plane's interpolated position and angle, textured,
// white, scale 1. A null frame draws nothing.
void DrawPlaneFrame(const Enemy& plane, const SpriteFrame* frame, float t);
