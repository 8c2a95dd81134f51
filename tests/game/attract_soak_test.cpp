// The attract cycle left to itself - menu, tutorial, menu, demo 0, menu,
// demo 1 - over the real screens and the build's graphics: the second
// cycle must end holding in the pools what the first did, and no frame may
// be missing from the art. The benchmark runs the hour of it, drawn every
// tick, and watches the heap too: a GL context left current by an earlier
// test in this process would make every draw real and the driver's own
// allocations come and go.
#include <gtest/gtest.h>

#include "engine/core/pools.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"
#include "tests/game/attract_soak.h"
#include "tests/support/game_scene_fixture.h"

namespace {

// Two cycles: about 26,000 ticks over the build's demos, 12,000 over the
// short stand-ins, which are there only until the build flies its own.
constexpr int kStandInStates = 400;
constexpr int kTickLimit = 100000;
// Every 7th tick is drawn: objects are born at every phase of it, and the
// game's animation and spawn periods share no factor with 7.
constexpr int kDrawEvery = 7;

class AttractSoakTest : public GameSceneFixture {
 public:
  AttractSoakTest() : GameSceneFixture("attract_soak") {}

  void SetUp() override {
    GameSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(attract_soak::LoadBuildGraphics(loader)) << loader.LastError();
    ASSERT_TRUE(attract_soak::PlaceDemos(kStandInStates, demos));
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    attract_soak::UnloadGraphics();
    ResetMissingFrames();
    PoolRefusals = 0;
  }

  TileLoader loader;
  attract_soak::DemoFiles demos;
};

TEST_F(AttractSoakTest, TheSecondCycleEndsHoldingWhatTheFirstDidAndNoFrameIsMissing) {
  ResetMissingFrames();
  PoolRefusals = 0;
  game().pendingCommand = CommandMainMenu;
  attract_soak::CycleWatch watch;
  int ticks = 0;
  while (watch.Finished() < 2 && ticks < kTickLimit) {
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
    if (ticks % kDrawEvery == 0) game().Draw();
    watch.AfterTick(game());
    ++ticks;
  }
  ASSERT_EQ(watch.Finished(), 2) << "the cycle stalled after " << ticks << " ticks";

  const attract_soak::Cycle& first = watch.cycles[0];
  const attract_soak::Cycle& second = watch.cycles[1];
  const attract_soak::Cycle& third = watch.cycles[2];
  for (const attract_soak::Cycle* c : {&first, &second}) {
    EXPECT_EQ(c->ShowNames(), attract_soak::ExpectedShowNames(demos));
  }
  EXPECT_EQ(second.ticks, first.ticks) << "the cycle is not the same each time";
  for (size_t c = 0; c < first.highWater.size(); ++c) {
    EXPECT_LE(second.highWater[c], first.highWater[c]) << "pool class " << c;
    // The lists grown in the first cycle keep their blocks; nothing else stays.
    EXPECT_EQ(third.usedAtStart[c], second.usedAtStart[c]) << "pool class " << c;
  }
  EXPECT_EQ(PoolRefusals, 0u);
  EXPECT_EQ(MissingFrameCount(), 0);
}

}  // namespace
