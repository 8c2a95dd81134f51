#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// Bits of Game::scriptedButtons, as the ship reads them.
enum ScriptedButton : u32 {
  ScriptedFire = 1,
  ScriptedBomb = 2,
};

// Hands the ship a scripted input in place of the controls. Each axis of
// `direction` snaps to -1, 0 or +1 (dead zone 0.1) and the result is
// normalised, so a scripted diagonal moves the ship as a real stick does.
// While the world is frozen the input is dropped: the ship keeps the last
// input given before the freeze.
void SimulateInput(Vec2 direction, u32 buttons);

// The stick SimulateInput stores for `direction`.
Vec2 ScriptedDirection(Vec2 direction);
