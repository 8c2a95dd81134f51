#pragma once
#include "engine/core/types.h"

class Stage;

// The bullet-pattern studies of director ids 3 to 8. A scene is a pure
// function of the director's frame counter (before it is counted up): it
// keeps no state and draws no random numbers, so a replay only has to
// bring the frame and the player position back. `director` is the stage
// the scene may end (only the last scene does).
using PatternScene = void (*)(i32 frame, Stage* director);

constexpr i32 FirstPatternSceneId = 3;
constexpr i32 LastPatternSceneId = 8;
// The last scene ends its level on this frame.
constexpr i32 FinalSceneEndFrame = 400;

// The scene of a director id; null for an id without one.
PatternScene PatternSceneFor(i32 id);
