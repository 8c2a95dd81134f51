#pragma once
// The game without a window, for the tools that fly it and the benchmarks
// and tests that time or drive it.
#include "engine/input/input_manager.h"

// The world as start-up leaves it: pools on, a generator seeded with 0, one
// object manager, the default keys, one Game and the screens it builds.
// Returns the input the Game reads; null when the pools refuse a part.
InputManager* StartHeadlessWorld();

// Presses and releases each action's first key so that exactly the actions
// in `held` are down.
void HoldActions(InputManager& input, const bool (&held)[kNumActions]);
