// A game recorded through Game::Tick, written as a demo file and played
// back from it must pass through the very same states, tick for tick.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/pools.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/replay_run.h"
#include "world/core/replay.h"

namespace {

class ReplayGameTest : public GameSceneFixture {
 public:
  ReplayGameTest() : GameSceneFixture("replay_game") {}

  // Level 1 over the never-ending range, with lives enough that the ship
  // keeps flying through the whole run.
  void StartRange() {
    ScreenBuilders.buildLevel = replay_run::BuildShootingRange;
    game().NewGame(1);
    game().lives = 60;
  }

  void ReleaseAll() {
    for (int a = 0; a < kNumActions; ++a) {
      if (BindingTable[a][0] != 0) input->Release(BindingTable[a][0]);
    }
    input->NewFrame();
  }
};

TEST_F(ReplayGameTest, RecordedGamePlaysBackToTheSameStatesTickForTick) {
  constexpr int kTicks = 3000;
  ReplayCursor = -1;
  ReplayBuffer.Clear();
  PoolRefusals = 0;
  StartRange();
  std::vector<u64> recorded;
  i64 scoreSeen = 0;
  i32 livesLost = 0;
  for (int t = 0; t < kTicks; ++t) {
    replay_run::HoldScriptedKeys(*input, t);
    const i32 livesBefore = game().lives;
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
    if (game().lives < livesBefore) ++livesLost;
    recorded.push_back(replay_run::WorldStateHash());
  }
  scoreSeen = game().score;
  // The run must have exercised the game, or the comparison proves little.
  ASSERT_GT(ReplayBuffer.count, kTicks / 2);
  EXPECT_GT(scoreSeen, 0);
  EXPECT_GT(livesLost, 0);
  // A refused allocation would skip random draws: ordinary play has none.
  EXPECT_EQ(PoolRefusals, 0u);
  ASSERT_TRUE(SaveDemoFile("data/recorded.dat", StartedLevel, ReplayBuffer.data, ReplayBuffer.count));

  ReleaseAll();
  i32 level = 0;
  ASSERT_TRUE(LoadDemoFile("data/recorded.dat", level));
  EXPECT_EQ(level, 1);
  ReplayCursor = 0;
  StartRange();
  for (int t = 0; t < kTicks; ++t) {
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
    ASSERT_EQ(replay_run::WorldStateHash(), recorded[t]) << "the replay parts from the recording at tick " << t;
  }
  EXPECT_EQ(game().score, scoreSeen);
  EXPECT_EQ(PoolRefusals, 0u);
}

}  // namespace
