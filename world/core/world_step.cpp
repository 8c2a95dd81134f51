#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/level/level_complete.h"

void Game::StepWorld() {
  ++worldTicks;
  if (TheObjectManager == nullptr) return;
  // Before the step: the last one's deletions may have made room.
  RetryLevelComplete();
  if (frozen) {
    TheObjectManager->UpdateFrozen();
  } else {
    TheObjectManager->Step(&currentObject);
  }
}
