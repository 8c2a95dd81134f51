#pragma once
#include "enemies/base/path_enemy.h"
#include "engine/graphics/sprite_frame.h"

class Mover;

// The formation leader: 30 hit points, gem value 5, fans of bullets from
// its nose (the small plane's muzzle). Owns `mover` from the call on.
class MediumPlane : public PathEnemy {
 public:
  explicit MediumPlane(Mover* mover);

  void Draw(float t) override;
  void Fire(int t) override;  // SmallPlane::FireFromNose
  // Plane2Sprites frame 1, the flash set's while the hit flash runs.
  const SpriteFrame* Frame() const;

  // The medium plane's picture for any plane; the tutorial's target plane
  // looks the same.
  static const SpriteFrame* FrameFor(const Enemy& plane);
  static void DrawAs(const Enemy& plane, float t);
};
