/*
 * Scrolls a tiled background down the screen. Update adds the speed to the object's y, and Draw
 * passes the drawn y to LayOutRows, which picks the map rows and their screen heights, then draws
 * each row's tiles from left to right.
 */
#include "world/level/tile_scroller.h"

#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/view.h"

TileScroller::TileScroller(SpriteSet* map, f32 scrollSpeed, bool loops)
    : GameObject(Vec2(0, 0), 0.0f), loop(loops), speed(scrollSpeed), tileMap(map) {
  order = DrawOrderTileScroller;
}

void TileScroller::Update() {
  GameObject::Update();
  SetPosition(Vec2(position.x, f32(double(position.y) + double(speed))));
}

TileScroller::RowLayout TileScroller::LayOutRows(i32 frameCount, f32 distance, bool loops) {
  RowLayout layout;
  const i32 rows = frameCount / kTilesPerRow;
  if (rows <= 0) return layout;

  const i32 k = i32(distance) / kTileSize;
  i32 row = rows - kScreenRows - k;
  // The first row starts up to one tile above the screen so that no gap opens while scrolling: at
  // distance 40 on a 100-row map, k is 2, row is 82 and y is -8.
  f32 y = f32(double(distance) - double(kTileSize) * double(k) - double(kTileSize));
  if (loops) {
    // The same as adding rows until the row is inside the map, without
    // a loop as long as the distance.
    row %= rows;
    if (row < 0) row += rows;
  } else if (row < 0) {
    // Row 0 has by now slid from y -16 to just under 0, so holding it at 0 stops the map without a
    // jump.
    row = 0;
    y = 0.0f;
  }
  // Only a negative distance can start past the map.
  if (row >= rows) row %= rows;

  while (y < 240.0f && layout.count < kMaxShownRows) {
    if (row == rows) row = 0;
    layout.rows[layout.count++] = ShownRow{row, y};
    y = f32(double(y) + double(kTileSize));
    ++row;
  }
  return layout;
}

void TileScroller::Draw(float t) {
  if (tileMap == nullptr) return;
  const RowLayout layout = LayOutRows(tileMap->count, DrawPosition(t).y, loop);
  if (layout.count == 0) return;
  SetRenderState(Texture);
  SetColour(1, 1, 1, 1);
  for (i32 i = 0; i < layout.count; ++i) {
    const ShownRow& shown = layout.rows[i];
    for (i32 c = 0; c < kTilesPerRow; ++c) {
      const SpriteFrame* tile = FrameAt(*tileMap, shown.row * kTilesPerRow + c);
      if (tile == nullptr || tile->texture == nullptr) continue;
      tile->Draw(Vec2(f32(kTileSize * c), shown.y), 0.0f, 1.0f);
    }
  }
}
