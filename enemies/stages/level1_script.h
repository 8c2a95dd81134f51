#pragma once
#include "engine/core/types.h"

class Stage;

// The timeline of level 1: plane groups, looping and crossing big planes,
// carriers, formations, and at frame 2935 the stage's Finish (the boss).
// Spawns what belongs to exactly `frame`.
void RunLevel1Script(i32 frame, Stage* stage);

constexpr i32 Level1BossFrame = 2935;
