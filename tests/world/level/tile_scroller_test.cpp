#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/sprite_sets.h"
#include "tests/support/draw_recorder.h"
#include "tests/world/world_fixture.h"
#include "world/level/tile_scroller.h"

namespace {

using Layout = TileScroller::RowLayout;

// The rows run on from `firstRow` one a row, wrapping at the map's end,
// from screen y `firstY` down in steps of 16, until the screen is full.
void ExpectRows(const Layout& layout, i32 mapRows, i32 firstRow, f32 firstY) {
  // Stops here on an empty layout, since the last checks index rows[count - 1].
  ASSERT_GT(layout.count, 0);
  for (i32 i = 0; i < layout.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(layout.rows[i].row, (firstRow + i) % mapRows);
    EXPECT_EQ(layout.rows[i].y, firstY + 16.0f * f32(i));
  }
  // The last row starts on the screen and ends at or past its bottom edge, so there is neither a
  // gap nor a spare row. From -16, sixteen rows put the last at 224, ending exactly at 240.
  EXPECT_LT(layout.rows[layout.count - 1].y, 240.0f);
  EXPECT_GE(layout.rows[layout.count - 1].y + 16.0f, 240.0f);
}

TEST(TileScrollerRows, MapOfTwentyRowsScrollsDownAndLoopsOrStopsAtItsTop) {
  struct Case {
    const char* name;
    f32 distance;
    bool loop;
    i32 firstRow;
    f32 firstY;
  };
  // Looping, the first row is 20 - 16 - distance / 16, wrapped into the map: 80 gives 4 - 5 = -1,
  // so row 19. Without looping the same distance pins row 0 at y 0.
  const Case cases[] = {
      {"start: the last 16 rows, the first off the top", 0.0f, true, 4, -16.0f},
      {"half a row on", 8.0f, true, 4, -8.0f},
      {"one row on", 16.0f, true, 3, -16.0f},
      {"interpolated", 17.5f, true, 3, -14.5f},
      {"looping past the top wraps to the last row", 80.0f, true, 19, -16.0f},
      {"three map heights later, the same picture", 80.0f + 3 * 320.0f, true, 19, -16.0f},
      {"long after the start", 2.0f * 50 * 3600, true, 4, -16.0f},  // an hour at 2 a tick
      {"not looping: the top row reaches the top", 64.0f, false, 0, -16.0f},
      {"not looping: half a row before the top", 72.0f, false, 0, -8.0f},
      {"not looping: the top stays at the top", 80.0f, false, 0, 0.0f},
      {"not looping: far past the map's height", 5000.0f, false, 0, 0.0f},
      {"not looping: same as looping before the top", 40.0f, false, 2, -8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout layout = TileScroller::LayOutRows(400, c.distance, c.loop);
    ExpectRows(layout, 20, c.firstRow, c.firstY);
    // Fifteen rows of 16 fill 240 exactly; a first row partly or wholly above the top needs a
    // sixteenth.
    EXPECT_EQ(layout.count, c.firstY == 0.0f ? 15 : 16);
  }
}

TEST(TileScrollerRows, ShortMapsStayInsideTheirFrames) {
  struct Case {
    const char* name;
    i32 frames;
    f32 distance;
    bool loop;
    i32 firstRow;  // -1: nothing is shown
    f32 firstY;
  };
  // One looping row at 30: y is 30 - 16 - 16 = -2. Five rows at 40: 5 - 16 - 2 = -13, wrapped to
  // 2.
  const Case cases[] = {
      {"no frames", 0, 0.0f, true, -1, 0},
      {"less than one row, looping", 19, 50.0f, true, -1, 0},
      {"less than one row, not looping", 19, 50.0f, false, -1, 0},
      {"one row repeats, looping", 20, 30.0f, true, 0, -2.0f},
      {"one row repeats, not looping", 20, 30.0f, false, 0, 0.0f},
      // 5 - 16 = -11, wrapped to 4.
      {"five rows, looping", 100, 0.0f, true, 4, -16.0f},
      {"five rows, looping on", 100, 40.0f, true, 2, -8.0f},
      {"five rows, not looping: top fixed and repeated", 100, 0.0f, false, 0, 0.0f},
      {"a part row at the end is never shown", 410, 0.0f, true, 4, -16.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Layout layout = TileScroller::LayOutRows(c.frames, c.distance, c.loop);
    if (c.firstRow < 0) {
      EXPECT_EQ(layout.count, 0);
      continue;
    }
    const i32 rows = c.frames / 20;
    ExpectRows(layout, rows, c.firstRow, c.firstY);
    for (i32 i = 0; i < layout.count; ++i) EXPECT_LT((layout.rows[i].row + 1) * 20, c.frames + 1);
  }
}

// The looping picture as the plain rule gives it: rows added until the row
// is inside the map. Checked over many distances and map sizes, so the
// shortcut taken for long scrolls cannot drift from it.
TEST(TileScrollerRows, LoopingMatchesAddingRowsUntilInsideTheMap) {
  for (i32 rows : {1, 3, 7, 16, 20, 33}) {
    for (int step = 0; step < 3000; ++step) {
      // Steps of 0.75 are exact in binary, so the heights can be compared for equality without a
      // tolerance.
      const f32 distance = 0.75f * f32(step);
      const i32 k = i32(distance) / 16;
      // Three rows at distance 40.5: k is 2, row starts at -15 and is raised to 0, and y is 40.5 -
      // 32 - 16 = -7.5.
      i32 row = rows - 16 - k;
      while (row < 0) row += rows;
      const f32 y = distance - 16.0f * f32(k) - 16.0f;
      const Layout layout = TileScroller::LayOutRows(rows * 20, distance, true);
      ASSERT_EQ(layout.rows[0].row, row) << rows << " rows at " << distance;
      ASSERT_EQ(layout.rows[0].y, y) << rows << " rows at " << distance;
      ASSERT_GE(layout.count, 16);
    }
  }
}

class TileScrollerWorld : public SharedGameWorld {
 protected:
  TileScrollerWorld() : SharedGameWorld(1, Vec2(160.0f, 120.0f)) {}
};

TEST_F(TileScrollerWorld, ScrollsItsSpeedEveryUpdateFromTheTopLeft) {
  TileScroller* scroller = new TileScroller(&Level1TileMap, 1.5f, true);
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(scroller->order, DrawOrderTileScroller);
  EXPECT_EQ(scroller->group, GroupNone);
  EXPECT_EQ(scroller->shape, nullptr);
  EXPECT_EQ(scroller->tileMap, &Level1TileMap);
  EXPECT_TRUE(scroller->loop);
  for (int u = 1; u <= 4; ++u) {
    scroller->Update();
    EXPECT_EQ(scroller->position.y, 1.5f * f32(u));
    EXPECT_EQ(scroller->previousPosition.y, 1.5f * f32(u - 1));
    EXPECT_EQ(scroller->position.x, 0.0f);
  }
  // Drawing reads the interpolated distance.
  EXPECT_EQ(scroller->DrawPosition(0.5f).y, 5.25f);
}

// Each shown row's twenty tiles left to right, 16 pixels apart, from the
// distance a quarter of the way through the tick; a tile without a texture
// leaves its place empty.
TEST_F(TileScrollerWorld, DrawsEachRowsTilesAcrossTheScreen) {
  DrawRecorder drawn;
  drawn.Provide(Level1TileMap, 40);  // two rows
  Level1TileMap.data[3].texture = nullptr;
  Level1TileMap.data[27].texture = nullptr;
  TileScroller* scroller = new TileScroller(&Level1TileMap, 8.0f, true);
  ASSERT_NE(scroller, nullptr);
  scroller->Update();
  scroller->Draw(0.25f);

  // Distance 2: row 0 from y -14, then the rows take turns down the screen.
  std::vector<DrawCall> expected;
  for (int i = 0; i < 16; ++i) {
    const int row = i % 2;
    for (int c = 0; c < 20; ++c) {
      const int frame = row * 20 + c;
      if (frame == 3 || frame == 27) continue;
      expected.push_back(DrawnFrame(Level1TileMap, frame, Vec2(f32(16 * c), f32(-14 + 16 * i))));
    }
  }
  const std::vector<DrawCall> calls = drawn.Take();
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) ASSERT_EQ(calls[i], expected[i]) << "call " << i;
}

}  // namespace
