// Arcade Mode played as a newcomer would: real key presses into a real
// window, and what the screen shows in return. Most of these need only the
// first seconds of level 1; the whole game, to its end and the high-score
// table, is half a minute of fire held into level 1's enemies.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "game_process.h"
#include "screen_checks.h"
#include "world/core/high_score_table.h"

namespace {

// One step per key, slow enough for a tick to see each edge.
bool Press(GameProcess& game, const char* keys) {
  const bool ok = game.PressKeys(keys);
  usleep(200 * 1000);
  return ok;
}

std::string Describe(const ShipPicture& s) {
  char text[160];
  std::snprintf(text, sizeof text, "ship %d pixels at (%.0f, %.0f), %d on orbit, %d shot pixels", s.pixels, s.x, s.y,
                s.onOrbit, s.shots);
  return text;
}

// Screens the game takes some ticks to reach; a busy machine may take
// several times as long.
constexpr double kScreenTimeout = 40.0;

class ArcadeMode : public ::testing::Test {
 protected:
  void SetUp() override {
    game.UseOwnDisplay();
    game.SetEnv("SDL_AUDIODRIVER", "dummy");
  }

  void StartToMenu() {
    ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
    ASSERT_FALSE(game.WaitForScreen(MainMenuShown, kScreenTimeout).empty()) << "no main menu\n" << game.Log();
  }

  void QuitFromMenu() {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(game, "Down"));
    ASSERT_TRUE(Press(game, "z"));
    EXPECT_EQ(game.WaitForExit(20.0), 0) << game.Log();
  }

  GameProcess game;
};

TEST_F(ArcadeMode, TheShipMovesAndFiresWithItsPods) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  // Fire and Left held from the menu on: fire chooses "Arcade Mode", and
  // the ship flies left and fires from the level's first tick (it starts
  // in the middle, at x 160).
  ASSERT_TRUE(game.HoldKeys("z"));
  usleep(100 * 1000);
  ASSERT_TRUE(game.HoldKeys("Left"));
  const ScreenImage first = game.WaitForScreen(ShipShown, kScreenTimeout);
  // The pods need 32 ticks to reach their orbit.
  const ScreenImage later = game.WaitForScreen(
      [](const ScreenImage& rgb) { return FindShip(rgb).onOrbit > 100; }, 5.0);
  // Screenshots to look at: OMBRIN_E2E_KEEP=1 keeps the scratch folder.
  if (!later.empty()) game.Screenshot(game.Dir() + "/firing.png");
  game.ReleaseKeys("Left z");
  ASSERT_FALSE(first.empty()) << "no level\n" << game.Log();
  const ShipPicture ship = FindShip(first);
  EXPECT_LT(ship.x, 140) << "the ship did not move left: " << Describe(ship);
  EXPECT_GT(ship.shots, 60) << "no shots: " << Describe(ship);
  EXPECT_FALSE(later.empty()) << "the pods never went out on their orbit";

  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();
}

TEST_F(ArcadeMode, PauseThenQuitToMenuAfterTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_TRUE(Press(game, "z"));
  const ScreenImage running = game.WaitForScreen(ShipShown, kScreenTimeout);
  ASSERT_FALSE(running.empty()) << "no level\n" << game.Log();
  ASSERT_TRUE(Press(game, "p"));
  // The game stays where it stood, dimmed, the HUD too, under "Paused".
  const ScreenImage paused = game.WaitForScreen(
      [](const ScreenImage& rgb) { return PausedShown(rgb) && !HudShown(rgb); }, 10.0);
  ASSERT_FALSE(paused.empty()) << "no pause menu";
  game.Screenshot(game.Dir() + "/paused.png");
  const ViewRect below{0, 130, 320, 230};
  EXPECT_LT(MeanLevelInView(paused, below), 0.5 * MeanLevelInView(running, below)) << "the game is not darkened";

  ASSERT_TRUE(Press(game, "Down"));  // Quit to Menu
  ASSERT_TRUE(Press(game, "z"));     // asks first, No chosen
  EXPECT_FALSE(game.WaitForScreen([](const ScreenImage& rgb) { return QuitQuestionAnswerShown(rgb, false); }, 5.0)
                   .empty())
      << "no question with No chosen";
  ASSERT_TRUE(Press(game, "Left"));
  EXPECT_FALSE(game.WaitForScreen([](const ScreenImage& rgb) { return QuitQuestionAnswerShown(rgb, true); }, 5.0)
                   .empty())
      << "Yes not chosen";
  game.Screenshot(game.Dir() + "/question.png");
  EXPECT_TRUE(PausedShown(game.ScreenPixels())) << "the question alone quit";
  ASSERT_TRUE(Press(game, "z"));
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, kScreenTimeout).empty()) << "not back in the main menu";
  ASSERT_NO_FATAL_FAILURE(QuitFromMenu());
}

