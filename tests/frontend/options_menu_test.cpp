// The options page headless: its lines, the toggles, the display lines
// and the record that shutdown saves.
#include "frontend/options_menu.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_ids.h"
#include "engine/core/options.h"
#include "engine/platform/platform.h"
#include "engine/window/video.h"
#include "frontend/menu.h"
#include "tests/frontend/front_end_fixture.h"
#include "tests/support/played_sounds.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/screen_fade.h"

namespace {

// These tests play the options page as a player would: key presses go through the input manager,
// the game ticks, and the results are read back from the line texts, the global Options record,
// IsFullscreen and the call log of the fake display. The page is built from whatever those globals
// and the fake hold at that moment, so a test arranges its state first and builds the menu
// afterwards. Line numbers depend on the VSync line: with it the page has eight lines, without it
// seven, and everything below "Fullscreen" moves up by one. The last test goes past the page,
// destroying the game and reading the saved record back from disk.
class OptionsPageTest : public FrontEndTest {};

// An empty slot or a null text becomes "<null>", because building a std::string from a null
// pointer is undefined; a broken line then shows up as a readable mismatch.
std::vector<std::string> Texts(const Menu& menu) {
  std::vector<std::string> texts;
  for (i32 i = 0; i < menu.items.count; ++i) {
    MenuItem* item = menu.ItemAt(i);
    texts.push_back(item != nullptr && item->text != nullptr ? item->text : "<null>");
  }
  return texts;
}

TEST_F(OptionsPageTest, OptionsPageListsItsLinesWithVSyncOnlyWithSwapControl) {
  struct Case {
    bool swapControl;
    int interval;  // what the driver reports
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {false,
       1,
       {"Game difficulty: Normal", "Music: Off", "Sound effects: On", "Fullscreen: Off", "Display FPS: Off",
        "Change window size: 640x480", "OK"}},
      // A driver stub may answer without the extension: the line stays away.
      {false,
       0,
       {"Game difficulty: Normal", "Music: Off", "Sound effects: On", "Fullscreen: Off", "Display FPS: Off",
        "Change window size: 640x480", "OK"}},
      {true,
       1,
       {"Game difficulty: Normal", "Music: Off", "Sound effects: On", "Fullscreen: Off", "VSync: On",
        "Display FPS: Off", "Change window size: 640x480", "OK"}},
      {true,
       -1,
       {"Game difficulty: Normal", "Music: Off", "Sound effects: On", "Fullscreen: Off", "VSync: ???",
        "Display FPS: Off", "Change window size: 640x480", "OK"}},
  };
  for (const Case& c : cases) {
    // Set before the menu is created, since the texts are compared without a tick in between.
    fake.swapControl = c.swapControl;
    fake.interval = c.interval;
    TheObjectManager->ClearWorld();
    OptionsMenu* menu = CreateOptionsMenu();
    ASSERT_NE(menu, nullptr);
    TheObjectManager->MergePending();
    EXPECT_EQ(Texts(*menu), c.texts);
    EXPECT_EQ(menu->order, i32(DrawOrderOptionsMenu));
    for (i32 i = 0; i < menu->items.count; ++i) {
      EXPECT_EQ(menu->ItemAt(i)->position.x, 64.0f);
      EXPECT_EQ(menu->ItemAt(i)->position.y, 96.0f + 16.0f * i);
    }
    // The last line pins the line count through its place: index 7 gives 96 + 16 * 7 = 208 with
    // VSync, index 6 gives 192 without.
    EXPECT_EQ(menu->ItemAt(menu->items.count - 1)->position.y, c.swapControl ? 208.0f : 192.0f);
  }
  // The fixture swaps in the fake hooks, so the real one is not reached above; only its address is
  // compared here.
  EXPECT_EQ(DefaultOptionsDisplay.hasSwapControl, &HasSwapControl);
}

// One run of the toggle test: where to go, what to press and what to expect. `setUp` may be null;
// `value` reads the setting as the game sees it, not as the line prints it.
struct ToggleCase {
  const char* name;
  int line;  // on the page with the vsync line
  InputCode key;
  std::function<void()> setUp;
  std::function<i32()> value;
  // The value and the line text after each press; the length of this list is also the number of
  // presses.
  std::vector<std::pair<i32, std::string>> afterEachPress;
};

class OptionToggles : public FrontEndTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(OptionToggles, ChangeTheirSettingAtOnceAndWrap) {
  const ToggleCase& c = GetParam();
  fake.swapControl = true;
  // An empty std::function throws when called, hence the check. It runs before the page is built,
  // so that the page meets the prepared value.
  if (c.setUp) c.setUp();
  OptionsMenu* menu = ShowOptionsMenu(true);
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < c.line; ++i) Tap(kDown);
  for (size_t p = 0; p < c.afterEachPress.size(); ++p) {
    // The press is not a Tap, so the checks see the state right after the first tick with the key
    // held. The release that follows makes the next round a new press.
    HoldOnly({c.key});
    Tick();
    EXPECT_EQ(c.value(), c.afterEachPress[p].first) << "press " << p;
    EXPECT_STREQ(menu->ItemAt(c.line)->text, c.afterEachPress[p].second.c_str()) << "press " << p;
    HoldOnly({});
    Tick();
  }
  EXPECT_EQ(menu->active, 1);  // option lines never lock the page
}

