#pragma once
#include "engine/core/types.h"
#include "world/level/stage.h"

// The stage of every level id other than the tutorial and the two levels:
// by its id it plays a pattern scene, goes straight to a boss, ends at
// once, or shows only its background.
class StageDirector : public Stage {
 public:
  // Builds the director and its background.
  explicit StageDirector(i32 id);

  // Ids 10 to 19 finish on the first update (without counting the frame);
  // every other id counts frames, ids 3 to 8 running their pattern scene
  // first.
  void Update() override;
  // The boss of the id's row in the boss table; an id without one ends the
  // level at once.
  void Finish() override;

  // Ids 1, 11, 21, ... (and -9, -19, ...) scroll the looping level-1
  // ground, every other id the level-2 ground.
  static bool UsesLevel1Ground(i32 id);

  i32 id = 0;
};