// The name entry has begun once a letter stands on the new row and stays
// there: while the table slides in, rows pass through the same place.
bool WaitForNameEntry(GameProcess& game, int row, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  auto shown = [row](const ScreenImage& rgb) { return TableRowNameShown(rgb, row); };
  while (std::chrono::steady_clock::now() < end) {
    const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (game.WaitForScreen(shown, left).empty()) return false;
    usleep(1000 * 1000);
    if (shown(game.ScreenPixels())) return true;
  }
  return false;
}

// Fire held from the menu on, and nothing else: the same input from the
// level's first tick every time, so the same game whatever the machine's
// speed. The ship loses its last life about 32 s in, at 15,101 points.
constexpr long long kFireOnlyScore = 15101;
// Between the defaults 50,000 and 10,000.
constexpr int kFireOnlyPlace = 6;
// Half a minute of play; a busy machine may take several times as long.
constexpr double kFireOnlyGameTimeout = 300.0;

TEST_F(ArcadeMode, FireHeldUntilGameOverThenTheNameEnteredIsSavedWithTheScore) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_TRUE(game.HoldKeys("z"));
  const ScreenImage over = game.WaitForScreen(GameOverShown, kFireOnlyGameTimeout);
  ASSERT_TRUE(game.ReleaseKeys("z"));
  ASSERT_FALSE(over.empty()) << "no game-over screen\n" << game.Log();
  ASSERT_FALSE(game.WaitForScreen(NewHighScoreShown, kScreenTimeout).empty()) << "no new high score";
  game.Screenshot(game.Dir() + "/new_high_score.png");
  ASSERT_TRUE(Press(game, "z"));  // on to the table
  ASSERT_TRUE(WaitForNameEntry(game, kFireOnlyPlace, kScreenTimeout)) << "no name entry";
  game.Screenshot(game.Dir() + "/name_entry.png");
  // A, right twice: C, confirmed; left once: B, confirmed; X takes the B
  // back; left: A, confirmed; right: B, confirmed.
  for (const char* key : {"Right", "Right", "z", "Left", "z", "x", "Left", "z", "Right", "z"}) {
    ASSERT_TRUE(Press(game, key));
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (game.ReadFile("data/highscore.dat").size() < 204 && std::chrono::steady_clock::now() < end) {
    usleep(100 * 1000);
  }
  game.Screenshot(game.Dir() + "/table.png");
  ASSERT_TRUE(Press(game, "z"));  // leaves the table
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, kScreenTimeout).empty()) << "not back in the main menu";
  ASSERT_NO_FATAL_FAILURE(QuitFromMenu());

  HighScoreTable table;
  table.Reset();
  table.LoadSave((game.Dir() + "/data/highscore.dat").c_str(), "rb");
  ASSERT_EQ(table.entries.count, HighScoreTable::kEntryCount);
  int found = -1;
  for (int i = 0; i < table.entries.count; ++i) {
    const HighScoreEntry& e = table.entries[i];
    if (std::string(e.name, 3) == "CAB") found = i;
    EXPECT_GT(e.score, 10) << "the lowest score stayed in the table at " << i;
  }
  ASSERT_GE(found, 0) << "no CAB in the table";
  EXPECT_EQ(table.entries[found].score, kFireOnlyScore);
  EXPECT_EQ(found, kFireOnlyPlace);
  EXPECT_EQ(table.entries[found].index, kFireOnlyPlace);
}

std::string Describe(const LevelPicture& p) {
  char text[160];
  std::snprintf(text, sizeof text, "%d enemy, %d bullet, %d cloud and %d sea pixels", p.enemies, p.bullets, p.clouds,
                p.sea);
  return text;
}

// Most of a plane, a few bullets, a cloud's worth of grey, and the sea
// under half the view at least.
bool LevelOneBusy(const ScreenImage& rgb) {
  const LevelPicture p = FindLevelPicture(rgb);
  return p.enemies >= 200 && p.bullets >= 20 && p.clouds >= 500 && p.sea >= 320 * 240 / 2;
}

TEST_F(ArcadeMode, EnemiesFireUnderTheCloudsOverTheSea) {
  ASSERT_NO_FATAL_FAILURE(StartToMenu());
  ASSERT_TRUE(Press(game, "z"));
  const ScreenImage start = game.WaitForScreen(ShipShown, kScreenTimeout);
  ASSERT_FALSE(start.empty()) << "no level\n" << game.Log();
  // The first planes come in a second or two into the level and fire at
  // the ship, which stays where it is, not firing, so they live.
  const ScreenImage busy = game.WaitForScreen(LevelOneBusy, kScreenTimeout);
  if (!busy.empty()) game.Screenshot(game.Dir() + "/enemies.png");
  EXPECT_FALSE(busy.empty()) << "at the start: " << Describe(FindLevelPicture(start)) << "; now "
                             << Describe(FindLevelPicture(game.ScreenPixels()));

  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();
}

}  // namespace
