#pragma once
// The front end headless: a game scene over fresh pools, real key codes
// and a stand-in display.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/options.h"
#include "engine/input/input_manager.h"
#include "engine/window/video.h"
#include "frontend/main_menu.h"
#include "frontend/menu.h"
#include "frontend/options_menu.h"
#include "tests/support/game_scene_fixture.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/screen_fade.h"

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

// The game scene of GameSceneFixture, with AutoFire bound as well and the
// fake display above in place of the machine's.
class FrontEndTest : public GameSceneFixture {
 protected:
  FrontEndTest() : GameSceneFixture("menu") {}

  void SetUp() override {
    GameSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    Fake = &fake;
    OptionsDisplay = kFakeHooks;
    input->Bind(AutoFire, kAutoFire, false);
  }

  void TearDown() override {
    GameSceneFixture::TearDown();
    OptionsDisplay = DefaultOptionsDisplay;
    Fake = nullptr;
  }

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

  std::set<InputCode> held;
  FakeDisplay fake;
};
