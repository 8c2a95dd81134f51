// Window placement arithmetic, the merging of one pump pass's window
// requests and the frame clock, without a window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/texture.h"
#include "engine/window/main_loop.h"
#include "engine/window/window_placement.h"
#include "engine/window/window_requests.h"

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
  const WindowPlacement p = ComputeWindowPlacement(c.frameWidth, c.frameHeight, c.current, c.work, c.scale, c.mode);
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

// n F11 presses in one pass, placed once, end where n lone presses, each
// placed at once, would have: the scale wraps to 1 as often as a lone one.
TEST(ScaleSteps, PressesOfOnePassStepAsManyLonePresses) {
  struct Desktop {
    platform::Rect work;
    int frameWidth, frameHeight;
  };
  const Desktop desktops[] = {{{0, 0, 1280, 1024}, 0, 0}, {kSmallDesktop, 8, 30}, {kBigDesktop, 0, 0}};
  for (const Desktop& d : desktops) {
    for (int presses = 1; presses <= 12; ++presses) {
      SCOPED_TRACE(::testing::Message() << d.work.right << "x" << d.work.bottom << ", " << presses << " presses");
      // A scale-2 window centred on the desktop.
      const int w = 640 + d.frameWidth, h = 480 + d.frameHeight;
      platform::Rect window{(d.work.right - w) / 2, (d.work.bottom - h) / 2, 0, 0};
      window.right = window.left + w;
      window.bottom = window.top + h;

      WindowPlacement lone{window.left, window.top, w, h, 2};
      for (int i = 0; i < presses; ++i) {
        const platform::Rect at{lone.x, lone.y, lone.x + lone.outerWidth, lone.y + lone.outerHeight};
        lone = ComputeWindowPlacement(d.frameWidth, d.frameHeight, at, d.work, lone.scale + 1, 1);
      }

      WindowRequests requests;
      requests.Reset(640, 480);
      for (int i = 0; i < presses; ++i) requests.StepScale();
      const WindowRequests::Placement asked = requests.Take(2);
      ASSERT_TRUE(asked.place);
      const WindowPlacement merged =
          ComputeWindowPlacement(d.frameWidth, d.frameHeight, window, d.work, asked.scale, asked.mode, asked.steps);
      EXPECT_EQ(merged.scale, lone.scale);
      EXPECT_EQ(merged.outerWidth, lone.outerWidth);
      EXPECT_EQ(merged.outerHeight, lone.outerHeight);
      EXPECT_EQ(merged.x, lone.x);
      EXPECT_EQ(merged.y, lone.y);
    }
  }
}

// What a pass asked of the window, from its F11 presses (F), resize events
// (R, with whether it counts as a user's), our own placements (P) and mode
// sets (M), in the order they came; then the pass ends at scale 2.
struct RequestStep {
  char what;
  int width, height;
  bool user;  // R only
};
RequestStep F() { return {'F', 0, 0, false}; }
RequestStep P(int w, int h) { return {'P', w, h, false}; }
RequestStep M(int w, int h) { return {'M', w, h, false}; }
RequestStep R(int w, int h, bool user) { return {'R', w, h, user}; }
struct RequestCase {
  const char* name;
  std::vector<RequestStep> steps;
  WindowRequests::Placement expect;
};

class Requests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(Requests, MergeIntoOnePlacementAndIgnoreOurOwnReports) {
  const RequestCase& c = GetParam();
  WindowRequests requests;
  requests.Reset(640, 480);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const RequestStep& s = c.steps[i];
    switch (s.what) {
      case 'F':
        requests.StepScale();
        break;
      case 'P':
        requests.Placed(s.width, s.height);
        break;
      case 'M':
        requests.Reset(s.width, s.height);
        break;
      case 'R':
        EXPECT_EQ(requests.Resized(s.width, s.height), s.user) << "step " << i;
        break;
    }
  }
  const WindowRequests::Placement p = requests.Take(2);
  EXPECT_EQ(p.place, c.expect.place);
  if (p.place && c.expect.place) {
    EXPECT_EQ(p.scale, c.expect.scale);
    EXPECT_EQ(p.mode, c.expect.mode);
    EXPECT_EQ(p.steps, c.expect.steps);
  }
  EXPECT_FALSE(requests.Take(2).place) << "a pass's requests are taken once";
}

constexpr WindowRequests::Placement kNoPlacement{false, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, Requests,
    ::testing::Values(
        RequestCase{"Nothing", {}, kNoPlacement},
        RequestCase{"ThreePressesOnePlacement", {F(), F(), F()}, {true, 3, 1, 2}},
        RequestCase{"OwnReportIgnored", {P(960, 720), R(960, 720, false)}, kNoPlacement},
        // Placements faster than their reports: every late report is ours.
        RequestCase{
            "LateOwnReportsIgnored",
            {P(960, 720), P(1280, 960), P(320, 240), R(960, 720, false), R(1280, 960, false), R(320, 240, false)},
            kNoPlacement},
        // Once a later placement has reported, an earlier one's size is a user's.
        RequestCase{
            "MergedReports", {P(960, 720), P(1280, 960), R(1280, 960, false), R(960, 720, true)}, {true, 3, 0, 0}},
        RequestCase{"SameSizeTwiceReportsOnce",
                    {P(960, 720), P(960, 720), R(960, 720, false), R(960, 720, true)},
                    {true, 3, 0, 0}},
        RequestCase{"UserDragSnaps", {R(700, 300, true)}, {true, 2, 0, 0}},
        RequestCase{"PressesAfterADragStepFromItsSnap", {R(700, 300, true), F(), F()}, {true, 2, 0, 2}},
        RequestCase{"ADragReplacesEarlierPresses", {F(), F(), R(700, 300, true)}, {true, 2, 0, 0}},
        RequestCase{"TinyDragSnapsToOne", {R(100, 50, true)}, {true, 1, 0, 0}},
        RequestCase{"ModeSetReportsItsSize", {M(960, 720), R(960, 720, false)}, kNoPlacement},
        RequestCase{"ModeSetForgetsTheOldMode", {F(), P(960, 720), M(640, 480), R(960, 720, true)}, {true, 3, 0, 0}},
        RequestCase{"ModeSetDropsPresses", {F(), F(), M(640, 480)}, kNoPlacement}),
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
      {1, 1, 0},
      {2, 2, 1},
      {512, 64, 256 * 32 + 128 * 16 + 64 * 8 + 32 * 4 + 16 * 2 + 8 + 4 + 2 + 1},
      {256, 1, 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1},  // more than w * h / 2
      {1, 8, 4 + 2 + 1},
  };
  for (const Case& c : cases) EXPECT_EQ(MipScratchPixels(c.w, c.h), c.pixels) << c.w << "x" << c.h;
}

TEST(MipChain, SingleRowAveragesWithItselfAndRoundsDown) {
  const u8 row[2 * 4] = {10, 20, 30, 255, 11, 21, 31, 0};
  u8 out[4];
  BuildMipLevel(row, 2, 1, out);
  EXPECT_EQ(out[0], 10);  // (10+11+10+11)/4 = 10.5 rounded down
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
