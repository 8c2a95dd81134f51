// F11 struck hundreds of times as fast as xdotool can: the game once placed
// the window for every press and again for every report of a placement,
// and stale reports and fresh placements chased each other until the game
// no longer answered Alt+F4 or SIGTERM. Now the window settles on a whole
// scale that fits, draws there, and the game quits either way.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/options.h"
#include "game_process.h"

namespace {

std::string F11Presses(int presses) {
  std::string keys;
  for (int i = 0; i < presses; ++i) keys += "F11 ";
  return keys;
}

struct QuitCase {
  const char* name;
  bool altF4;  // else SIGTERM
};

class F11Storm : public ::testing::TestWithParam<QuitCase> {};

TEST_P(F11Storm, WindowSettlesAndTheGameStillQuits) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  ASSERT_TRUE(game.StrikeKeys(F11Presses(900), 2));
  // SDL can take a release that comes within 2 ms of a press for a repeat
  // and drop it: F11 is then held as far as the game knows, and its key
  // repeat steps the window on and on. One ordinary press ends the storm.
  ASSERT_TRUE(game.PressKeys("F11"));

  // Settled: the same window half a second apart, the menu drawn in the
  // whole of it. A busy machine may leave the game working through the
  // presses for a while, so the picture is taken again until it holds.
  GameProcess::WindowRect window{}, before{}, after{};
  ASSERT_TRUE(game.GameWindow(&before));
  bool settled = false;
  int lit = 0;
  for (int tries = 0; tries < 20 && !settled; ++tries) {
    usleep(500 * 1000);
    ASSERT_TRUE(game.GameWindow(&window));
    const std::vector<unsigned char> screen = game.ScreenPixels();
    ASSERT_FALSE(screen.empty());
    ASSERT_TRUE(game.GameWindow(&after));
    const bool still = std::memcmp(&window, &before, sizeof window) == 0 &&
                       std::memcmp(&window, &after, sizeof window) == 0;
    before = after;
    if (!still) continue;
    lit = 0;
    for (int y = window.y; y < window.y + window.height; ++y) {
      for (int x = window.x; x < window.x + window.width; ++x) {
        if (IsLit(&screen[(size_t(y) * GameProcess::kScreenWidth + x) * 3])) ++lit;
      }
    }
    settled = lit > window.width * window.height / 4;
  }
  ASSERT_TRUE(settled) << "the window keeps changing, or the menu is not drawn in it (" << lit << " lit in "
                       << window.width << "x" << window.height << "+" << window.x << "+" << window.y << ")";
  const int scale = window.width / 320;
  EXPECT_GE(scale, 1);
  EXPECT_EQ(window.width, scale * 320);
  EXPECT_EQ(window.height, scale * 240);
  EXPECT_LE(window.x + window.width, GameProcess::kScreenWidth);
  EXPECT_LE(window.y + window.height, GameProcess::kScreenHeight);

  if (GetParam().altF4) {
    ASSERT_TRUE(game.PressKeys("alt+F4"));
  } else {
    game.Signal(SIGTERM);
  }
  // A frozen game never quits; a busy machine only makes it slow to.
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();
  EXPECT_TRUE(LogHasInOrder(game.Log(), {"Trying to quit...\n", "exit(0)\n"})) << game.Log();
  // The scale it settled on is the one saved.
  OptionsRecord record;
  ASSERT_TRUE(game.ReadSavedOptions(&record));
  EXPECT_EQ(record.windowScale, scale);
}

INSTANTIATE_TEST_SUITE_P(Quits, F11Storm, ::testing::Values(QuitCase{"AltF4", true}, QuitCase{"Sigterm", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
