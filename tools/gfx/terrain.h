// Ground painting shared by the map pictures: trees, shadows, buildings,
// concrete, roads and craters, all lit from the upper left like the sprites.
#pragma once

#include "tools/gfx/canvas.h"

namespace gfx {

// Darkens what lies under an ellipse (cast shadows).
void ShadeEllipse(Image& img, float cx, float cy, float rx, float ry, float factor);
void ShadeRect(Image& img, int x, int y, int w, int h, float factor);

// A round treetop with its shadow; `tint` shifts the greens (0 normal).
void Tree(Image& img, float cx, float cy, float r, float tint = 0);
// A flat roof with lit and shaded rims and its shadow to the lower right.
void Building(Image& img, int x, int y, int w, int h, Rgba roof, bool ridge);
// Concrete slab with joints every `joint` pixels and a bevelled rim.
void Concrete(Image& img, int x, int y, int w, int h, int joint, u32 seed);
// Hazard stripes along the rim of a rectangle.
void HazardRim(Image& img, int x, int y, int w, int h);
// Asphalt road, vertical or horizontal, with a dashed centre line.
void Road(Image& img, int x, int y, int w, int h, bool vertical);
void Crater(Image& img, float cx, float cy, float r, u32 seed);

}  // namespace gfx
