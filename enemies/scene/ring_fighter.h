#pragma once
#include "enemies/base/enemy.h"
#include "enemies/paths/path.h"
#include "engine/core/types.h"

// A fighter flying its own copy of a path, turning to face the player
// while it moves and firing a short sequence each time it comes to rest.
// 5 hit points, gem value 3. Once its path is over it is removed as soon
// as it lies off screen.
//
// A path without a real segment gives no flight: the fighter is dead at
// once and never runs.
class RingFighter : public Enemy {
 public:
  // At the path's first point, facing the player; the path is copied,
  // cursor included.
  explicit RingFighter(const Path* path);
  explicit RingFighter(const Path& path) : RingFighter(&path) {}

  void Update() override;
  // n counts the ticks of the current rest from 0.
  virtual void Fire(int n);

  // True once the path's time has reached its total; a path of no length
  // counts as over.
  bool PathOver();

  Path path;
  f32 aimAngle = 0.0f;  // last aim at the player
  i32 stopFrame = -1;   // age at which the current rest began; -1 moving

 protected:
  // The enemy update, the path step, the turn or the rest. False when the
  // path gave no position (the fighter is then dead).
  bool FollowPath();
};

// Below this squared speed per tick a fighter counts as resting.
constexpr double FighterRestSpeedSquared = 1e-7;
constexpr double FighterTurnRate = 0.05;  // radians per tick
