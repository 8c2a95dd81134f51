#pragma once
#include "enemies/base/path_enemy.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"

class Mover;

// The twin-gun bomber: 15 hit points, gem value 4, aimed shots from the
// right wing and the same pattern from the left 10 ticks later. Owns
// `mover` from the call on.
class BigPlane : public PathEnemy {
 public:
  explicit BigPlane(Mover* mover);

  void Draw(float t) override;
  void Fire(int t) override;
  // Plane2Sprites frame 2, the flash set's while the hit flash runs.
  const SpriteFrame* Frame() const;
};

// Muzzles relative to the plane's centre.
constexpr Vec2 BigPlaneRightMuzzle(7.0f, 4.0f);
constexpr Vec2 BigPlaneLeftMuzzle(-7.0f, 4.0f);
constexpr int BigPlaneLeftGunLag = 10;  // ticks
