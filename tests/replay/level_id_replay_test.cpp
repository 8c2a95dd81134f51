// Every level id a demo file may hold, played, recorded, written, loaded
// and played back: the same world tick for tick, and no allocation refused
// (a refusal skips random draws and would part the replay on a machine
// with other memory).
#include "tests/replay/replay_session.h"

namespace {

using replay_check::ReplaySession;
using replay_check::ScriptedPlayer;
constexpr i32 kTutorialLevel = -1;

class LevelIdReplay : public ReplaySession, public ::testing::WithParamInterface<i32> {
 public:
  LevelIdReplay() : ReplaySession("level_id_replay") {}
};

constexpr i32 kTicks = 1500;

TEST_P(LevelIdReplay, PlaysBackTickForTick) {
  const i32 level = GetParam();
  // The tutorial plays itself: any real key would end it, and that key
  // is not part of a demo.
  const u32 seed = level == kTutorialLevel ? ScriptedPlayer::kIdle : u32(level + 1000);
  const ReplaySession::Recording run = Record(level, kTicks, seed);
  ASSERT_FALSE(run.hashes.empty());
  EXPECT_EQ(PoolRefusals, 0u);
  ASSERT_TRUE(SaveDemoFile("data/run.dat", level, run.states.data(), i32(run.states.size())));

  PoolRefusals = 0;
  EXPECT_EQ(PlayBack("data/run.dat", run.hashes, level, seed), i32(run.hashes.size()));
  EXPECT_EQ(PoolRefusals, 0u);
}

std::vector<i32> AllDemoLevels() {
  std::vector<i32> ids{kTutorialLevel};
  for (i32 id = 1; id <= 40; ++id) ids.push_back(id);
  return ids;
}

std::string LevelName(const ::testing::TestParamInfo<i32>& info) {
  return info.param < 0 ? "Tutorial" : "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelId, LevelIdReplay, ::testing::ValuesIn(AllDemoLevels()), LevelName);

}  // namespace