// Line numbers count the VSync line, which puts VSync at 4 and the FPS line at 5. Stored values
// outside 0 and 1 must come back to 0 on the first press: difficulty 5, music -4 and music INT_MAX
// all do, the last one being a value that a plain increment would overflow. Left steps the same
// way as Right and Fire, while the fullscreen line answers Fire but ignores Right.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionToggles,
    ::testing::Values(
        ToggleCase{
            "DifficultyByFire",
            0,
            kFire,
            nullptr,
            [] { return Options.difficulty; },
            {{1, "Game difficulty: Hard"}, {0, "Game difficulty: Normal"}, {1, "Game difficulty: Hard"}}},
        ToggleCase{"DifficultyByLeftStepsForward",
                   0,
                   kLeft,
                   nullptr,
                   [] { return Options.difficulty; },
                   {{1, "Game difficulty: Hard"}, {0, "Game difficulty: Normal"}}},
        ToggleCase{"StoredDifficultyOutOfRangeWraps",
                   0,
                   kFire,
                   [] { Options.difficulty = 5; },
                   [] { return Options.difficulty; },
                   {{0, "Game difficulty: Normal"}, {1, "Game difficulty: Hard"}}},
        ToggleCase{"MusicByRight",
                   1,
                   kRight,
                   nullptr,
                   [] { return Options.music; },
                   {{1, "Music: On"}, {0, "Music: Off"}}},
        ToggleCase{"MusicAtTheTopOfTheRangeWraps",
                   1,
                   kFire,
                   [] { Options.music = INT_MAX; },
                   [] { return Options.music; },
                   {{0, "Music: Off"}, {1, "Music: On"}}},
        ToggleCase{"NegativeMusicWraps",
                   1,
                   kFire,
                   [] { Options.music = -4; },
                   [] { return Options.music; },
                   {{0, "Music: Off"}, {1, "Music: On"}}},
        ToggleCase{"SoundEffects",
                   2,
                   kFire,
                   nullptr,
                   [] { return Options.soundEffects; },
                   {{0, "Sound effects: Off"}, {1, "Sound effects: On"}}},
        ToggleCase{"Fullscreen",
                   3,
                   kFire,
                   nullptr,
                   [] { return i32(IsFullscreen); },
                   {{1, "Fullscreen: On"}, {0, "Fullscreen: Off"}}},
        ToggleCase{"FullscreenIgnoresLeftRight",
                   3,
                   kRight,
                   nullptr,
                   [] { return i32(IsFullscreen); },
                   {{0, "Fullscreen: Off"}}},
        ToggleCase{"VSync",
                   4,
                   kFire,
                   nullptr,
                   [] { return i32(Options.vsync); },
                   {{0, "VSync: Off"}, {1, "VSync: On"}}},
        ToggleCase{"VSyncByLeft", 4, kLeft, nullptr, [] { return i32(Options.vsync); }, {{0, "VSync: Off"}}},
        ToggleCase{"DisplayFps",
                   5,
                   kFire,
                   nullptr,
                   [] { return Options.displayFps; },
                   {{1, "Display FPS: On"}, {0, "Display FPS: Off"}}},
        ToggleCase{"DisplayFpsByRight",
                   5,
                   kRight,
                   nullptr,
                   [] { return Options.displayFps; },
                   {{1, "Display FPS: On"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order of the log matters: the mode is applied between "begin" and "end". The fake "apply"
// copies Options.fullscreen into IsFullscreen, so both being 1 also shows that the setting was
// changed before the hook ran.
TEST_F(OptionsPageTest, FullscreenSwitchPausesAroundTheModeChange) {
  fake.swapControl = true;
  OptionsMenu* menu = ShowOptionsMenu(true);
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 3; ++i) Tap(kDown);
  Tap(kFire);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"begin", "apply", "end"}));
  EXPECT_EQ(Options.fullscreen, 1);
  EXPECT_EQ(IsFullscreen, 1);
}

