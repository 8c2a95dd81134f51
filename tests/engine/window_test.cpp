// Window placement arithmetic and the frame clock, without a window.
#include <gtest/gtest.h>

#include "engine/graphics/texture.h"
#include "engine/window/main_loop.h"
#include "engine/window/window_placement.h"

namespace {

struct PlacementCase {
  const char* name;
  platform::Rect work;
  platform::Rect current;
  int frameWidth, frameHeight;
  int scale, mode;
  int expectScale;
  int expectX, expectY;
};

const platform::Rect kBigDesktop{0, 0, 1920, 1080};
const platform::Rect kMidDesktop{0, 0, 1024, 768};
const platform::Rect kSmallDesktop{0, 0, 800, 600};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PicksScaleAndKeepsInsideWorkArea) {
  const PlacementCase& c = GetParam();
  const WindowPlacement p =
      ComputeWindowPlacement(c.frameWidth, c.frameHeight, c.current, c.work, c.scale, c.mode);
  EXPECT_EQ(p.scale, c.expectScale);
  EXPECT_EQ(p.outerWidth, c.expectScale * 320 + c.frameWidth);
  EXPECT_EQ(p.outerHeight, c.expectScale * 240 + c.frameHeight);
  EXPECT_EQ(p.x, c.expectX);
  EXPECT_EQ(p.y, c.expectY);
  EXPECT_GE(p.x, c.work.left);
  EXPECT_GE(p.y, c.work.top);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // Start-up at scale 3 on a desktop too small: mode 1 falls straight to 1.
        PlacementCase{"TooSmallForThree", kSmallDesktop, {100, 100, 740, 580}, 8, 30, 3, 1, 1, 256, 205},
        // F11 at scale 2 on a large desktop grows to 3, centred where it stood.
        PlacementCase{"F11Grows", kBigDesktop, {100, 100, 740, 580}, 0, 0, 3, 1, 3, 0, 0},
        // F11 when 3 would not fit goes back to 1.
        PlacementCase{"F11WrapsToOne", kSmallDesktop, {0, 0, 640, 480}, 0, 0, 3, 1, 1, 160, 120},
        // Mode 0 steps down one scale before giving up to 1.
        PlacementCase{"DragStepsDown", kMidDesktop, {0, 0, 640, 480}, 0, 0, 4, 0, 3, 0, 0},
        // A 700 x 300 drag snaps to scale 2.
        PlacementCase{"DragSnaps", kBigDesktop, {500, 300, 1200, 600}, 0, 0, 2, 0, 2, 530, 210},
        // Mode 2 keeps the scale even when it does not fit.
        PlacementCase{"ModeTwoKeeps", kSmallDesktop, {0, 0, 640, 480}, 0, 0, 4, 2, 4, 0, 0},
        // Near the bottom-right corner the window is pulled back inside.
        PlacementCase{"PulledInside", kBigDesktop, {1700, 900, 2340, 1380}, 0, 0, 2, 1, 2, 1280, 600}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElapsedClock, StartsAtZeroClampsStallsAndIgnoresBackwardJumps) {
  ElapsedClock clock;
  struct Step {
    u32 now;
    int expect;
  };
  const Step steps[] = {
      {1000, 0},    // first reading only starts the clock
      {1016, 16},   // ordinary frame
      {5000, 300},  // a stall counts for at most 300
      {4000, 0},    // the counter went backwards
      {4020, 20},   // and counts on from where it was re-read
  };
  for (const Step& s : steps) EXPECT_EQ(clock.Advance(s.now), s.expect) << s.now;
}

TEST(MipChain, ScratchHoldsEveryLevelEvenForThinTextures) {
  struct Case {
    int w, h, pixels;
  };
  const Case cases[] = {
      {1, 1, 0}, {2, 2, 1}, {512, 64, 256 * 32 + 128 * 16 + 64 * 8 + 32 * 4 + 16 * 2 + 8 + 4 + 2 + 1},
      {256, 1, 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1},  // more than w * h / 2
      {1, 8, 4 + 2 + 1},
  };
  for (const Case& c : cases) EXPECT_EQ(MipScratchPixels(c.w, c.h), c.pixels) << c.w << "x" << c.h;
}

TEST(MipChain, SingleRowAveragesWithItselfAndRoundsDown) {
  const u8 row[2 * 4] = {10, 20, 30, 255, 11, 21, 31, 0};
  u8 out[4];
  BuildMipLevel(row, 2, 1, out);
  EXPECT_EQ(out[0], 10);   // (10+11+10+11)/4 = 10.5 rounded down
  EXPECT_EQ(out[1], 20);
  EXPECT_EQ(out[2], 30);
  EXPECT_EQ(out[3], 127);  // (255+0+255+0)/4
}

TEST(MipChain, SkipsLevelsToFitAndNeverSpinsOnBrokenMaximum) {
  EXPECT_EQ(MipLevelsToSkip(512, 512, 256, 0), 1);
  EXPECT_EQ(MipLevelsToSkip(512, 64, 4096, 0), 0);
  EXPECT_EQ(MipLevelsToSkip(512, 512, 256, 2), 2);  // keeps an earlier count
  EXPECT_EQ(MipLevelsToSkip(4096, 4096, 0, 0), 6);  // 0 reads as GL's minimum of 64
}

}  // namespace
