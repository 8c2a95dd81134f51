#pragma once
#include "engine/core/types.h"

struct SDL_Surface;

// Window and video-mode state shared with drawing, the options file and the
// event pump.
extern SDL_Surface* ScreenSurface;
extern f32 ScreenWidth;
extern f32 ScreenHeight;
extern f32 ScreenScale;  // physical pixels per playfield pixel
extern u8 IsFullscreen;
extern unsigned long WindowHandle;  // X11 window id, 0 until learnt
extern i32 WindowedSize[2];
extern i32 FullscreenSize[2];
extern u8 LiveResizeAvailable;

void InitScreen(int width, int height, bool fullscreen);
void ToggleFullscreen();
void PlaceWindow(unsigned long handle, int scale, int mode);
// PlaceWindow, then steps F11 steps more, each from the scale before it as
// a lone F11 would take it; the window still moves once.
void PlaceWindowThenStep(unsigned long handle, int scale, int mode, int steps);
void OnWindowResized(int, int, int width, int height);
void SetScreenSize(int width, int height);
void SetSwapInterval(int n);
int GetSwapInterval();  // -1 without swap control
// Whether vsync can be set at all (the options page hides it otherwise).
bool HasSwapControl();
void SetupLighting();
void ApplyDisplayOptions();
