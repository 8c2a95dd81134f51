/*
 * Applies the display options, placing the window last because a mode change renews WindowHandle.
 */
#include "engine/core/options.h"
#include "engine/window/video.h"

void ApplyDisplayOptions() {
  SetSwapInterval(Options.vsync ? 1 : 0);
  if ((Options.fullscreen != 0) != (IsFullscreen != 0)) ToggleFullscreen();
  if (!Options.fullscreen) PlaceWindow(WindowHandle, Options.windowScale, 1);
}
