#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/level/pending_screens.h"

void Game::StepWorld() {
  ++worldTicks;
  if (TheObjectManager == nullptr) return;
  // Before the step: the last one's deletions may have made room.
  RetryPendingScreens();
  if (frozen) {
    TheObjectManager->UpdateFrozen();
  } else {
    TheObjectManager->Step(&currentObject);
  }
}
