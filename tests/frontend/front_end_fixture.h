#pragma once
// The front end headless: a game scene over fresh pools, real key codes
// and a stand-in display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input_manager.h"
#include "engine/options.h"
#include "engine/platform/platform.h"
#include "engine/pools.h"
#include "engine/random.h"
#include "engine/sfmt.h"
#include "engine/sprite_sets.h"
#include "engine/video.h"
#include "frontend/attract.h"
#include "frontend/main_menu.h"
#include "frontend/menu.h"
#include "frontend/options_menu.h"
#include "frontend/pause_objects.h"
#include "world/game.h"
#include "world/object_manager.h"
#include "world/replay.h"
#include "world/screen_fade.h"
#include "world/screens.h"

inline constexpr InputCode kUp = 273;
inline constexpr InputCode kDown = 274;
inline constexpr InputCode kRight = 275;
inline constexpr InputCode kLeft = 276;
inline constexpr InputCode kFire = 'z';
inline constexpr InputCode kBack = 'x';
inline constexpr InputCode kAutoFire = 'a';  // bound by the fixture; AutoFire has no default key
inline constexpr InputCode kUnbound = 'q';
inline constexpr InputCode kPause = 'p';

// Stand-ins for the machine side of the display lines: the window mode
// follows the settings at once and the swap interval is a number.
struct FakeDisplay {
  bool swapControl = false;
  int interval = 1;
  std::vector<std::string> calls;
  int placedScale = 0;
};
inline FakeDisplay* Fake = nullptr;

inline const OptionsDisplayHooks kFakeHooks = {
    [] { return Fake->swapControl; },
    [] { return Fake->interval; },
    [] {
      Fake->calls.push_back("apply");
      Fake->interval = Options.vsync ? 1 : 0;
      IsFullscreen = Options.fullscreen;
    },
    [](unsigned long, int scale, int) {
      Fake->calls.push_back("place");
      Fake->placedScale = scale;
    },
    [] { Fake->calls.push_back("begin"); },
    [] { Fake->calls.push_back("end"); },
};

// A game scene over fresh pools, manager and generator, with the default
// bindings, in a scratch folder with data/ for the files it reads and
// writes. The display is the fake above, windowed at 640 x 480.
class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    savedCwd = cwd;
    char pattern[] = "/tmp/ombrin_menu_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    ASSERT_EQ(mkdir((dir + "/data").c_str(), 0700), 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);

    savedOptions = Options;
    savedWidth = ScreenWidth;
    savedHeight = ScreenHeight;
    savedFullscreen = IsFullscreen;
    std::memcpy(savedBindings, BindingTable, sizeof savedBindings);
    savedRandom = GlobalRandom;
    Options = DefaultOptions;
    Options.music = 0;
    ScreenWidth = 640;
    ScreenHeight = 480;
    IsFullscreen = 0;
    Fake = &fake;
    OptionsDisplay = kFakeHooks;

    GlobalRandom = new Sfmt();
    GlobalRandom->Seed(0);
    ThePoolAllocator.Init();
    PoolsEnabled = 1;
    TheObjectManager = new ObjectManager();
    ASSERT_NE(TheObjectManager, nullptr);
    input = new InputManager();
    input->ResetBindings();
    input->Bind(AutoFire, kAutoFire, false);
    TheGame = new Game();
    ASSERT_NE(TheGame, nullptr);
    TheGame->input = input;

    PrevPauseWord = 0;
    AttractCounter = 0;
    StartedLevel = 0;
    ReplayCursor = -1;
    DemoFileIndex = 0;
  }

  void TearDown() override {
    delete TheGame;
    TheGame = nullptr;
    for (GameObject* o : PauseObjects) delete o;
    PauseObjects.Destroy();
    delete TheObjectManager;
    TheObjectManager = nullptr;
    ReplayBuffer.Destroy();
    ReplayCursor = -1;
    DemoFileIndex = 0;
    PrevPauseWord = 0;
    AttractCounter = 0;
    delete input;
    PoolsEnabled = 0;
    ThePoolAllocator.Init();
    delete GlobalRandom;
    GlobalRandom = savedRandom;
    std::memcpy(BindingTable, savedBindings, sizeof savedBindings);
    OptionsDisplay = DefaultOptionsDisplay;
    Fake = nullptr;
    Options = savedOptions;
    ScreenWidth = savedWidth;
    ScreenHeight = savedHeight;
    IsFullscreen = savedFullscreen;
    EXPECT_EQ(chdir(savedCwd.c_str()), 0);
    std::filesystem::remove_all(dir);
  }

  Game& game() { return *TheGame; }

  // Game ticks as Game::Update runs them, each in its own input frame.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(game().Tick());
      input->NewFrame();
    }
  }

  // Exactly these codes held from now on; newly held ones are pressed.
  void HoldOnly(const std::set<InputCode>& codes) {
    for (InputCode c : held)
      if (codes.count(c) == 0) input->Release(c);
    for (InputCode c : codes)
      if (held.count(c) == 0) input->Press(c, 0, 0);
    held = codes;
  }

  // One tick with `code` held, then one with nothing held.
  void Tap(InputCode code) {
    HoldOnly({code});
    Tick();
    HoldOnly({});
    Tick();
  }

  // What Game::ShowMenu (1) builds, without relying on it.
  MainMenu* ShowMainMenu() {
    TheObjectManager->ClearWorld();
    MainMenu* menu = CreateMainMenu();
    TheObjectManager->MergePending();
    return menu;
  }

  // The options page after its first tick: a fresh menu ignores the
  // buttons held before it, so the first press can come at once.
  OptionsMenu* ShowOptionsMenu(bool withVSync) {
    TheObjectManager->ClearWorld();
    OptionsMenu* menu = new OptionsMenu(withVSync);
    TheObjectManager->MergePending();
    Tick();
    return menu;
  }

  template <typename T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (Array<GameObject*>* list : {&TheObjectManager->objects, &TheObjectManager->pending}) {
      for (GameObject* o : *list) {
        if (o == nullptr || o->dead) continue;
        if (T* t = dynamic_cast<T*>(o)) found.push_back(t);
      }
    }
    return found;
  }

  // The fade-out that carries `command`, or null.
  ScreenFade* FadeWith(i32 command) {
    for (ScreenFade* f : Live<ScreenFade>())
      if (!f->reverse && f->command == command) return f;
    return nullptr;
  }

  std::string savedCwd, dir;
  OptionsRecord savedOptions{};
  f32 savedWidth = 0, savedHeight = 0;
  u8 savedFullscreen = 0;
  u32 savedBindings[kNumActions][kBindingSlots];
  Sfmt* savedRandom = nullptr;
  InputManager* input = nullptr;
  std::set<InputCode> held;
  FakeDisplay fake;
};
