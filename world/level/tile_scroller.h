#pragma once
#include "engine/core/types.h"
#include "engine/graphics/sprite_frame.h"
#include "world/core/game_object.h"

// The vertically scrolling tiled background of a level or screen. The map's
// frames are its tiles, 20 to a row, row 0 at the top of the map; the
// object's y is the scroll distance in pixels.
class TileScroller : public GameObject {
 public:
  static constexpr i32 kTilesPerRow = 20;
  static constexpr i32 kTileSize = 16;
  static constexpr i32 kScreenRows = 16;  // rows of the map on screen at once
  // The first row starts within 32 pixels above the screen: at most this
  // many rows reach down to its bottom.
  static constexpr i32 kMaxShownRows = 17;

  // One row on screen: the tiles row x 20 .. row x 20 + 19 of the map, the
  // top of the row at screen y.
  struct ShownRow {
    i32 row;
    f32 y;
  };
  struct RowLayout {
    i32 count = 0;
    ShownRow rows[kMaxShownRows] = {};
  };

  TileScroller(SpriteSet* map, f32 speed, bool loop);

  void Update() override;
  void Draw(float t) override;

  // The rows a map of frameCount tiles shows at scroll distance `distance`,
  // top to bottom. Every row is inside the map; a map of less than one row
  // shows nothing. At distance 0 the map's last 16 rows fill the screen;
  // a map that does not loop stops with its top row at the top.
  static RowLayout LayOutRows(i32 frameCount, f32 distance, bool loop);

  bool loop = false;
  f32 speed = 0;
  SpriteSet* tileMap = nullptr;  // not owned
};
