/*
 * Counts the tick even when frozen, then picks the manager's matching update.
 */
#include "world/game.h"
#include "world/object_manager.h"

void Game::StepWorld() {
  ++worldTicks;
  if (TheObjectManager == nullptr) return;
  if (frozen) {
    TheObjectManager->UpdateFrozen();
  } else {
    TheObjectManager->Step(&currentObject);
  }
}
