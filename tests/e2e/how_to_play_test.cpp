// "How To Play" chosen from the main menu with real keys: the tutorial
// types its first caption into its panel, and a key hands the game back
// to the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game_process.h"
#include "screen_checks.h"

namespace {

bool Press(GameProcess& game, const char* keys) {
  const bool ok = game.PressKeys(keys);
  usleep(200 * 1000);
  return ok;
}

// Screen pixels of white text in a row of view cells: the tutorial's panel
// darkens everything behind it, so only its text is white there.
int WhiteIn(const ScreenImage& rgb, int x, int y, int letters) {
  return CountInView(rgb, ViewRect{x, y, x + 8 * letters, y + 9}, IsWhite);
}

// The panel's title and the first line of the first caption, typed out to
// its last letter ("Use a joystick or", 17 letters from (168, 48)).
bool FirstCaptionShown(const ScreenImage& rgb) {
  return WhiteIn(rgb, 196, 16, 11) > 100 && WhiteIn(rgb, 168, 48, 17) > 200 && WhiteIn(rgb, 168 + 8 * 16, 48, 1) > 4;
}

TEST(HowToPlay, ShowsItsFirstCaptionAndAKeyReturnsToTheMenu) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, 10.0).empty()) << "no main menu";

  ASSERT_TRUE(Press(game, "Down"));  // How To Play
  ASSERT_TRUE(Press(game, "z"));
  // A 40-tick fade, 50 frames before the caption, 17 to type its first line.
  const ScreenImage shown = game.WaitForScreen(FirstCaptionShown, 20.0);
  ASSERT_FALSE(shown.empty()) << "the first caption never appeared\n" << game.Log();
  EXPECT_FALSE(MainMenuShown(shown));
  game.Screenshot(game.Dir() + "/how_to_play.png");

  ASSERT_TRUE(Press(game, "x"));
  EXPECT_FALSE(game.WaitForScreen(MainMenuShown, 10.0).empty()) << "the key did not end the tutorial";
}

}  // namespace
