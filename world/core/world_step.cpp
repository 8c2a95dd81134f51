/*
 * Advances the world one tick, counted even while frozen or without an object manager.
 */
#include "world/core/game.h"
#include "world/core/object_manager.h"

void Game::StepWorld() {
  ++worldTicks;
  if (TheObjectManager == nullptr) return;
  if (frozen) {
    TheObjectManager->UpdateFrozen();
  } else {
    TheObjectManager->Step(&currentObject);
  }
}
