// A video restart lets SDL unload Mesa, and the leak checker then reports
// Mesa's own leftovers under whatever library later lands at that address.
// Keeping the GL libraries mapped for the whole run keeps those reports
// attributed to Mesa, where the suppressions find them.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGlLoaded {
  KeepGlLoaded() {
    for (const char* name : {"libglapi.so.0", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "libGL.so.1",
                             "libEGL.so.1", "libGLX.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
      dlopen(name, RTLD_LAZY | RTLD_NODELETE);
    }
  }
} keepGlLoaded;

}  // namespace
