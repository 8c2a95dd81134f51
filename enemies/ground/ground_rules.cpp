/*
 * Keeps ground enemies unhittable and their clocks stopped above an entry line, and lays down
 * wrecks.
 */
#include "enemies/ground/ground_rules.h"

#include "enemies/base/enemy.h"
#include "enemies/ground/wreck_piece.h"
#include "engine/graphics/sprite_sets.h"

bool EnterScreen(Enemy* enemy, f32 line, const CollisionShape* onScreen) {
  if (enemy->position.y < line) {
    enemy->SetShape(nullptr);
    // Call once per counted tick; a second call would turn the clock back.
    --enemy->age;
    return false;
  }
  enemy->SetShape(onScreen);
  return true;
}

void LeaveWreck(const Vec2* at, int frame) {
  new WreckPiece(at, FrameAt(GroundTurretSprites, frame), GroundScrollSpeed);  // none when the world is full
}
