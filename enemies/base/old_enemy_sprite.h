#pragma once
#include "engine/core/types.h"
#include "world/core/game_object.h"

// Most scene enemies and several bosses are one frame of OldEnemiesSprites,
// plain white at the interpolated position and heading.
void DrawOldEnemyFrame(const GameObject& object, float t, i32 frame, f32 scale);
