#include "enemies/stages/level1_stage.h"

#include <cmath>

#include "enemies/scenery/scenery.h"
#include "enemies/stages/boss_table.h"
#include "enemies/stages/level1_script.h"
#include "engine/core/random.h"
#include "world/level/level_complete.h"

namespace {

// Lanes keep clear of the middle of the screen, where the fight is: a draw
// that lands there is drawn once more, and the second one stands.
constexpr f32 kLaneMaxX = 320.0f;
constexpr f32 kClearCentreX = 160.0f;
constexpr f32 kClearHalfWidth = 48.0f;
constexpr f32 kLaneMinSpeed = 2.1f;
constexpr f32 kLaneMaxSpeed = 4.5f;

}  // namespace

Level1Stage::Level1Stage() = default;

void Level1Stage::Update() {
  if (bossSpawned == 0) RunScript(frameCounter);
  // The clouds do not wait for the script: they keep coming through the
  // boss fight.
  if (frameCounter % kCloudInterval == 0) {
    SpawnScenery(frameCounter / kCloudInterval + kFirstLoopedLane, kCloudEntryY);
  }
  ++frameCounter;
}

void Level1Stage::Finish() {
  bossSpawned = 1;
  // No room for the boss: the level ends the plain way rather than never,
  // and the stage stays for its clouds as it would with the boss.
  if (!CreateBoss(BossLevel1)) CreateLevelComplete();
}

void Level1Stage::RunScript(int frame) { RunLevel1Script(frame, this); }

void Level1Stage::SpawnScenery(int index, float y) { ::SpawnScenery(&sceneryLanes, index, y); }

void Level1Stage::FillSceneryLanes() {
  if (!sceneryLanes.Resize(kSceneryLaneCount)) return;
  for (SceneryLane& lane : sceneryLanes) {
    lane.x = RandomRange(0.0f, kLaneMaxX);
    if (std::fabs(lane.x - kClearCentreX) < kClearHalfWidth) lane.x = RandomRange(0.0f, kLaneMaxX);
    lane.speed = RandomRange(kLaneMinSpeed, kLaneMaxSpeed);
  }
  for (i32 i = 0; i < kStartingClouds; ++i) SpawnScenery(i, kStartingCloudSpacing * f32(i));
}
