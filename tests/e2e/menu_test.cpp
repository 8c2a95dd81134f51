// The main menu driven as a newcomer would: real key presses into a real
// window, screenshots, the saved settings and the sound that was heard.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/options.h"
#include "game_process.h"

namespace {

void WriteOptions(GameProcess& game, void (*change)(OptionsRecord&)) {
  OptionsRecord record = DefaultOptions;
  change(record);
  record.checkedBytes = 4;
  record.check = OptionsHash(&record, 4);
  std::string bytes(sizeof record, '\0');
  std::memcpy(&bytes[0], &record, sizeof record);
  game.WriteFile("data/options.dat", bytes);
}

// One menu step per key, slow enough for a tick to see each edge.
bool Press(GameProcess& game, const char* keys) {
  const bool ok = game.PressKeys(keys);
  usleep(200 * 1000);
  return ok;
}

// A 30-tick fade, with room for a machine too busy to keep 50 ticks a second.
void WaitForFade() { usleep(1500 * 1000); }

TEST(MainMenu, OptionsChangeAndQuitSavesThem) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  WaitForFade();  // the fade-in
  const std::vector<unsigned char> menu = game.ScreenPixels();
  ASSERT_FALSE(menu.empty());
  EXPECT_GT(LitPixels(menu), 20000) << "the menu is not on screen";
  game.Screenshot(game.Dir() + "/menu.png");

  ASSERT_TRUE(Press(game, "Down"));   // How To Play
  ASSERT_TRUE(Press(game, "Down"));   // Options
  ASSERT_TRUE(Press(game, "z"));      // fade to the options page
  WaitForFade();
  ASSERT_TRUE(Press(game, "z"));      // difficulty: Hard
  ASSERT_TRUE(Press(game, "Down"));   // Music
  ASSERT_TRUE(Press(game, "Right"));  // music: Off
  ASSERT_TRUE(Press(game, "x"));      // back to the main menu
  WaitForFade();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(game, "Down"));  // Quit
  ASSERT_TRUE(Press(game, "z"));
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();
  // The quit command ends the main loop, which deletes the game (saving the
  // settings) before the logged shutdown.
  EXPECT_TRUE(LogHasInOrder(game.Log(), {"Reading/Writing options (wb)...\n", "Destroying tileloader...\n",
                                         "Trying to quit...\n", "Destroying game\n", "Closing SDL\n",
                                         "exit(0)\n"}))
      << game.Log();

  OptionsRecord record;
  ASSERT_TRUE(game.ReadSavedOptions(&record));
  EXPECT_EQ(record.difficulty, 1);
  EXPECT_EQ(record.music, 0);
  EXPECT_EQ(record.soundEffects, 1);
}

TEST(MainMenu, AMoveIsHeard) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "disk");
  game.SetEnv("SDL_DISKAUDIOFILE", game.Dir() + "/out.raw");
  WriteOptions(game, [](OptionsRecord& o) { o.music = 0; });  // effects alone
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  usleep(1500 * 1000);
  const size_t before = game.ReadFile("out.raw").size();
  ASSERT_TRUE(Press(game, "Down"));
  usleep(1500 * 1000);  // the disk driver writes in real time
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(15.0), 0) << game.Log();

  const std::string raw = game.ReadFile("out.raw");
  ASSERT_GT(raw.size(), before);
  // S16LE, two equal channels: silence before the press, the thud after.
  auto peak = [&](size_t from, size_t to) {
    int best = 0;
    for (size_t i = from & ~size_t(3); i + 1 < to && i + 1 < raw.size(); i += 4) {
      const int v = static_cast<short>(static_cast<unsigned char>(raw[i]) |
                                       (static_cast<unsigned char>(raw[i + 1]) << 8));
      best = std::max(best, std::abs(v));
    }
    return best;
  };
  EXPECT_LT(peak(0, before), 64) << "not silent before the press";
  EXPECT_GT(peak(before, raw.size()), 1000) << "the menu move was not heard";
}

}  // namespace
