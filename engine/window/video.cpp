/*
 * Opens the SDL and OpenGL window, and keeps the shared size variables, the viewport and the
 * picture in step with it. InitScreen sets a video mode and builds up everything that depends on
 * it; ToggleFullscreen runs it again with the other stored size. PlaceWindowThenStep works out a
 * rectangle, moves the window, notes the new size in TheWindowRequests and then calls
 * OnWindowResized directly. A size that is already in force stops there, so a later report of the
 * same size costs nothing. The GL calls need a current context, so InitScreen has to come before
 * the resizing functions.
 */
#include "engine/window/video.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cinttypes>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/texture.h"
#include "engine/platform/platform.h"
#include "engine/window/scene.h"
#include "engine/window/window_placement.h"
#include "engine/window/window_requests.h"

SDL_Surface* ScreenSurface = nullptr;
f32 ScreenWidth = 640.0f;
f32 ScreenHeight = 480.0f;
f32 ScreenScale = 1.0f;
u8 IsFullscreen = 0;
unsigned long WindowHandle = 0;
i32 WindowedSize[2] = {640, 480};
i32 FullscreenSize[2] = {640, 480};
u8 LiveResizeAvailable = 0;

namespace {
// Non-zero until the first InitScreen, which therefore never restarts the video subsystem.
int firstModeSet = 1;
}

void SetScreenSize(int width, int height) {
  ScreenWidth = static_cast<f32>(width);
  ScreenHeight = static_cast<f32>(height);
  // The width alone decides the scale: 640 gives 2.0 and 800 gives 2.5, whatever the height.
  ScreenScale = static_cast<f32>(width / 320.0);
}

void SetSwapInterval(int n) { platform::SetSwapInterval(n); }

int GetSwapInterval() { return platform::GetSwapInterval(); }

bool HasSwapControl() { return platform::HasSwapControl(); }

void SetupLighting() {
  // The last component 0 makes this a directional light, with no place and no falloff. GL
  // transforms it by the modelview matrix current at the call.
  const GLfloat direction[4] = {-0.6f, 0.5f, 0.5f, 0.0f};
  const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat diffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
  const GLfloat specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
  const GLfloat modelAmbient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
  const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  // Everything on, then off: the cache and GL agree from here on.
  SetRenderState(AllRenderStates);
  SetRenderState(0);
}

