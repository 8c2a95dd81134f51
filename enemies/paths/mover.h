#pragma once
#include "engine/core/pools.h"

class PathEnemy;

// How a PathEnemy moves: one tick of motion per Move, which may ask the
// enemy to fire (PathEnemy::Fire) and may end it (its dead flag). Owned
// by its enemy; from the pools, so `new` may yield null.
class Mover : public PoolObject {
 public:
  Mover() = default;
  Mover(const Mover&) = delete;
  Mover& operator=(const Mover&) = delete;
  virtual ~Mover() = default;

  // Called once by the PathEnemy constructor (placing the enemy, age 0),
  // then once per tick by PathEnemy::Update after the age has grown.
  virtual void Move(PathEnemy* enemy) = 0;
};
