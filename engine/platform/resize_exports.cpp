#include <dlfcn.h>

#include "engine/platform/platform.h"

namespace platform {

// A patched SDL may export live-resize helpers; looked up in the SDL already
// loaded into the process. The stock library has none of them.
ResizeExports LookupResizeExports() {
  ResizeExports exports{};
  void* self = dlopen(nullptr, RTLD_LAZY);
  if (self == nullptr) return exports;
  exports.fixWindowBlinds =
      reinterpret_cast<void (*)(int, int, int)>(dlsym(self, "SDL_FixWindowBlinds"));
  exports.setResizingCallback = reinterpret_cast<unsigned long (*)(void (*)(int, int, int, int))>(
      dlsym(self, "SDL_SetResizingCallback"));
  exports.setWindowResizeParam =
      reinterpret_cast<void (*)(int, int, int)>(dlsym(self, "SDL_SetWindowResizeParam"));
  dlclose(self);
  return exports;
}

}  // namespace platform
