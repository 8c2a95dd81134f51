#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// The pad drawn under the tutorial's caption: the stick and the two
// buttons as the script holds them, from ControlsSprites.
struct ControllerPictureFrames {
  int stick;  // 0 centred, 1 right, 2 left, 3 up, 4 down, 5 up-left, 6 up-right, 7 down-left, 8 down-right
  int fire;   // the set's fourth-last frame, third-last while held
  int bomb;   // the set's second-last frame, last while held
};

// The frames for a stick and ScriptedButton bits, in a set of frameCount
// frames (a set too small gives negative button frames, which draw nothing).
ControllerPictureFrames ControllerFramesFor(Vec2 stick, u32 buttons, int frameCount);

// Draws the picture for Game::scriptedStick and Game::scriptedButtons.
void DrawControllerPicture();
