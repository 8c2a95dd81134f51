#pragma once
#include "engine/core/vec2.h"

// A V of up to five planes flying parallel lines from `from` to `to` at
// `speed`: bit 0 of memberMask the medium leader, bits 1 to 4 the small
// wingmen, each on a LineMover of its own.
void SpawnPlaneFormation(const Vec2* from, const Vec2* to, float speed, int memberMask);
