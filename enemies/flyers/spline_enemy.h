#pragma once
#include "enemies/base/enemy.h"
#include "enemies/paths/path.h"
#include "engine/core/types.h"

// A small fighter flying its own copy of a spline path, aiming a shot
// every 75 ticks until 70 % of the path is flown; removed once past the
// path's end and off screen. 5 hit points, gem value 2.
//
// A path without a real segment gives no flight: the enemy is dead at once
// and never runs.
class SplineEnemy : public Enemy {
 public:
  // Starts at the path's start point; the path is copied, cursor included.
  explicit SplineEnemy(const Path* path);
  explicit SplineEnemy(const Path& path) : SplineEnemy(&path) {}

  void Think() override;
  void Draw(float t) override;

  // Share of the path's frames flown (time / total frames).
  f32 Progress() const;

  Path path;
};

constexpr i32 SplineEnemyShotTicks = 75;  // a shot when age mod this is 20
constexpr f32 SplineEnemyLastShot = 0.7f;
