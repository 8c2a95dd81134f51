#include "enemies/stages/stage_director.h"

#include "enemies/stages/boss_table.h"
#include "enemies/stages/level1_stage.h"
#include "enemies/stages/level2_stage.h"
#include "enemies/stages/pattern_scenes.h"
#include "engine/graphics/sprite_sets.h"
#include "world/level/tile_scroller.h"

StageDirector::StageDirector(i32 levelId) : id(levelId) {
  // The director keeps no hold on its background.
  if (UsesLevel1Ground(id)) {
    new TileScroller(&Level1TileMap, Level1Stage::kGroundSpeed, true);
  } else {
    new TileScroller(&Level2TileMap, Level2Stage::kGroundSpeed, false);
  }
}

bool StageDirector::UsesLevel1Ground(i32 levelId) {
  // In 64 bits: id - 1 of the lowest id must not overflow. The remainder
  // takes the sign of the id.
  return (i64(levelId) - 1) % 10 == 0;
}

void StageDirector::Update() {
  if (id / 10 == 1) {
    Finish();
    return;
  }
  // The scene sees the frame before it is counted.
  if (PatternScene scene = PatternSceneFor(id)) scene(frameCounter, this);
  ++frameCounter;
}

void StageDirector::Finish() {
  if (CreateBoss(BossFor(id))) {
    dead = true;
    return;
  }
  Stage::Finish();
}
