// The shipped demos seen through the attract show: the menu left alone
// plays the tutorial to its end, comes back, and then plays the first demo,
// level 1 over the sea, with the ship flying about; a key hands the game
// back to the menu.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cmath>
#include <string>

#include "demo_hand_back.h"
#include "game_process.h"
#include "screen_checks.h"

namespace {

// Two 250-tick page periods before each show; the tutorial itself runs 75
// s. A busy machine may take several times as long.
constexpr double kAttractTimeout = 120.0;
constexpr double kTutorialTimeout = 300.0;
constexpr double kScreenTimeout = 40.0;
constexpr double kShipMoves = 12.0;  // view pixels between the two looks

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool ShipInDemo(const ScreenImage& rgb) { return DemonstrationShown(rgb) && FindShip(rgb).pixels > 100; }

TEST(AttractDemo, LeftAloneTheShowReachesTheFirstDemoWithTheShipFlyingAndAKeyEndsIt) {
  GameProcess game;
  for (const char* name : {"data/demo_0.dat", "data/demo_1.dat"}) {
    ASSERT_TRUE(Exists(game.Dir() + "/" + name)) << "the build made no " << name;
  }
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, kScreenTimeout).empty()) << "no main menu\n" << game.Log();

  ASSERT_FALSE(game.WaitForScreen(TutorialShown, kAttractTimeout).empty()) << "no tutorial\n" << game.Log();
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, kTutorialTimeout).empty()) << "the tutorial did not end";

  const ScreenImage first = game.WaitForScreen(ShipInDemo, kAttractTimeout);
  ASSERT_FALSE(first.empty()) << "no demo\n" << game.Log();
  EXPECT_GT(FindLevelPicture(first).sea, 320 * 240 / 20) << "the first demo is not level 1";
  game.Screenshot(game.Dir() + "/demo.png");
  const ShipPicture start = FindShip(first);
  const ScreenImage later = game.WaitForScreen(
      [&](const ScreenImage& rgb) {
        if (!ShipInDemo(rgb)) return false;
        const ShipPicture now = FindShip(rgb);
        return std::hypot(now.x - start.x, now.y - start.y) > kShipMoves;
      },
      kScreenTimeout);
  EXPECT_FALSE(later.empty()) << "the ship stood still at " << start.x << ", " << start.y;

  ASSERT_NO_FATAL_FAILURE(ExpectAKeyEndsTheDemo(game, kScreenTimeout));

  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();
}

}  // namespace
