#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/platform.h"

namespace platform {

bool IsWindowlessVideoDriver(const char* name) {
  return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
}

// SDL 1.2 has no message box; the SDL2 library under sdl12-compat has one.
// It is looked up at run time so the game does not link SDL2 itself.
void ShowErrorBox(const char* title, const char* text) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') return;
  // Unattended runs must never wait on a box nobody will click.
  if (std::getenv("CI") != nullptr || std::getenv("OMBRIN_NO_MESSAGEBOX") != nullptr) return;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && IsWindowlessVideoDriver(driver)) return;
  void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (sdl2 == nullptr) sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY);
  if (sdl2 == nullptr) return;
  using ShowFn = int (*)(unsigned int, const char*, const char*, void*);
  auto show = reinterpret_cast<ShowFn>(dlsym(sdl2, "SDL_ShowSimpleMessageBox"));
  const unsigned int kErrorFlag = 0x10;
  if (show != nullptr) show(kErrorFlag, title, text, nullptr);
}

}  // namespace platform