void InitScreen(int width, int height, bool fullscreen) {
  Log("InitScreen %s, %dx%d\n", fullscreen ? "fullscreen" : "windowed", width, height);
  // The old window's id is dropped first, so the null test near the end tells whether the callback
  // supplied a new one.
  WindowHandle = 0;
  // A restart is needed only when the surface being replaced was fullscreen. Its flags are read
  // before the subsystem quits, because quitting frees the surface; ScreenSurface is not usable
  // again until SDL_SetVideoMode returns.
  if (!firstModeSet && ScreenSurface != nullptr && (ScreenSurface->flags & SDL_FULLSCREEN) != 0) {
    Log("InitScreen reinit SDL\n");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  firstModeSet = 0;

  Log("InitScreen 1\n");
  const platform::ResizeExports exports = platform::LookupResizeExports();
  // The flag needs all three exports, while further down each one is used whenever it is present
  // by itself.
  if (exports.fixWindowBlinds && exports.setResizingCallback && exports.setWindowResizeParam) {
    LiveResizeAvailable = 1;
  }

  Log("InitScreen 2a\n");
  // SDL applies these attributes when the mode is set, so they must all come before
  // SDL_SetVideoMode.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
  Log("InitScreen 2b\n");
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
  Log("InitScreen 2c\n");
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
  Log("InitScreen 2d\n");
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  Log("InitScreen 2e\n");
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Log("InitScreen 2f\n");
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Log("InitScreen 3\n");
  SetScreenSize(width, height);
  // In a window, 0 lets SDL take the depth of the desktop.
  const int bpp = fullscreen ? 32 : 0;
  const Uint32 flags = fullscreen ? (SDL_FULLSCREEN | SDL_OPENGL | SDL_HWSURFACE)
                                  : (SDL_RESIZABLE | SDL_OPENGL | SDL_HWSURFACE);
  Log("SDL_SetVideoMode(%d,%d,%d,%d)\n", width, height, bpp, static_cast<int>(flags));
  ScreenSurface = SDL_SetVideoMode(width, height, bpp, flags);
  Log("SDL_SetVideoMode returned %08" PRIxPTR "\n", reinterpret_cast<uintptr_t>(ScreenSurface));
  if (ScreenSurface == nullptr) FatalError(123, "Unable to set SDL video mode");
  // Forgets the sizes still due from the old window and notes this one, so its own resize event
  // does not count as a user's.
  TheWindowRequests.Reset(width, height);

  Log("InitScreen 4\n");
  glClearColor(0, 0, 0, 0);
  // With two buffers, one clear and swap would leave the other buffer's old contents to appear at
  // the next swap.
  for (int i = 0; i < 2; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapBuffers();
  }
  Log("InitScreen 5\n");
  SDL_EnableUNICODE(1);
  Log("InitScreen 6\n");
  SDL_EnableKeyRepeat(300, 20);
  Log("InitScreen 7\n");
  // A mode set can bring a fresh GL context without the earlier state, so the lighting and the
  // textures are set up on every call, not just the first.
  SetupLighting();
  Log("InitScreen 8\n");
  UploadAllTextures();
  if (exports.setWindowResizeParam) {
    Log("InitScreen 9a\n");
    exports.setWindowResizeParam(320, 240, 1);
  }
  if (exports.fixWindowBlinds) {
    Log("InitScreen 9b\n");
    exports.fixWindowBlinds(width, height, fullscreen ? 1 : 0);
  }
  if (exports.setResizingCallback) {
    Log("InitScreen 9c\n");
    WindowHandle = exports.setResizingCallback(OnWindowResized);
  }
  // The stock SDL has no callback, and no system-window event ever brings
  // the handle here; without it the window could never be placed.
  if (WindowHandle == 0) WindowHandle = platform::QueryWindowHandle();
  Log("InitScreen 9d\n");
  SetSwapInterval(1);  // every mode starts with vsync; the options follow later
  Log("InitScreen 10\n");
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  Log("InitScreen 11\n");
  SDL_ShowCursor(0);
  Log("InitScreen: done\n");
}

void ToggleFullscreen() {
  // InitScreen does not touch this flag, so it is flipped here, before the size is chosen by it.
  IsFullscreen = IsFullscreen ? 0 : 1;
  if (IsFullscreen) {
    InitScreen(FullscreenSize[0], FullscreenSize[1], true);
  } else {
    InitScreen(WindowedSize[0], WindowedSize[1], false);
  }
}

namespace {

// Mode says what follows a scale that does not fit: 0 tries one scale less and then 1, 1 goes
// straight to 1, and 2 or more accepts it as it is. With no frame and a 1920x1080 work area, scale
// 5 needs 1600x1200: mode 0 settles on 4 (1280x960), mode 1 on 1. Each retry raises the mode, so
// the loop ends after three passes at most.
WindowPlacement ComputeOnePlacement(int frameWidth, int frameHeight, const platform::Rect& current,
                                    const platform::Rect& work, int scale, int mode) {
  if (scale < 1) scale = 1;
  WindowPlacement p{};
  for (;;) {
    p.outerWidth = scale * 320 + frameWidth;
    p.outerHeight = scale * 240 + frameHeight;
    // Keeps the window's centre: from 100..740 to a width of 960, x is (840 - 960) / 2 = -60,
    // which the limits below may then move.
    p.x = (current.left + current.right - p.outerWidth) / 2;
    p.y = (current.top + current.bottom - p.outerHeight) / 2;
    const bool fits = p.outerWidth <= work.right - work.left && p.outerHeight <= work.bottom - work.top;
    if (mode >= 2 || fits || scale == 1) break;
    if (mode == 1) {
      mode = 2;
      scale = 1;
    } else {
      mode = 1;
      scale -= 1;
    }
  }
  p.scale = scale;
  // Right and bottom are limited before left and top, so a window larger than the work area keeps
  // its top left corner visible.
  if (p.y > work.bottom - p.outerHeight) p.y = work.bottom - p.outerHeight;
  if (p.y < work.top) p.y = work.top;
  if (p.x > work.right - p.outerWidth) p.x = work.right - p.outerWidth;
  if (p.x < work.left) p.x = work.left;
  return p;
}

}  // namespace

WindowPlacement ComputeWindowPlacement(int frameWidth, int frameHeight, const platform::Rect& current,
                                       const platform::Rect& work, int scale, int mode, int steps) {
  WindowPlacement p = ComputeOnePlacement(frameWidth, frameHeight, current, work, scale, mode);
  // Each step is a lone F11 from the scale before it; the window then
  // moves once, centred where it stands.
  for (int i = 0; i < steps; ++i) {
    // p.scale is what the step before really settled on, so steps wrap round: where 5 does not
    // fit, two steps from 4 give 1 and then 2.
    p = ComputeOnePlacement(frameWidth, frameHeight, current, work, p.scale + 1, 1);
  }
  return p;
}

void PlaceWindow(unsigned long handle, int scale, int mode) { PlaceWindowThenStep(handle, scale, mode, 0); }

void PlaceWindowThenStep(unsigned long handle, int scale, int mode, int steps) {
  if (handle == 0) return;
  int frameWidth = 0, frameHeight = 0;
  platform::GetFrameSize(handle, &frameWidth, &frameHeight);
  platform::Rect current;
  // Without a current rectangle there is nothing to centre on, so the window and the records stay
  // untouched.
  if (!platform::GetWindowRect(handle, &current)) return;
  const platform::Rect work = platform::GetWorkArea();
  const WindowPlacement p = ComputeWindowPlacement(frameWidth, frameHeight, current, work, scale, mode, steps);
  platform::MoveWindow(handle, p.x, p.y, p.outerWidth, p.outerHeight);
  // The frame is taken off again, because resize events carry the client size.
  TheWindowRequests.Placed(p.outerWidth - frameWidth, p.outerHeight - frameHeight);
  OnWindowResized(0, 0, p.outerWidth - frameWidth, p.outerHeight - frameHeight);
}

void OnWindowResized(int, int, int width, int height) {
  if (static_cast<f32>(width) == ScreenWidth && static_cast<f32>(height) == ScreenHeight) return;
  if (ScreenSurface != nullptr) {
    // No new mode is set here, so SDL's surface is corrected by hand and the GL context stays as
    // it is.
    ScreenSurface->w = width;
    ScreenSurface->h = height;
  }
  SetScreenSize(width, height);
  glViewport(0, 0, width, height);
  // Drawn at once rather than at the next frame; before a scene exists, only the sizes and the
  // viewport change.
  if (CurrentScene != nullptr) {
    glClear(GL_COLOR_BUFFER_BIT);
    CurrentScene->Draw();
    SDL_GL_SwapBuffers();
  }
}
