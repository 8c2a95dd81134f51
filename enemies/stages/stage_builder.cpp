/*
 * Picks a builder by the kind of the level id; the two level builders make the stage before its
 * scrolling ground, while StageDirector makes its ground in its own constructor.
 */
#include "enemies/stages/stage_builder.h"

#include "enemies/stages/level1_stage.h"
#include "enemies/stages/level2_stage.h"
#include "enemies/stages/level_ids.h"
#include "enemies/stages/stage_director.h"
#include "engine/graphics/sprite_sets.h"
#include "world/level/tile_scroller.h"

namespace {

Stage* BuildLevel1Stage() {
  Level1Stage* stage = new Level1Stage();
  new TileScroller(&Level1TileMap, Level1Stage::kGroundSpeed, true);
  // Drawn right after the level's seeding and sync seed, before anything
  // of the level moves.
  if (stage != nullptr) stage->FillSceneryLanes();
  return stage;
}

Stage* BuildLevel2Stage() {
  Level2Stage* stage = new Level2Stage();
  TileScroller* ground = new TileScroller(&Level2TileMap, Level2Stage::kGroundSpeed, false);
  // Level 1 drops its scroller's pointer; this stage keeps it.
  if (stage != nullptr) stage->scroller = ground;
  return stage;
}

}  // namespace

Stage* BuildStage(i32 level) {
  Stage* stage = nullptr;
  switch (StageKindOf(level)) {
    case StageTutorial:
      return nullptr;
    case StageLevel1:
      stage = BuildLevel1Stage();
      break;
    case StageLevel2:
      stage = BuildLevel2Stage();
      break;
    case StageDirected:
      stage = new StageDirector(level);
      break;
  }
  // Comes after the builders, so Finish finds a level 2 stage with its scroller set; a director
  // whose boss is created is returned already marked dead.
  if (stage != nullptr && StartsAtBoss(level)) stage->Finish();
  return stage;
}
