#pragma once
#include "engine/core/types.h"
#include "enemies/base/enemy.h"

class Mover;
class Gun;

// An enemy assembled from a movement strategy and a firing strategy, both
// owned. It removes itself once it has flown out of the playfield, and at
// its first update when it has no mover. Planes and the tutorial's target
// are PathEnemy objects; they override Draw, Die and Fire, never Update.
class PathEnemy : public Enemy {
 public:
  // At (0, 0); takes ownership of both (either may be null). A mover then
  // places the enemy with one Move. Inside that first Move, Fire is still
  // PathEnemy's own (straight to the gun).
  PathEnemy(Mover* mover, Gun* gun);
  // Deletes the mover, then the gun.
  ~PathEnemy() override;

  // Enemy::Update, Move, then the cull on this tick's motion.
  void Update() override;
  // Asked by the mover, t ticks into its firing window; the base fires the
  // gun from the current position. Subclasses fire from their muzzles.
  virtual void Fire(i32 t);

  Mover* mover = nullptr;
  Gun* gun = nullptr;
};
