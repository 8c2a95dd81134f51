#pragma once
#include "enemies/base/path_enemy.h"
#include "engine/graphics/sprite_frame.h"

class Mover;

// The level-1 fighter: 5 hit points, gem value 2, a single shot from its
// nose. Owns `mover` from the call on.
class SmallPlane : public PathEnemy {
 public:
  explicit SmallPlane(Mover* mover);

  void Draw(float t) override;
  void Fire(int t) override;
  // Plane2Sprites frame 0, the flash set's while the hit flash runs.
  const SpriteFrame* Frame() const;

  // Fires `plane`'s gun, if any, from 12 pixels below its centre. Shared by
  // the medium plane and the tutorial's target plane.
  static void FireFromNose(PathEnemy& plane, int t);
};
