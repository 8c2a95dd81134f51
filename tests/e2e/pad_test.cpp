// The game played with a game pad: a virtual one, preloaded into the game,
// since the machines the tests run on have no joystick device.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game_process.h"
#include "screen_checks.h"

namespace {

// One menu step per press, slow enough for a tick to see each edge.
bool Press(GameProcess& game, const char* control) {
  const bool ok = game.PadPress(control);
  usleep(200 * 1000);
  return ok;
}

TEST(GamePad, HatAndFireButtonChooseQuitFromTheMainMenu) {
  GameProcess game;
  game.UseOwnDisplay();
  game.UseVirtualPad();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  EXPECT_TRUE(LogHasInOrder(game.Log(), {"pad: attached\n", "Num Joysticks: 1\n", "  0: "})) << game.Log();
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, 40.0).empty()) << "no main menu\n" << game.Log();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(game, "hat 4"));  // down to Quit
  ASSERT_TRUE(Press(game, "button 0"));
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();
  const std::string log = game.Log();
  EXPECT_EQ(log.find("pad: rejected"), std::string::npos) << log;
  EXPECT_TRUE(LogHasInOrder(log, {"pad: button 0 1\n", "Trying to quit...\n", "exit(0)\n"})) << log;
}

TEST(GamePad, StickMovesFireButtonFiresPauseButtonsPause) {
  GameProcess game;
  game.UseOwnDisplay();
  game.UseVirtualPad();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, 40.0).empty()) << "no main menu\n" << game.Log();
  // Button 0 and the stick, full left, held from the menu on: "Arcade
  // Mode", then the ship flies left and fires from the level's first tick.
  ASSERT_TRUE(game.PadCommand("button 0 1"));
  usleep(100 * 1000);
  ASSERT_TRUE(game.PadCommand("axis 0 -32767"));
  const ScreenImage first = game.WaitForScreen(ShipShown, 40.0);
  const ScreenImage later = game.WaitForScreen(
      [](const ScreenImage& rgb) { return FindShip(rgb).onOrbit > 100; }, 5.0);
  ASSERT_TRUE(game.PadCommand("axis 0 0"));
  ASSERT_TRUE(game.PadCommand("button 0 0"));
  ASSERT_FALSE(first.empty()) << "no level\n" << game.Log();
  const ShipPicture ship = FindShip(first);
  EXPECT_LT(ship.x, 140) << "the stick did not move the ship from x 160";
  EXPECT_GT(ship.shots, 60) << "no shots";
  EXPECT_FALSE(later.empty()) << "no pods";

  ASSERT_TRUE(Press(game, "button 9"));
  ASSERT_FALSE(game.WaitForScreen(PausedShown, 10.0).empty()) << "button 9 did not pause";
  ASSERT_TRUE(Press(game, "button 0"));  // Resume
  ASSERT_FALSE(game.WaitForScreen([](const ScreenImage& rgb) { return !PausedShown(rgb); }, 10.0).empty())
      << "Resume did not resume";
  ASSERT_TRUE(Press(game, "button 4"));
  ASSERT_FALSE(game.WaitForScreen(PausedShown, 10.0).empty()) << "button 4 did not pause";
  ASSERT_TRUE(Press(game, "hat 4"));     // Quit to Menu
  ASSERT_TRUE(Press(game, "button 0"));  // the question
  ASSERT_TRUE(Press(game, "hat 8"));     // Yes
  ASSERT_FALSE(game.WaitForScreen([](const ScreenImage& rgb) { return QuitQuestionAnswerShown(rgb, true); }, 5.0)
                   .empty())
      << "Yes not chosen";
  ASSERT_TRUE(Press(game, "button 0"));
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, 40.0).empty()) << "not back in the main menu";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(game, "hat 4"));
  ASSERT_TRUE(Press(game, "button 0"));
  EXPECT_EQ(game.WaitForExit(20.0), 0) << game.Log();
  EXPECT_EQ(game.Log().find("pad: rejected"), std::string::npos) << game.Log();
}

}  // namespace