// Windowed, Fire on the line places the window once, at scale 3. In fullscreen the text loses its
// size, the highlight is grey and Fire must reach no display hook, so `placedScale` keeps the 0
// set at the start of the round.
TEST_F(OptionsPageTest, WindowSizeLineGrowsTheWindowOnlyWhileWindowed) {
  struct Case {
    u8 fullscreen;
    const char* text;
    u32 colour;  // of the window-size and the sound-effects lines
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, "Change window size: 640x480", 0xFFFFFF, {"place"}},
      {1, "Change window size", 0x808080, {}},
  };
  for (const Case& c : cases) {
    // The live mode and the stored setting are set together, before the page is built, so that the
    // two agree.
    IsFullscreen = c.fullscreen;
    Options.fullscreen = c.fullscreen;
    // The fake outlives each round of the loop, so the calls of the round before must be dropped.
    fake.calls.clear();
    fake.placedScale = 0;
    OptionsMenu* menu = ShowOptionsMenu(false);
    ASSERT_NE(menu, nullptr);
    MenuItem* line = menu->ItemAt(5);
    EXPECT_STREQ(line->text, c.text);
    for (int i = 0; i < 5; ++i) Tap(kDown);
    Tap(kFire);
    EXPECT_EQ(fake.calls, c.calls);
    EXPECT_EQ(fake.placedScale, c.fullscreen ? 0 : 3);  // the next whole scale above 640 x 480
    EXPECT_EQ(line->highlightColour, c.colour);
    EXPECT_EQ(menu->ItemAt(2)->highlightColour, c.colour);
  }
}

TEST_F(OptionsPageTest, OkAndBackReturnToTheMainMenuAndLock) {
  struct Case {
    const char* name;
    int downs;
    InputCode key;
    bool okBlinks;
    int sound;
  };
  for (const Case& c : {Case{"ok", 6, kFire, true, SoundConfirm}, Case{"back", 2, kBack, false, SoundBack}}) {
    SCOPED_TRACE(c.name);
    OptionsMenu* menu = ShowOptionsMenu(false);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < c.downs; ++i) Tap(kDown);
    // Created after the moves down, so the expected list holds the sound of the final key alone.
    PlayedSounds played;
    HoldOnly({c.key});
    Tick();
    EXPECT_EQ(played.Take(), std::vector<int>{c.sound});
    ScreenFade* fade = FadeWith(CommandMainMenu);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->duration, DefaultFadeTicks);
    EXPECT_EQ(menu->active, 0);
    EXPECT_EQ(menu->ItemAt(6)->state == MenuItemActivated, c.okBlinks);
    // Further keys on the locked page must neither change the difficulty nor start a second fade,
    // so exactly one fade is still live at the end.
    const i32 difficulty = Options.difficulty;
    HoldOnly({});
    Tick();
    Tap(kUp);
    Tap(kFire);
    EXPECT_EQ(Options.difficulty, difficulty);
    EXPECT_EQ(Live<ScreenFade>().size(), 1u);
  }
}

TEST_F(OptionsPageTest, TheChangedRecordIsWhatShutdownSaves) {
  OptionsMenu* menu = ShowOptionsMenu(false);
  ASSERT_NE(menu, nullptr);
  Tap(kFire);  // hard
  Tap(kDown);
  Tap(kRight);  // music on
  Tap(kDown);
  Tap(kFire);  // sound effects off
  Tap(kDown);
  Tap(kDown);
  Tap(kFire);  // FPS counter on

  delete TheGame;  // writes data/options.dat
  // Cleared so that nothing later reaches the destroyed game through this pointer.
  TheGame = nullptr;

  OptionsRecord saved{};
  std::FILE* f = std::fopen("data/options.dat", "rb");
  ASSERT_NE(f, nullptr);
  // The file is read straight into the record, so it must begin with the struct's own bytes. An
  // element size of 1 makes fread return a byte count, and a short file fails here.
  ASSERT_EQ(std::fread(&saved, 1, sizeof saved, f), sizeof saved);
  std::fclose(f);
  EXPECT_EQ(saved.difficulty, 1);
  EXPECT_EQ(saved.music, 1);
  EXPECT_EQ(saved.soundEffects, 0);
  EXPECT_EQ(saved.displayFps, 1);
  EXPECT_EQ(saved.fullscreen, 0);
  EXPECT_EQ(saved.windowScale, 2);

  // Without this reset the changed values would still be in Options, and the checks below would
  // pass even if nothing was read.
  Options = DefaultOptions;
  ReadWriteOptions("rb");
  EXPECT_EQ(Options.difficulty, 1);
  EXPECT_EQ(Options.music, 1);
  EXPECT_EQ(Options.soundEffects, 0);
  EXPECT_EQ(Options.displayFps, 1);
}

}  // namespace
