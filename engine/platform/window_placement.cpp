/*
 * Reports the game window's handle, outer rectangle and frame size and the usable desktop area,
 * and moves the window, over the X11 connection that SDL holds. Each entry point asks SDL for the
 * window afresh through Query and makes its X calls under DisplayLock. Callers think in outer
 * rectangles while X sizes the client area, so the frame extents convert between the two.
 */
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "engine/platform/platform.h"

namespace platform {
namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
  void (*lock)() = nullptr;
  void (*unlock)() = nullptr;
};

bool Query(X11Window* out) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0) return false;
  if (info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) return false;
  out->display = info.info.x11.display;
  // Prefer the top-level window that the window manager handles; the other one may be a child
  // inside it.
  out->window = info.info.x11.wmwindow != 0 ? info.info.x11.wmwindow : info.info.x11.window;
  out->lock = info.info.x11.lock_func;
  out->unlock = info.info.x11.unlock_func;
  return out->window != 0;
}

// SDL may share the display connection with its own thread.
struct DisplayLock {
  explicit DisplayLock(const X11Window& w) : w_(w) {
    if (w_.lock) w_.lock();
  }
  ~DisplayLock() {
    if (w_.unlock) w_.unlock();
  }
  // Only a reference, so the X11Window must be declared before the lock and outlive it.
  const X11Window& w_;
};

// Reads a CARDINAL[count] property; false when the window manager does not
// set it (there is none under Xvfb).
bool ReadCardinals(Display* display, Window window, const char* name, long* values, int count) {
  // True means look up only: an atom that nobody has created yet cannot name a property that is
  // set.
  Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, count, False, XA_CARDINAL, &type, &format, &items,
                         &after, &data) != Success) {
    return false;
  }
  bool ok = type == XA_CARDINAL && format == 32 && items >= static_cast<unsigned long>(count);
  if (ok) {
    // Xlib delivers format 32 items as C longs, which are 8 bytes on 64-bit Linux, so they must
    // not be read as 32-bit integers.
    const long* longs = reinterpret_cast<const long*>(data);
    for (int i = 0; i < count; ++i) values[i] = longs[i];
  }
  // A property of the wrong type or length can still come with a buffer, so it is freed on both
  // outcomes.
  if (data != nullptr) XFree(data);
  return ok;
}

}  // namespace

unsigned long QueryWindowHandle() {
  X11Window w;
  return Query(&w) ? w.window : 0;
}

void GetFrameSize(unsigned long handle, int* width, int* height) {
  *width = 0;
  *height = 0;
  X11Window w;
  if (handle == 0 || !Query(&w)) return;
  DisplayLock lock(w);
  long extents[4];  // left, right, top, bottom
  if (ReadCardinals(w.display, handle, "_NET_FRAME_EXTENTS", extents, 4)) {
    *width = static_cast<int>(extents[0] + extents[1]);
    *height = static_cast<int>(extents[2] + extents[3]);
  }
}

bool GetWindowRect(unsigned long handle, Rect* rect) {
  X11Window w;
  if (handle == 0 || !Query(&w)) return false;
  DisplayLock lock(w);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(w.display, handle, &attributes)) return false;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(w.display, handle, DefaultRootWindow(w.display), 0, 0, &x, &y, &child);
  long extents[4] = {0, 0, 0, 0};
  // The result can be ignored: on failure the extents stay zero and the rectangle is the bare
  // client area. With the client at (105, 130), size 640x480 and extents 5, 5, 30, 5, the result
  // is (100, 100) to (750, 615).
  ReadCardinals(w.display, handle, "_NET_FRAME_EXTENTS", extents, 4);
  rect->left = x - static_cast<int>(extents[0]);
  rect->top = y - static_cast<int>(extents[2]);
  rect->right = x + attributes.width + static_cast<int>(extents[1]);
  rect->bottom = y + attributes.height + static_cast<int>(extents[3]);
  return true;
}

Rect GetWorkArea() {
  X11Window w;
  if (Query(&w)) {
    DisplayLock lock(w);
    long area[4];  // x, y, width, height of the first desktop
    if (ReadCardinals(w.display, DefaultRootWindow(w.display), "_NET_WORKAREA", area, 4)) {
      return Rect{static_cast<int>(area[0]), static_cast<int>(area[1]),
                  static_cast<int>(area[0] + area[2]), static_cast<int>(area[1] + area[3])};
    }
    Screen* screen = DefaultScreenOfDisplay(w.display);
    return Rect{0, 0, WidthOfScreen(screen), HeightOfScreen(screen)};
  }
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (info != nullptr && info->current_w > 0) return Rect{0, 0, info->current_w, info->current_h};
  return Rect{0, 0, 640, 480};
}

void MoveWindow(unsigned long handle, int x, int y, int width, int height) {
  X11Window w;
  if (handle == 0 || !Query(&w)) return;
  int frameWidth = 0, frameHeight = 0;
  // Called before the lock below is taken, because GetFrameSize takes the display lock itself.
  GetFrameSize(handle, &frameWidth, &frameHeight);
  DisplayLock lock(w);
  // X rejects a zero size, so the client area is kept at 1 pixel or more.
  const int clientWidth = width - frameWidth > 1 ? width - frameWidth : 1;
  const int clientHeight = height - frameHeight > 1 ? height - frameHeight : 1;
  XMoveResizeWindow(w.display, handle, x, y, static_cast<unsigned>(clientWidth),
                    static_cast<unsigned>(clientHeight));
  // Without the flush the request could wait in Xlib's buffer until some later call.
  XFlush(w.display);
}

}  // namespace platform
