#include "enemies/base/path_enemy.h"

#include "enemies/guns/gun.h"
#include "enemies/paths/mover.h"

PathEnemy::PathEnemy(Mover* ownMover, Gun* ownGun) : Enemy(Vec2(0.0f, 0.0f)) {
  gun = ownGun;
  mover = ownMover;
  // Placed now, so the enemy is where it belongs before it is ever drawn.
  if (mover != nullptr) mover->Move(this);
}

PathEnemy::~PathEnemy() {
  delete mover;
  delete gun;
}

void PathEnemy::Update() {
  Enemy::Update();
  if (mover == nullptr) {
    dead = true;
    return;
  }
  mover->Move(this);
  CullIfLeaving(position - previousPosition);
}

void PathEnemy::Fire(i32 t) {
  if (gun != nullptr) gun->Fire(PositionPtr(position), t);
}
