#pragma once
#include "enemies/scenery/scenery_lane.h"
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "world/level/stage.h"

// Level 1: runs its spawn script until the boss comes, and keeps clouds
// drifting down from its lane table for the whole level, the boss fight
// included. It is never removed by its own Finish.
class Level1Stage : public Stage {
 public:
  static constexpr i32 kSceneryLaneCount = 100;
  static constexpr i32 kCloudInterval = 12;    // frames between clouds
  static constexpr i32 kFirstLoopedLane = 10;  // lanes 0..9 are the starting clouds
  static constexpr f32 kCloudEntryY = -64.0f;
  static constexpr i32 kStartingClouds = 10;
  static constexpr f32 kStartingCloudSpacing = 24.0f;  // y 0, 24, ..., 216
  static constexpr f32 kGroundSpeed = 2.0f;            // of its TileScroller, looping

  Level1Stage();

  // The script (until the boss), a cloud every 12 frames, frame + 1.
  void Update() override;
  // Brings the boss; the stage stays for its clouds.
  void Finish() override;

  // What the script spawns at `frame`.
  void RunScript(int frame);
  // One cloud from lane index (wrapped round the table) at (lane x, y);
  // nothing while the table is empty.
  void SpawnScenery(int index, float y);

  // The lane table, drawn from the generator in index order, then the ten
  // starting clouds from lanes 0..9. Called once when the level starts; the
  // number and order of the draws are part of every replay. A table that
  // cannot be had draws nothing and spawns no clouds.
  void FillSceneryLanes();

  u8 bossSpawned = 0;
  Array<SceneryLane> sceneryLanes;
};
