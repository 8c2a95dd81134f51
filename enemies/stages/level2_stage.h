#pragma once
#include "engine/core/types.h"
#include "engine/core/weak_ref.h"
#include "world/level/stage.h"
#include "world/level/tile_scroller.h"

// Level 2: runs its spawn script and hands over to its boss at frame 2944.
// The ground is an object of its own and scrolls on after the stage is
// gone.
class Level2Stage : public Stage {
 public:
  static constexpr i32 kBossFrame = 2944;
  static constexpr f32 kGroundSpeed = 0.5f;  // of its TileScroller, not looping

  Level2Stage();

  // The script for this frame, the boss at 2944, frame + 1.
  void Update() override;
  // The level-2 boss and the end of the stage; without that boss in the
  // game, the level ends at once.
  void Finish() override;

  // What the script spawns at `frame`.
  void RunScript(int frame);

  // The level's ground; nothing reads it yet.
  WeakRef<TileScroller> scroller;
};
