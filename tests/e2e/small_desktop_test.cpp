// A window scale saved on a big desktop, started on a small one: the window
// must come up whole and on screen, and quitting must save what it became.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "engine/core/options.h"
#include "game_process.h"

namespace {

constexpr int kSmallWidth = 800, kSmallHeight = 600;

void WriteWindowScale(GameProcess& game, i32 scale) {
  OptionsRecord record = DefaultOptions;
  record.windowScale = scale;
  record.checkedBytes = 4;
  record.check = OptionsHash(&record, 4);
  std::string bytes(sizeof record, '\0');
  std::memcpy(&bytes[0], &record, sizeof record);
  game.WriteFile("data/options.dat", bytes);
}

TEST(SmallDesktop, ScaleThreeThatDoesNotFitStartsAtScaleOneOnScreen) {
  GameProcess game;
  game.UseOwnDisplay(kSmallWidth, kSmallHeight);
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  WriteWindowScale(game, 3);  // 960 x 720: larger than the screen
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  // The mode is first set at the saved size; the placement follows it.
  EXPECT_NE(game.Log().find("InitScreen windowed, 960x720\n"), std::string::npos) << game.Log();

  GameProcess::WindowRect window{};
  ASSERT_TRUE(game.GameWindow(&window));
  EXPECT_EQ(window.width, 320);
  EXPECT_EQ(window.height, 240);
  EXPECT_GE(window.x, 0);
  EXPECT_GE(window.y, 0);
  EXPECT_LE(window.x + window.width, kSmallWidth);
  EXPECT_LE(window.y + window.height, kSmallHeight);

  // The game draws into the whole of it, and nowhere else.
  usleep(1500 * 1000);  // the menu's fade-in
  const std::vector<unsigned char> screen = game.ScreenPixels();
  ASSERT_EQ(screen.size(), size_t(kSmallWidth) * kSmallHeight * 3);
  int inside = 0, outside = 0;
  for (int y = 0; y < kSmallHeight; ++y) {
    for (int x = 0; x < kSmallWidth; ++x) {
      if (!IsLit(&screen[(size_t(y) * kSmallWidth + x) * 3])) continue;
      const bool in = x >= window.x && x < window.x + window.width && y >= window.y &&
                      y < window.y + window.height;
      ++(in ? inside : outside);
    }
  }
  EXPECT_GT(inside, 320 * 240 / 4) << "the menu is not drawn in the window";
  EXPECT_EQ(outside, 0);

  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
  OptionsRecord record;
  ASSERT_TRUE(game.ReadSavedOptions(&record));
  EXPECT_EQ(record.windowScale, 1);
}

}  // namespace
