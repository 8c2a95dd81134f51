#pragma once
#include "engine/core/types.h"

class Stage;

// The stage object of a level id and its background, as the level starts:
// Level1Stage with its ground, lane table and starting clouds, Level2Stage
// with its ground, or a StageDirector; then, for the ids 20 to 39, the
// stage's Finish at once. The tutorial id is not built here (null). Null
// too when the world had no room for the stage.
Stage* BuildStage(i32 level);
