/*
 * Sets and reads the buffer swap interval through a GLX extension the current display lists,
 * trying EXT, then MESA, then SGI. Each call detects the kind afresh from SDL's window info and
 * the current GL context; only the last accepted SGI interval is kept between calls. Without a
 * current context a set does nothing and a read gives -1.
 */
#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include "engine/platform/platform.h"

namespace platform {
namespace {

enum class SwapKind { Missing, Ext, Mesa, Sgi };

// The extension string is the only trustworthy signal: glXGetProcAddress
// returns non-null stubs for names the driver does not have.
bool HasExtension(const char* list, const char* name) {
  if (list == nullptr) return false;
  const size_t len = std::strlen(name);
  // Only a whole space-separated word counts. A hit inside GLX_EXT_swap_control_tear fails the end
  // test, and the search goes on behind it.
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += len) {
    const bool startOk = p == list || p[-1] == ' ';
    const bool endOk = p[len] == ' ' || p[len] == '\0';
    if (startOk && endOk) return true;
  }
  return false;
}

Display* CurrentDisplay() {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0) return nullptr;
  return info.info.x11.display;
}

SwapKind DetectSwapKind(Display* display) {
  if (display == nullptr || glXGetCurrentContext() == nullptr) return SwapKind::Missing;
  const char* list = glXQueryExtensionsString(display, DefaultScreen(display));
  if (HasExtension(list, "GLX_EXT_swap_control")) return SwapKind::Ext;
  if (HasExtension(list, "GLX_MESA_swap_control")) return SwapKind::Mesa;
  if (HasExtension(list, "GLX_SGI_swap_control")) return SwapKind::Sgi;
  return SwapKind::Missing;
}

void* Proc(const char* name) {
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// SGI's extension has no query; remember what was set.
int sgiInterval = -1;

}  // namespace

bool HasSwapControl() { return DetectSwapKind(CurrentDisplay()) != SwapKind::Missing; }

void SetSwapInterval(int n) {
  Display* display = CurrentDisplay();
  switch (DetectSwapKind(display)) {
    case SwapKind::Ext: {
      auto fn = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(Proc("glXSwapIntervalEXT"));
      GLXDrawable drawable = glXGetCurrentDrawable();
      // The EXT interval belongs to a drawable, so one must be bound.
      if (fn != nullptr && drawable != 0) fn(display, drawable, n);
      break;
    }
    case SwapKind::Mesa: {
      auto fn = reinterpret_cast<int (*)(unsigned int)>(Proc("glXSwapIntervalMESA"));
      if (fn != nullptr) fn(static_cast<unsigned int>(n));
      break;
    }
    case SwapKind::Sgi: {
      auto fn = reinterpret_cast<int (*)(int)>(Proc("glXSwapIntervalSGI"));
      // SGI returns 0 on success; a refused interval leaves the remembered one unchanged.
      if (fn != nullptr && fn(n) == 0) sgiInterval = n;
      break;
    }
    case SwapKind::Missing:
      break;
  }
}

int GetSwapInterval() {
  Display* display = CurrentDisplay();
  switch (DetectSwapKind(display)) {
    case SwapKind::Ext: {
      GLXDrawable drawable = glXGetCurrentDrawable();
      if (drawable == 0) return -1;
      unsigned int value = 0;
      glXQueryDrawable(display, drawable, GLX_SWAP_INTERVAL_EXT, &value);
      return static_cast<int>(value);
    }
    case SwapKind::Mesa: {
      auto fn = reinterpret_cast<int (*)()>(Proc("glXGetSwapIntervalMESA"));
      return fn != nullptr ? fn() : -1;
    }
    case SwapKind::Sgi:
      // Still -1 until a set has succeeded.
      return sgiInterval;
    case SwapKind::Missing:
      break;
  }
  return -1;
}

}  // namespace platform
