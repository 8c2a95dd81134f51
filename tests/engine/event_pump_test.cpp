// The event pump over a real (offscreen) window: focus, the window keys and
// what an expose does to the frame's presses, with synthetic SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/input_manager.h"
#include "engine/window/main_loop.h"
#include "engine/window/scene.h"
#include "engine/window/video.h"

namespace {

class RefusingScene : public Scene {
 public:
  void Draw() override {}
  bool Update(int, InputManager*) override { return true; }
  bool CanQuit() override {
    ++asked;
    return false;
  }
  int asked = 0;
};

class EventPump : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    IsFullscreen = 0;
    InitScreen(640, 480, false);
  }
  // SDL stays up until exit: SDL_Quit unloads Mesa, whose own leaks then
  // show up as unknown frames in the leak checker.
  static void TearDownTestSuite() { CurrentScene = nullptr; }
  void SetUp() override {
    AppFocusMask = 6;
    FramePending = 1;
    CurrentScene = &scene;
    Drain();
  }
  void TearDown() override { CurrentScene = nullptr; }

  void Drain() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }
  static SDL_Event Key(Uint8 type, SDLKey sym, SDLMod mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event Active(bool gain, Uint8 state) {
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.type = SDL_ACTIVEEVENT;
    e.active.gain = gain ? 1 : 0;
    e.active.state = state;
    return e;
  }
  static SDL_Event Expose() {
    SDL_Event e{};
    e.type = SDL_VIDEOEXPOSE;
    e.expose.type = SDL_VIDEOEXPOSE;
    return e;
  }

  InputManager input;
  RefusingScene scene;
};

TEST_F(EventPump, LosingFocusFreezesTimeAndReturningReleasesEverything) {
  Push(Key(SDL_KEYDOWN, SDLK_z));
  PumpEvents(&input, false);
  ASSERT_TRUE(input.IsHeld(SDLK_z));

  Push(Active(false, SDL_APPINPUTFOCUS));
  FramePending = 1;  // so the blocking pump does not wait for an event
  EXPECT_EQ(PumpEvents(&input, true), 0);
  EXPECT_FALSE(IsFocused());
  Push(Key(SDL_KEYDOWN, SDLK_x));  // dropped while unfocused
  SDL_Delay(30);
  EXPECT_EQ(PumpEvents(&input, true), 0);  // unfocused time never counts
  EXPECT_FALSE(input.IsHeld(SDLK_x));

  Push(Active(true, SDL_APPINPUTFOCUS));
  PumpEvents(&input, false);
  EXPECT_TRUE(IsFocused());
  // The key-up of z happened while away: nothing stays held.
  EXPECT_FALSE(input.IsHeld(SDLK_z));
  EXPECT_EQ(input.HeldCount(), 0);
}

TEST_F(EventPump, AltEnterTogglesOnceAndReleasesAlt) {
  Push(Key(SDL_KEYDOWN, SDLK_LALT));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  PumpEvents(&input, false);
  EXPECT_EQ(IsFullscreen, 1);
  EXPECT_FALSE(input.IsHeld(SDLK_LALT));
  EXPECT_FALSE(input.IsHeld(SDLK_RETURN));  // not passed on

  Push(Key(SDL_KEYDOWN, SDLK_LALT));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  PumpEvents(&input, false);
  EXPECT_EQ(IsFullscreen, 0);
  EXPECT_EQ(ScreenWidth, 640.0f);
}

TEST_F(EventPump, CtrlAltEnterIsAnOrdinaryKey) {
  Push(Key(SDL_KEYDOWN, SDLK_LALT));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, static_cast<SDLMod>(KMOD_LALT | KMOD_LCTRL)));
  PumpEvents(&input, false);
  EXPECT_EQ(IsFullscreen, 0);
  EXPECT_TRUE(input.IsHeld(SDLK_RETURN));
}

TEST_F(EventPump, AltF4AsksTheSceneAndF4AloneIsAKey) {
  Push(Key(SDL_KEYDOWN, SDLK_F4));
  PumpEvents(&input, false);
  EXPECT_EQ(scene.asked, 0);
  EXPECT_TRUE(input.IsHeld(SDLK_F4));

  Push(Key(SDL_KEYUP, SDLK_F4));
  Push(Key(SDL_KEYDOWN, SDLK_RALT));
  Push(Key(SDL_KEYDOWN, SDLK_F4, KMOD_RALT));
  PumpEvents(&input, false);
  EXPECT_EQ(scene.asked, 1);  // refused: the run goes on
  EXPECT_FALSE(input.IsHeld(SDLK_F4));
}

TEST_F(EventPump, AnExposeDropsTheFramesPressesAndTheWindowKeys) {
  Push(Key(SDL_KEYDOWN, SDLK_RALT));
  Push(Expose());
  Push(Key(SDL_KEYDOWN, SDLK_z));
  Push(Key(SDL_KEYDOWN, SDLK_F4, KMOD_RALT));
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT));
  PumpEvents(&input, false);
  EXPECT_EQ(scene.asked, 0);
  EXPECT_EQ(IsFullscreen, 0);
  EXPECT_TRUE(input.IsHeld(SDLK_z));  // held stays held
  EXPECT_EQ(input.PressCount(SDLK_z), 0);
  EXPECT_EQ(input.QueueCount(), 0);
  EXPECT_EQ(FramePending, 1);
}

}  // namespace
