#include "world/effects/bullet_type.h"

#include <cmath>

#include "engine/core/vec2.h"
#include "world/core/collision.h"

namespace {

enum class Outline { Circle, Box, Diamond, Triangle };

struct BulletTypeRow {
  Outline outline;
  f32 sizeX;  // circle: radius; box: half width
  f32 sizeY;  // box: half height
  f32 speed;
  i32 damage;
  i32 orderOffset;
  i32 spriteColumn;
};

// Heading 0 is up, so boxes are long in y. Drawn turned to the heading are
// the columns Bullet::Draw names (types 2, 4, 6, 9, 10).
constexpr BulletTypeRow kRows[BulletTypeCount] = {
    //  outline            x     y   speed dmg ord col
    {Outline::Circle, 9.0f, 0.0f, 12.0f, 1, 0, 0},   // 0 the player's shots
    {Outline::Circle, 7.0f, 0.0f, 5.0f, 2, 0, 2},    // 1 unused
    {Outline::Box, 2.0f, 7.0f, 3.5f, 2, 1, 7},       // 2
    {Outline::Circle, 13.0f, 0.0f, 3.2f, 2, -2, 0},  // 3
    {Outline::Diamond, 0.0f, 0.0f, 3.1f, 1, 2, 4},   // 4
    {Outline::Circle, 9.0f, 0.0f, 3.0f, 2, -1, 1},   // 5
    {Outline::Triangle, 0.0f, 0.0f, 2.5f, 2, 6, 3},  // 6
    {Outline::Circle, 6.0f, 0.0f, 2.0f, 2, 0, 2},    // 7
    {Outline::Circle, 3.5f, 0.0f, 1.6f, 2, 4, 5},    // 8 FireAimedBurst
    {Outline::Box, 4.0f, 12.0f, 4.0f, 2, -1, 8},     // 9
    {Outline::Box, 4.0f, 12.0f, 4.0f, 2, -1, 9},     // 10
};

// A polygon with no circles: only shapes that have circles can find it.
CollisionShape* NewPolygonShape(const Vec2* vertices, int count, f32 boundRadius) {
  CollisionShape* shape = new CollisionShape();
  if (shape == nullptr) return nullptr;
  shape->circles.Clear();
  shape->circleOnly = false;
  for (int i = 0; i < count; ++i) shape->polygon.Add(vertices[i]);
  shape->boundRadius = boundRadius;
  return shape;
}

CollisionShape* NewShape(const BulletTypeRow& row) {
  switch (row.outline) {
    case Outline::Circle:
      return new CollisionShape(row.sizeX);
    case Outline::Box: {
      CollisionShape* shape = new CollisionShape();
      if (shape != nullptr) shape->SetBox(-row.sizeX, -row.sizeY, row.sizeX, row.sizeY);
      return shape;
    }
    case Outline::Diamond: {
      // Clockwise on the y-down screen.
      const Vec2 v[] = {Vec2(0.0f, -7.0f), Vec2(3.5f, 0.0f), Vec2(0.0f, 7.0f), Vec2(-3.5f, 0.0f)};
      return NewPolygonShape(v, 4, 7.0f);
    }
    case Outline::Triangle: {
      const Vec2 v[] = {Vec2(0.0f, -4.0f), Vec2(4.0f, 4.0f), Vec2(-4.0f, 4.0f)};
      return NewPolygonShape(v, 3, f32(std::sqrt(4.0 * 4.0 + 4.0 * 4.0)));
    }
  }
  return nullptr;
}

BulletType Records[BulletTypeCount];

// Before main, so the pools are still off and the shapes live on the heap
// for the whole run.
struct BuildBulletTypes {
  BuildBulletTypes() {
    for (int i = 0; i < BulletTypeCount; ++i) {
      const BulletTypeRow& row = kRows[i];
      Records[i].shape = NewShape(row);
      Records[i].speed = row.speed;
      Records[i].damage = row.damage;
      Records[i].orderOffset = row.orderOffset;
      Records[i].spriteColumn = row.spriteColumn;
    }
  }
} BuildBulletTypesAtStart;

}  // namespace

const BulletType* const BulletTypes[BulletTypeCount] = {
    &Records[0], &Records[1], &Records[2], &Records[3], &Records[4],  &Records[5],
    &Records[6], &Records[7], &Records[8], &Records[9], &Records[10],
};
