// The splash as a player sees it: the banners fill the window while the
// game loads, and are gone once the main loop runs (the menu replaces them).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "game_process.h"

namespace {

TEST(Splash, BannersShowWhileLoadingThenGo) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  game.Start();
  ASSERT_TRUE(game.WaitForLog("Waiting for splash screen timer\n", 40.0)) << game.Log();
  usleep(800 * 1000);
  const std::vector<unsigned char> during = game.ScreenPixels();
  ASSERT_FALSE(during.empty());
  // Six banners of 468 pixels across cover most of a 640 x 480 window.
  EXPECT_GT(LitPixels(during), 468 * 300) << "splash not visible";

  ASSERT_TRUE(game.WaitForLog("--------Main loop starts now\n", 20.0)) << game.Log();
  usleep(500 * 1000);
  const std::vector<unsigned char> after = game.ScreenPixels();
  ASSERT_FALSE(after.empty());
  // The menu fades in where the banners were: hardly a lit pixel of the
  // splash may stay as it was.
  int kept = 0;
  for (size_t i = 0; i + 2 < during.size(); i += 3) {
    const bool same = during[i] == after[i] && during[i + 1] == after[i + 1] && during[i + 2] == after[i + 2];
    if (IsLit(&during[i]) && same) ++kept;
  }
  EXPECT_LT(kept, LitPixels(during) / 20) << "banners still on screen";
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
}

}  // namespace
