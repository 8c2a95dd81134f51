// Level 2 seen through the attract show: no key-driven game gets past the
// first boss reliably, but a demo may start on any level. A level-2 demo
// written into the game's data, the menu left alone until the show plays
// it, and a key to hand the game back.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "demo_hand_back.h"
#include "game_process.h"
#include "screen_checks.h"
#include "world/core/replay.h"

namespace {

constexpr i32 kDemoLevel = 2;
// The attract show waits two 250-tick page periods, 10 s, before each
// show; a busy machine may take several times as long.
constexpr double kAttractTimeout = 120.0;
constexpr double kScreenTimeout = 40.0;

// Fire held all the way; the ship fires in place through the steps the
// fade-in hides, then weaves between the middle and the right, 30 ticks
// each way, so the first turrets, on the left, live to be seen.
std::vector<ControlState> WeavingStates() {
  std::vector<ControlState> states;
  auto add = [&](i8 stickX, int count) {
    ControlState s{};
    s.stickX = stickX;
    s.buttons = ButtonFire;
    states.insert(states.end(), size_t(count), s);
  };
  add(0, kSilentDemoSteps);
  for (int i = 0; i < 50; ++i) {
    add(127, 30);
    add(-127, 30);
  }
  return states;
}

// A ScreenPixels image as a PNG in the scratch folder.
void SavePicture(const GameProcess& game, const ScreenImage& rgb, const std::string& name) {
  game.WriteFile("picture.rgb", std::string(rgb.begin(), rgb.end()));
  const std::string cmd = "convert -size " + std::to_string(GameProcess::kScreenWidth) + "x" +
                          std::to_string(GameProcess::kScreenHeight) + " -depth 8 'rgb:" + game.Dir() +
                          "/picture.rgb' '" + game.Dir() + "/" + name + "'";
  if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not save %s\n", name.c_str());
}

std::string Describe(const GroundPicture& p) {
  char text[160];
  std::snprintf(text, sizeof text, "%d armour, %d turret and %d field pixels", p.armour, p.turrets, p.fields);
  return text;
}

// Level 2's farmland under a tenth of the view at least (its concrete,
// roads and river take much of it), a whole tank on it (792 view pixels of
// camouflage) and two small turrets (140 of olive each).
bool GroundEnemiesShown(const ScreenImage& rgb) {
  const GroundPicture p = FindGroundPicture(rgb);
  return p.armour >= 700 && p.turrets >= 280 && p.fields >= 320 * 240 / 10;
}

TEST(LevelTwoDemo, ShowsTanksAndTurretsOnTheGroundAndAKeyEndsIt) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  // The show takes demo 0 first; demo 1 the same, should it ever start there.
  const std::vector<ControlState> states = WeavingStates();
  for (const char* name : {"data/demo_0.dat", "data/demo_1.dat"}) {
    const std::string path = game.Dir() + "/" + name;
    unlink(path.c_str());  // a link to the build's data, never written through
    ASSERT_TRUE(SaveDemoFile(path.c_str(), kDemoLevel, states.data(), i32(states.size()))) << path;
  }
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  ASSERT_FALSE(game.WaitForScreen(MainMenuShown, kScreenTimeout).empty()) << "no main menu\n" << game.Log();

  // The tutorial comes first; a key held from its start ends it, and is
  // let go once the menu is back so the menu is left alone again.
  ASSERT_FALSE(game.WaitForScreen(TutorialShown, kAttractTimeout).empty()) << "no tutorial\n" << game.Log();
  ASSERT_TRUE(game.HoldKeys("x"));
  const ScreenImage menu = game.WaitForScreen(MainMenuShown, kScreenTimeout);
  ASSERT_TRUE(game.ReleaseKeys("x"));
  ASSERT_FALSE(menu.empty()) << "the key did not end the tutorial";

  const ScreenImage demo = game.WaitForScreen(DemonstrationShown, kAttractTimeout);
  ASSERT_FALSE(demo.empty()) << "no demo\n" << game.Log();
  const ScreenImage ground = game.WaitForScreen(
      [](const ScreenImage& rgb) { return DemonstrationShown(rgb) && GroundEnemiesShown(rgb); }, kScreenTimeout);
  // The very screen that passed, to look at: OMBRIN_E2E_KEEP=1 keeps the
  // scratch folder.
  if (!ground.empty()) SavePicture(game, ground, "level2_ground.png");
  EXPECT_FALSE(ground.empty()) << "at the start: " << Describe(FindGroundPicture(demo)) << "; now "
                               << Describe(FindGroundPicture(game.ScreenPixels()));

  // Any button hands the game back: the demo, still playing, fades out to
  // the menu.
  ASSERT_NO_FATAL_FAILURE(ExpectAKeyEndsTheDemo(game, kScreenTimeout));

  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();
}

}  // namespace
