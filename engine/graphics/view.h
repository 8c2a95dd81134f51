#pragma once
#include "engine/core/types.h"

// Frame set-up and plain drawing for the scene and its screens, so that the
// world and the front end never call GL, the mixer or the clock themselves.

// Clears the window to black and shows it at once.
void ClearToBlackAndPresent();
// Clears the colour buffer to black (a screen with no picture of its own).
void ClearToBlack();
// Viewport over the whole window with y-down window pixels.
void SetWindowView(int width, int height);
// Viewport (x, y, w, h in GL terms) showing the 320 x 240 playfield, y
// down; fragments with alpha 0 are dropped; model-view identity, white.
void SetPlayfieldView(int x, int y, int width, int height);
void SetColour(f32 r, f32 g, f32 b, f32 a);
void SetColourArgb(u32 argb);
// An untextured quad in the current colour; the caller picks the render state.
void DrawFilledRect(f32 x0, f32 y0, f32 x1, f32 y1);
// Draws that follow are shifted by x and scaled uniformly, until PopView.
void PushScaledView(f32 x, f32 scale);
void PopView();
// The wall clock in milliseconds, for on-screen timers only.
u32 WallClockMs();
// Waits, without pumping events (a pause the player should see).
void WaitMs(u32 ms);
// Silences every playing sound-effect channel of the mixer.
void HaltSoundChannels();
