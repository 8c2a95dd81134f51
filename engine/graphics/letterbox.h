#pragma once
#include "engine/core/types.h"

// A rectangle in window pixels, y growing downward: [x0, x1) x [y0, y1).
struct PixelRect {
  i32 x0, y0, x1, y1;
  i32 Width() const { return x1 - x0; }
  i32 Height() const { return y1 - y0; }
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Where the 4:3 picture goes in a window and the black bars around it.
struct Letterbox {
  i32 windowWidth, windowHeight;
  // The view as glViewport takes it: x from the left, y from the bottom.
  i32 viewX, viewY, viewWidth, viewHeight;
  bool hasBars;  // the window is not 4:3
  // Top, bottom, left, right. Together with the view they cover the window
  // exactly, also when the spare pixels do not split evenly.
  PixelRect bars[4];
};

// The view is as wide as the window allows at 4:3 and centred; sizes are
// truncated to whole pixels. A size below 0 counts as 0.
Letterbox ComputeLetterbox(f32 screenWidth, f32 screenHeight);
