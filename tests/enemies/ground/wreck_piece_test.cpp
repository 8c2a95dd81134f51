#include "enemies/ground/wreck_piece.h"

#include <gtest/gtest.h>

#include "engine/graphics/sprite_sets.h"
#include "tests/enemies/ground/ground_fixture.h"

namespace {

using WreckPieceWorld = GroundWorld;

// Gone once the top of its picture (y - pivot y) is below y 240.
TEST_F(WreckPieceWorld, ScrollsAndGoesOnceItsPictureHasLeft) {
  struct Case {
    f32 y;
    f32 speed;
    bool framed;  // a frame with pivot y 10, else none
    int ticksAlive;  // updates that leave it alive
  };
  const Case cases[] = {
      {200.0f, 0.5f, true, 100},  // y 250 after 100: the top just at 240
      {200.0f, 0.5f, false, 80},  // no picture: its own y decides
      {250.0f, 1.0f, true, 0},
      {100.0f, 0.0f, true, 1000},  // the boss wreck's speed never leaves
  };
  SpriteFrame frame;
  frame.pivotY = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " speed " << c.speed);
    WreckPiece* wreck = new WreckPiece(Vec2(50.0f, c.y), c.framed ? &frame : nullptr, c.speed);
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->order, DrawOrderWreckDecal);
    int alive = 0;
    while (alive < 1000) {
      wreck->Update();
      if (wreck->dead) break;
      ++alive;
    }
    EXPECT_EQ(alive, c.ticksAlive);
    EXPECT_EQ(wreck->previousPosition.y, f32(c.y + c.speed * f32(alive)));
    EXPECT_EQ(wreck->position.x, 50.0f);
  }
}

}  // namespace
