#pragma once
#include "engine/core/types.h"

// The timeline of level 2: diving planes, turrets and tanks on the
// scrolling ground, swooping gunships and their spreading kin. Spawns what
// belongs to exactly `frame`. It never brings the boss: Level2Stage does
// that itself at its boss frame.
void RunLevel2Script(i32 frame);
