#pragma once
#include "enemies/paths/mover.h"
#include "enemies/paths/path.h"
#include "engine/core/types.h"

// Follows `path` one tick per Move and, from the fire delay on, asks the
// enemy to fire every tick with t = 0, 1, 2, ... The path never ends for
// it: past the last point the enemy flies straight on until it is culled.
// The subclasses differ only in how their constructors fill the path.
class PathMover : public Mover {
 public:
  explicit PathMover(i32 fireDelay);

  // A path without a real segment gives no position: the enemy is removed.
  void Move(PathEnemy* enemy) override;

  Path path;
  i32 counter = 0;  // Move calls so far
  i32 fireDelay = 0;
};
