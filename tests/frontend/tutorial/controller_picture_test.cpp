// The pad picture under the caption: which frames of ControlsSprites show
// the scripted stick and buttons.
#include <gtest/gtest.h>

#include "frontend/tutorial/controller_picture.h"
#include "frontend/tutorial/simulate_input.h"

namespace {

constexpr f32 kDiagonal = 0.70710677f;

TEST(ControllerPicture, StickFrameFollowsTheDirection) {
  struct Case {
    Vec2 stick;
    int frame;
  };
  const Case cases[] = {
      {{0, 0}, 0},
      {{1, 0}, 1},
      {{-1, 0}, 2},
      {{0, -1}, 3},
      {{0, 1}, 4},
      {{-kDiagonal, -kDiagonal}, 5},
      {{kDiagonal, -kDiagonal}, 6},
      {{-kDiagonal, kDiagonal}, 7},
      {{kDiagonal, kDiagonal}, 8},
      // Only the signs count.
      {{0.01f, -3.0f}, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ControllerFramesFor(c.stick, 0, 20).stick, c.frame) << c.stick.x << ", " << c.stick.y;
  }
}

TEST(ControllerPicture, ButtonFramesAreTheLastFourOfTheSet) {
  struct Case {
    u32 buttons;
    int fire;
    int bomb;
  };
  const Case cases[] = {
      {0, 16, 18},
      {ScriptedFire, 17, 18},
      {ScriptedBomb, 16, 19},
      {ScriptedFire | ScriptedBomb, 17, 19},
  };
  for (const Case& c : cases) {
    const ControllerPictureFrames frames = ControllerFramesFor(Vec2(0, 0), c.buttons, 20);
    EXPECT_EQ(frames.fire, c.fire) << c.buttons;
    EXPECT_EQ(frames.bomb, c.bomb) << c.buttons;
  }
  // A set without the button frames asks for frames that do not exist.
  EXPECT_LT(ControllerFramesFor(Vec2(0, 0), 0, 3).fire, 0);
}

}  // namespace
