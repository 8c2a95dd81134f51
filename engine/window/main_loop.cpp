#include "engine/window/main_loop.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/music.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/graphics/texture.h"
#include "engine/input/input_manager.h"
#include "engine/platform/platform.h"
#include "engine/window/scene.h"
#include "engine/window/video.h"
#include "engine/window/window_requests.h"

Scene* CurrentScene = nullptr;
// Input focus plus active (2 + 4), so the game counts as focused before any focus event arrives.
u32 AppFocusMask = 6;
i32 SavedGrabMode = SDL_GRAB_OFF;
i32 FramePending = 1;

namespace {

constexpr u32 kFocusBits = SDL_APPINPUTFOCUS | SDL_APPACTIVE;
ElapsedClock gameClock;

bool IsAltHeld(InputManager* input) { return input->IsHeld(SDLK_RALT) || input->IsHeld(SDLK_LALT); }

void HandleAppState(InputManager* input, const SDL_ActiveEvent& active) {
  const u32 oldMask = AppFocusMask;
  // The event names only the bits that changed. Losing input focus turns mask 7 into 7 & ~2 = 5,
  // which lacks one of the two focus bits and so counts as unfocused.
  const u32 newMask = active.gain ? (oldMask | active.state) : (oldMask & ~static_cast<u32>(active.state));
  const bool wasFocused = (oldMask & kFocusBits) == kFocusBits;
  const bool nowFocused = (newMask & kFocusBits) == kFocusBits;
  if (nowFocused && !wasFocused) {
    AppFocusMask = newMask;
    SDL_WM_GrabInput(static_cast<SDL_GrabMode>(SavedGrabMode));
    // Keys released while away never reached us: start from nothing held.
    input->Reset();
    if (AudioDeviceOpen()) {  // focus can change before the device opens
      Mix_Resume(-1);
      Mix_ResumeMusic();
    }
  } else if (wasFocused && !nowFocused) {
    // Remember the grab before releasing it, so that the return of focus can restore it.
    SavedGrabMode = SDL_WM_GrabInput(SDL_GRAB_QUERY);
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    if (AudioDeviceOpen()) {  // focus can change before the device opens
      Mix_Pause(-1);
      Mix_PauseMusic();
    }
  }
  AppFocusMask = newMask;
}

void HandleKeyDown(InputManager* input, const SDL_Event& event, bool exposed) {
  const SDLKey key = event.key.keysym.sym;
  // Placed once at the end of the pass, however many presses came.
  if (key == SDLK_F11 && !IsFullscreen) TheWindowRequests.StepScale();
  if (key == SDLK_F4 && IsAltHeld(input)) {
    if (!exposed) Quit();
    return;
  }
  if (key == SDLK_RETURN && IsAltHeld(input) && (event.key.keysym.mod & (KMOD_LCTRL | KMOD_RCTRL)) == 0) {
    if (!exposed) {
      ToggleFullscreen();
      // The Alt key-ups land in the new mode's queue, if at all.
      input->Release(SDLK_RALT);
      input->Release(SDLK_LALT);
    }
    return;
  }
  input->HandleEvent(event);
}

void HandleResize(const SDL_ResizeEvent& resize) {
  if (!IsFullscreen) {
    if (!LiveResizeAvailable) {
      // A user's size snaps at the end of the pass; our own placements'
      // reports do nothing.
      TheWindowRequests.Resized(resize.w, resize.h);
    } else {
      OnWindowResized(0, 0, resize.w, resize.h);
    }
  }
  SDL_WM_GrabInput(static_cast<SDL_GrabMode>(SavedGrabMode));
  FramePending = 1;
}

// The one placement of the pass, from everything it asked for.
void PlaceAsAsked() {
  const WindowRequests::Placement p = TheWindowRequests.Take(static_cast<int>(ScreenWidth / 320));
  if (p.place && !IsFullscreen) PlaceWindowThenStep(WindowHandle, p.scale, p.mode, p.steps);
}

}  // namespace

int ElapsedClock::Advance(u32 now) {
  if (!started) {
    started = true;
    last = now;
    return 0;
  }
  // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFFF0 to 0x10 is 32 ms.
  // Only a real step backwards comes out negative.
  const i32 diff = static_cast<i32>(now - last);
  if (diff < 0) {
    last = now;
    return 0;
  }
  // Advance by the full difference even when the result is clamped: after a 1000 ms stall the
  // caller gets 300 and the other 700 are dropped, not paid out later.
  last += static_cast<u32>(diff);
  return diff > 300 ? 300 : diff;
}

