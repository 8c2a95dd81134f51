#pragma once
// Small hand-drawn pixel sprites (the game's ship, pods, enemies, gems), each a
// grid of palette letters; '.' is transparent.
#include <utility>
#include <vector>

#include "tools/banners/canvas.h"

namespace banners {

struct Sprite {
  std::vector<const char*> rows;
  std::vector<std::pair<char, Color>> palette;
  int Width() const;
  int Height() const { return int(rows.size()); }
};

const Sprite& ShipSprite();
const Sprite& PodSprite();
const Sprite& SwooperSprite();
const Sprite& BomberSprite();
const Sprite& TankSprite();
// A gem in one of four colours: 0 red, 1 green, 2 blue, 3 gold.
Sprite GemSprite(int colour);

// Draws with the top-left corner at (x, y), each sprite pixel scale x scale.
void DrawSprite(Canvas& canvas, const Sprite& sprite, int x, int y, int scale);
// Centred on (cx, cy).
void DrawSpriteCentred(Canvas& canvas, const Sprite& sprite, int cx, int cy, int scale);

// The sprite's silhouette as a soft shadow offset by (dx, dy): aircraft over the ground.
void DrawSpriteShadow(Canvas& canvas, const Sprite& sprite, int cx, int cy, int scale, int dx, int dy);

// The player's ship with its three option pods on a tilted orbit (phase in
// radians), pods behind the ship hidden by it.
void DrawShipWithPods(Canvas& canvas, int cx, int cy, float phase);

}  // namespace banners
