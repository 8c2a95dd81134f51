#include "enemies/bosses/wreck_cover.h"

#include "world/core/game.h"
#include "world/core/object_manager.h"

void WreckCover::Update() {
  GameObject::Update();
  // Raised once and for all: the ship leaving again does not lower it.
  if (Raised() || TheGame == nullptr || TheObjectManager == nullptr) return;
  if ((TheGame->playerPos - position).Length() < WreckCoverReach) {
    TheObjectManager->ChangeOrder(this, DrawOrderWreckCover);
  }
}
