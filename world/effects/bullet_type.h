#pragma once
#include "engine/core/types.h"

struct CollisionShape;

// What differs between enemy bullets. The eleven records are built before
// main and never changed afterwards.
struct BulletType {
  CollisionShape* shape;  // shared by every bullet of the type; null if it could not be built
  f32 speed;              // pixels per tick along the heading
  i32 damage;             // dealt by the player's shots that use the type
  i32 orderOffset;        // draw order = 30000 + this
  i32 spriteColumn;       // column of EnemyBulletSprites, 0..9
};

constexpr int BulletTypeCount = 11;

// BulletTypes[i] is record i; callers pass the pointers on as they are.
extern const BulletType* const BulletTypes[BulletTypeCount];
