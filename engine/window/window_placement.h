#pragma once
#include "engine/platform/platform.h"

// Where PlaceWindow puts a window: a client area of scale x 320 by
// scale x 240 centred on the current rectangle and kept inside the work
// area; mode says how to fall back when it does not fit. Then steps F11
// steps more, each from the scale before it.
struct WindowPlacement {
  int x, y, outerWidth, outerHeight, scale;
};

WindowPlacement ComputeWindowPlacement(int frameWidth, int frameHeight, const platform::Rect& current,
                                       const platform::Rect& workArea, int scale, int mode, int steps = 0);
