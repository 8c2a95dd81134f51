#include "world/level/stage.h"

#include "world/level/level_complete.h"

Stage::Stage() { order = DrawOrderController; }

Stage::~Stage() = default;

void Stage::Update() {
  if (frameCounter == 0) {
    Finish();
  } else {
    RetryFinish();
  }
  ++frameCounter;
}

void Stage::Finish() {
  // A level whose stage ended without its LevelComplete could never be
  // left: the stage stays until one exists.
  if (CreateLevelComplete() == nullptr) {
    finishPending = true;
    return;
  }
  finishPending = false;
  dead = true;
}

bool Stage::RetryFinish() {
  if (!finishPending) return false;
  // The base version: only it leaves a finish pending, and a stage's own
  // Finish (a boss to spawn) must not run twice.
  Stage::Finish();
  return true;
}
