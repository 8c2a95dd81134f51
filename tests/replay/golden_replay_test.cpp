// Golden recordings: committed demo files with the world's hash at every
// 100th tick. Any change to the simulation that alters a replay fails here
// until the recordings are renewed on purpose (scripts/renew_golden.sh),
// and a build by another compiler must play them the same.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/replay/replay_session.h"

namespace {

using replay_check::ReplaySession;
using replay_check::ScriptedPlayer;

// One recording. The name is both the file stem under tests/golden and the test's suffix, so it
// must be unique and hold only letters, digits and underscores.
struct Golden {
  const char* name;
  i32 level;
  i32 ticks;
  u32 seed;
};

// A changed level, length or seed takes effect in the files only after a renewal; until then a
// changed level fails against the one stored in the demo.
constexpr Golden kGoldens[] = {
    {"tutorial", -1, 3800, ScriptedPlayer::kIdle},
    {"level1", 1, 3400, 11},
    {"level2", 2, 3200, 12},
    {"carriers", 5, 1500, 5},
    {"tri_boss", 13, 2400, 13},
    {"twin_bosses", 24, 2400, 24},
};

// gtest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

constexpr i32 kHashEvery = 100;

std::string GoldenPath(const Golden& g, const char* extension) {
  return std::string(OMBRIN_SOURCE_DIR) + "/tests/golden/" + g.name + extension;
}

bool Renewing() {
  const char* value = std::getenv("OMBRIN_RENEW_GOLDEN");
  return value != nullptr && value[0] == '1';
}

class GoldenReplay : public ReplaySession, public ::testing::WithParamInterface<Golden> {
 public:
  GoldenReplay() : ReplaySession("golden_replay") {}

  // Writes the demo and its hash list through temporary files.
  void Renew(const Golden& g) {
    const Recording run = Record(g.level, g.ticks, g.seed);
    // Checked before anything is written, so a run that stops early leaves the old recording in
    // place.
    ASSERT_EQ(i32(run.hashes.size()), g.ticks) << g.name << " ended before its length";
    const std::string demo = GoldenPath(g, ".dat");
    ASSERT_TRUE(SaveDemoFile(demo.c_str(), g.level, run.states.data(), i32(run.states.size())));
    const std::string hashes = GoldenPath(g, ".hashes");
    const std::string temp = hashes + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Ticks count from 0, so 3400 ticks give 34 lines, for ticks 99, 199 and on to 3399.
    for (i32 t = kHashEvery - 1; t < g.ticks; t += kHashEvery) {
      std::fprintf(f, "%d %016" PRIx64 "\n", t, run.hashes[std::size_t(t)]);
    }
    // Closing flushes the buffer, so a failed write can still show up here, before the rename
    // replaces the old list.
    ASSERT_EQ(std::fclose(f), 0);
    ASSERT_EQ(std::rename(temp.c_str(), hashes.c_str()), 0);
    std::printf("renewed %s and %s (%d ticks)\n", demo.c_str(), hashes.c_str(), g.ticks);
  }
};

TEST_P(GoldenReplay, PlaysToItsRecordedHashes) {
  const Golden& g = GetParam();
  if (Renewing()) {
    Renew(g);
    return;
  }
  std::FILE* f = std::fopen(GoldenPath(g, ".hashes").c_str(), "r");
  ASSERT_NE(f, nullptr) << GoldenPath(g, ".hashes") << " is missing: run scripts/renew_golden.sh";
  std::vector<std::pair<i32, u64>> expected;
  int tick = 0;
  std::uint64_t hash = 0;
  while (std::fscanf(f, "%d %" SCNx64, &tick, &hash) == 2) expected.emplace_back(tick, hash);
  std::fclose(f);
  // With no entries the loop below would not run and the final count would match as 0 == 0.
  ASSERT_FALSE(expected.empty());

  i32 level = 0;
  ASSERT_TRUE(LoadDemoFile(GoldenPath(g, ".dat").c_str(), level));
  ASSERT_EQ(level, g.level);
  PoolRefusals = 0;
  // Playback reads the loaded states from the first one; the cursor is set before the level
  // starts.
  ReplayCursor = 0;
  Start(level);
  std::size_t next = 0;
  for (i32 t = 0; t < g.ticks && next < expected.size(); ++t) {
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
    // Entries are met in file order, so their ticks must ascend, as Renew writes them.
    if (t != expected[next].first) continue;
    const u64 got = replay_check::Hash(replay_check::CaptureWorld());
    ASSERT_EQ(got, expected[next].second)
        << g.name << " parts from its golden recording by tick " << t << " (the previous check was at tick "
        << t - kHashEvery << "); if the change is meant, renew the recordings with scripts/renew_golden.sh";
    ++next;
  }
  // Catches entries the run never reached: with ticks cut from 3400 to 3300, the one for 3399
  // would leave 33 of 34 checked.
  EXPECT_EQ(next, expected.size());
  EXPECT_EQ(PoolRefusals, 0u);
}

std::string GoldenName(const ::testing::TestParamInfo<Golden>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Recordings, GoldenReplay, ::testing::ValuesIn(kGoldens), GoldenName);

}  // namespace
