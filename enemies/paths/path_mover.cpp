#include "enemies/paths/path_mover.h"

#include "enemies/base/path_enemy.h"

PathMover::PathMover(i32 delay) : fireDelay(delay) {}

void PathMover::Move(PathEnemy* enemy) {
  Vec2 at;
  if (!path.Advance(&at, 1)) {
    enemy->dead = true;
    return;
  }
  enemy->SetPosition(at);
  if (counter == 0) {
    // One tick's motion behind, so the first drawn frames already move.
    Vec2 v;
    path.VelocityAt(&v);
    enemy->previousPosition = at - v;
  }
  if (counter >= fireDelay) enemy->Fire(counter - fireDelay);
  ++counter;
}
