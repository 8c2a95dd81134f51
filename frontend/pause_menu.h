#pragma once
#include "frontend/menu.h"

// "Paused" over the darkened, frozen game, with "Resume" and "Quit to Menu".
// Made once by game creation and kept out of the world: the game scene
// resets it when a pause begins, then updates and draws it while paused.
class PauseMenu : public Menu {
 public:
  // Registers the menu and its two items, centred on x 160.
  PauseMenu();

  void Draw(float t) override;
  // The game's signal that a pause begins: back to "Resume", question closed.
  void TakeDamage(int, int) override;
};