int ElapsedMs() { return gameClock.Advance(SDL_GetTicks()); }

bool IsFocused() { return (AppFocusMask & kFocusBits) == kFocusBits; }

int PumpEvents(InputManager* input, bool blocking) {
  bool exposed = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_ACTIVEEVENT:
        HandleAppState(input, event.active);
        break;
      case SDL_KEYDOWN:
        if (IsFocused()) HandleKeyDown(input, event, exposed);
        break;
      case SDL_KEYUP:
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_JOYAXISMOTION:
      case SDL_JOYHATMOTION:
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        input->HandleEvent(event);
        break;
      case SDL_QUIT:
        Quit();
        break;
      case SDL_SYSWMEVENT:
        if (WindowHandle == 0) WindowHandle = platform::QueryWindowHandle();
        // Also when the mode set already knew the handle: no more of these.
        if (WindowHandle != 0) SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
        break;
      case SDL_VIDEORESIZE:
        HandleResize(event.resize);
        break;
      case SDL_VIDEOEXPOSE:
        FramePending = 1;
        exposed = true;
        break;
      default:
        break;
    }
  }
  PlaceAsAsked();
  if (IsFocused()) {
    // Presses that came with an expose (typically right after a mode
    // change) are dropped; held keys stay held.
    if (exposed) input->ClearPresses();
    FramePending = 1;
    return ElapsedMs();
  }
  input->ClearPresses();
  if (blocking && !FramePending) SDL_WaitEvent(nullptr);
  if (blocking) {
    ElapsedMs();  // unfocused time never reaches the game
    return 0;
  }
  return ElapsedMs();
}

int PresentAndWait(InputManager* input) {
  if (FramePending) {
    SDL_GL_SwapBuffers();
    FramePending = 0;
  }
  int sum = 0;
  do {
    sum += PumpEvents(input, true);
  } while (!FramePending);
  return sum;
}

int PresentSplashFrame(InputManager* input) {
  input->NewFrame();
  SDL_GL_SwapBuffers();
  FramePending = 0;
  return PumpEvents(input, false);
}

int NewFrameAndWait(InputManager* input) {
  input->NewFrame();
  return PresentAndWait(input);
}

void PreInit() {
  SDL_WM_SetCaption("Ombrin", nullptr);
  ReadWriteOptions("rb");
  IsFullscreen = Options.fullscreen;
  WindowedSize[0] = Options.windowScale * 320;
  WindowedSize[1] = Options.windowScale * 240;
  GlobalRandom = new Sfmt();
  // Voice pool, the noise table (seed 0), the callback clock and the
  // post-mix hook, all before the audio device opens.
  InitSound();
}

void Quit() {
  Log("Trying to quit...\n");
  // A refusal must come before anything is freed, since the game then carries on.
  if (CurrentScene != nullptr && !CurrentScene->CanQuit()) return;
  Log("Destroying game\n");
  delete CurrentScene;
  CurrentScene = nullptr;
  Log("Freeing textures\n");
  // Deleting texture names needs the GL context, which SDL_Quit destroys.
  FreeAllTextureNames();
  Log("Deleting input manager\n");
  delete TheInputManager;
  TheInputManager = nullptr;
  // Freed while the mixer is open: closing it shuts the module player down,
  // and a module still loaded then is never given back.
  FreeGameMusic();
  Log("Closing SDL_Mixer\n");
  Mix_CloseAudio();
  Log("Closing SDL\n");
  SDL_Quit();
  Log("exit(0)\n");
  std::exit(0);
}

void RunMainLoop(InputManager* input) {
  if (CurrentScene != nullptr) {
    bool go = CurrentScene->Update(0, input);
    while (go) {
      CurrentScene->Draw();
      int ms = PresentAndWait(input);
      // Hold each pass to about 5 ms: if 2 ms have gone by, sleep 3 and pump again, so that the
      // sleep is counted in the time given to Update.
      if (ms < 5) {
        SDL_Delay(static_cast<Uint32>(5 - ms));
        ms += PumpEvents(input, true);
      }
      SDL_Delay(0);
      go = CurrentScene->Update(ms, input);
    }
    delete CurrentScene;
    // With no scene left to refuse, the Quit below is certain to exit.
    CurrentScene = nullptr;
  }
  Quit();
}
