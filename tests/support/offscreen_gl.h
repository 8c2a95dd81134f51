#pragma once
// One GL window for the whole test binary on the offscreen driver, with
// GL_BACK readable. The window stays open until exit: taking the GL driver
// down and up again leaks inside Mesa, which the leak checker would blame
// on us.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

// True when a window of width x height is open on the offscreen driver.
inline bool OpenOffscreenGlWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Without it sdl12-compat draws into its own buffer and GL_BACK cannot be read.
  setenv("SDL12COMPAT_OPENGL_SCALING", "0", 1);
  // Another test may have brought video up on another driver.
  char driver[32];
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
      (SDL_VideoDriverName(driver, sizeof driver) == nullptr || std::strcmp(driver, "offscreen") != 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  return SDL_SetVideoMode(width, height, 0, SDL_OPENGL) != nullptr;
}
