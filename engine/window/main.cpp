// Entry point: brings SDL, the window, the audio device and the input
// manager up in a fixed, logged order, shows the splash while the game
// loads, then drives the scene until it asks to stop.
#include <GL/gl.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/graphics/splash_screen.h"
#include "engine/input/input_manager.h"
#include "engine/platform/platform.h"
#include "engine/window/game_entry.h"
#include "engine/window/main_loop.h"
#include "engine/window/scene.h"
#include "engine/window/video.h"

namespace {

bool VideoDriverAskedFor() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && asked[0] != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  platform::RunErrorBoxIfAsked(argc, argv);
  // sdl12-compat would otherwise draw into a fixed-size buffer that it
  // scales; a resized window must really draw at its new size.
  setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);

  Log("----------------\nInitialisation\n");
  SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  Log("SDL Init done\n");
  char driverName[999];
  if (SDL_VideoDriverName(driverName, sizeof driverName) != nullptr) {
    Log("SDL_VideoDriverName: %s\n", driverName);
    // Without a display SDL falls back on a driver that shows nothing, and
    // the game would play to nobody until killed. Asked for by name (as the
    // tests do), such a driver is what the caller wants.
    if (!VideoDriverAskedFor() && platform::IsWindowlessVideoDriver(driverName)) {
      Log("No display: the %s video driver shows no window\n", driverName);
      FatalError(987, "Failed to initialise SDL video subsystem");
    }
  } else {
    Log("SDL_VideoDriverName failed.\n");
    const char* error = SDL_GetError();
    Log("SDL_Error: %s\n", error != nullptr ? error : "None");
    FatalError(987, "Failed to initialise SDL video subsystem");
  }

  Log("Pre-init\n");
  PreInit();

  if (IsFullscreen) {
    InitScreen(FullscreenSize[0], FullscreenSize[1], true);
  } else {
    InitScreen(WindowedSize[0], WindowedSize[1], false);
  }

  if (Mix_OpenAudio(44100, AUDIO_S16LSB, 1, 1024) != 0) {
    Log("Mix_OpenAudio failed:\n %s\n", SDL_GetError());
    FatalError(4, "SDL_Mixer init error:\n%s", SDL_GetError());
  }
  Mix_AllocateChannels(16);
  Log("Mix_OpenAudio done\n");
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    Log("\tfrequency = %d\n", frequency);
    Log("\tformat = 0x%04x\n", format & 0xffff);
    Log("\tchannels = %d\n", channels);
  }

  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  TheInputManager = new InputManager();
  InputManager* input = TheInputManager;

  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapBuffers();

  Log("Load splash screen\n");
  if (LoadSplashScreen()) {
    Log("Draw splash screen\n");
    DrawSplashScreen(0);
    PresentSplashFrame(input);
  }
  int t = 0;
  const int slideInEnd = SplashSlideMs + SplashStaggerMs * SplashTextures.count;
  while (t <= slideInEnd) {
    DrawSplashScreen(t);
    t += PresentSplashFrame(input);
  }

  input->OpenJoysticks();

  Log("Creating game object\n");
  Scene* scene = CreateGame(input);

  Log("Waiting for splash screen timer\n");
  while (t < SplashEndTime) {
    DrawSplashScreen(t);
    t += PresentSplashFrame(input);
  }
  Log("Unload splash screen\n");
  UnloadSplashScreen();

  CurrentScene = scene;
  Log("--------Main loop starts now\n");
  RunMainLoop(input);
  return 0;
}
