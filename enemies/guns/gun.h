#pragma once
#include "engine/core/pools.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// How a PathEnemy fires: turns a request to fire from a muzzle, t ticks
// into the mover's firing window, into bullets. Owned by its enemy; from
// the pools, so `new` may yield null.
class Gun : public PoolObject {
 public:
  Gun() = default;
  Gun(const Gun&) = delete;
  Gun& operator=(const Gun&) = delete;
  virtual ~Gun() = default;

  // Fires on the ticks t it has bullets for and ignores the others. The
  // bullets belong to the object being updated.
  virtual void Fire(const Vec2* muzzle, i32 t) = 0;
};
