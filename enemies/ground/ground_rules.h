#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"

class Enemy;
struct CollisionShape;

// The rules the ground enemies share.

// Pixels per tick the level-2 ground, and all that rides on it, scrolls.
constexpr f32 GroundScrollSpeed = 0.5f;

// The on-screen clock: above `line` the enemy has no shape (nothing can hit
// it) and its age is taken back by one, cancelling the update's count, so
// it stands still until the enemy enters. On or below the line the enemy
// gets `onScreen`. True when on screen.
bool EnterScreen(Enemy* enemy, f32 line, const CollisionShape* onScreen);

// A wreck decal at `at` showing GroundTurretSprites frame `frame`,
// scrolling with the ground. Nothing when the world is full.
void LeaveWreck(const Vec2* at, int frame);
