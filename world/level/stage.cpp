/*
 * A default stage that asks for the level's end on its first update.
 */
#include "world/level/stage.h"

#include "world/level/level_complete.h"

Stage::Stage() { order = DrawOrderController; }

Stage::~Stage() = default;

void Stage::Update() {
  if (frameCounter == 0) Finish();
  ++frameCounter;
}

void Stage::Finish() {
  CreateLevelComplete();
  dead = true;
}
