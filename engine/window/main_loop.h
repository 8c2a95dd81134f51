#pragma once
#include "engine/core/types.h"

class InputManager;

// Start-up, frame driving and shutdown of the one window and scene.
extern u32 AppFocusMask;  // SDL app-state bits: 1 mouse, 2 input focus, 4 active
extern i32 SavedGrabMode;
extern i32 FramePending;

// Milliseconds between readings of a tick counter, clamped to 0..300: a
// counter going backwards gives 0 and a stall never floods the game.
struct ElapsedClock {
  u32 last = 0;
  bool started = false;
  int Advance(u32 now);
};

int ElapsedMs();
int PumpEvents(InputManager* input, bool blocking);
int PresentAndWait(InputManager* input);
int PresentSplashFrame(InputManager* input);
int NewFrameAndWait(InputManager* input);
void PreInit();
void Quit();  // returns only when the scene refuses
void RunMainLoop(InputManager* input);
bool IsFocused();
