#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/platform/platform.h"

void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fflush(stdout);
}

void FatalError(int code, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  std::printf("ERROR: %s\n", message);
  std::fflush(stdout);
  std::printf("Quitting (error code %d)\n", code);
  std::fflush(stdout);
  platform::ShowErrorBox("Error", message);
  // The mixer thread must be stopped before exit tears the libraries down
  // under it, or it can call into an unloaded SDL and crash.
  Mix_CloseAudio();
  SDL_Quit();
  std::exit(code);
}
