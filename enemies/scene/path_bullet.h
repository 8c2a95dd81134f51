#pragma once
#include "enemies/paths/path.h"
#include "engine/core/vec2.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

// An enemy bullet that first flies a short spline of its own, heading
// along it, then turns to its velocity field and flies straight. The
// path is released the tick it runs out; from then on the bullet moves
// like a plain one.
class PathBullet : public Bullet {
 public:
  PathBullet(const BulletType* type, const Vec2* position, float heading);
  PathBullet(const BulletType* type, const Vec2& position, float heading) : PathBullet(type, &position, heading) {}

  void Update() override;

  // Owned. Empty (no segments, every cursor field 0) once used up.
  Path path;

 private:
  void FlyStraight();
  void ReleasePath();
};
