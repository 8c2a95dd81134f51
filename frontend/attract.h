#pragma once
#include "engine/types.h"

// Which attract show the idle main menu starts next: 0 the tutorial, 1 and
// 2 a recorded demo.
extern i32 AttractCounter;
