#pragma once
// The thin layer between the engine and the desktop it runs on: message
// boxes, the window manager's idea of frames and work area, swap control and
// the optional exports of a patched SDL.

namespace platform {

// Shows a modal error box when a display is there to show it on; returns at
// once without one (no DISPLAY, CI, offscreen drivers). The box lives in a
// process of its own: SIGTERM or SIGINT takes it down and returns, and a
// game that dies by any signal takes it along.
void ShowErrorBox(const char* title, const char* text);
// The program's first call in main, before any thread starts: run as the
// box's own process, it shows the box and exits; otherwise it lets
// ShowErrorBox start one (programs that never call it show no box).
void RunErrorBoxIfAsked(int argc, char** argv);

// SDL's video drivers that draw without ever showing a window.
bool IsWindowlessVideoDriver(const char* name);

// The optional live-resize exports; each null when absent (always, with the
// stock SDL).
struct ResizeExports {
  void (*fixWindowBlinds)(int width, int height, int fullscreen);
  unsigned long (*setResizingCallback)(void (*callback)(int, int, int, int));
  void (*setWindowResizeParam)(int w, int h, int mode);
};
ResizeExports LookupResizeExports();

// Swap control, decided from the GLX extension string: the proc address of
// a missing function is not null here, and calling it can crash.
bool HasSwapControl();
void SetSwapInterval(int n);
int GetSwapInterval();  // -1 without swap control

struct Rect {
  int left, top, right, bottom;
};

// The window the game draws in, 0 when the video driver has none.
unsigned long QueryWindowHandle();
// Extra width and height that the window manager's frame adds (0 without one).
void GetFrameSize(unsigned long handle, int* width, int* height);
// Outer rectangle of the window in root coordinates (frame included).
bool GetWindowRect(unsigned long handle, Rect* rect);
// Desktop area free of panels; the screen size without a window manager.
Rect GetWorkArea();
// Moves the window so its outer rectangle is (x, y, width, height).
void MoveWindow(unsigned long handle, int x, int y, int width, int height);

}  // namespace platform
