#include "game/screen_builders.h"

#include "frontend/main_menu.h"
#include "frontend/options_menu.h"
#include "game/demo_start.h"
#include "world/core/screens.h"

// The stage of the level id (level % 20: 1 and 2 the two levels, -1 the
// tutorial, others the stage director), and its Finish at once when
// level / 20 == 1, so those ids start at the boss.
void BuildLevel(i32) {}

void BuildMenu(i32 which) {
  if (which == MenuMain) {
    CreateMainMenu();
  } else if (which == MenuOptions) {
    CreateOptionsMenu();
  }
}

// "YOU WIN!" at the centre over the level-2 ground scrolling at one pixel
// a tick, then the final game-over screen.
void BuildYouWinScreen() {}

void InstallScreenBuilders() {
  ScreenBuilders.buildLevel = BuildLevel;
  ScreenBuilders.buildMenu = BuildMenu;
  ScreenBuilders.buildYouWinScreen = BuildYouWinScreen;
  ScreenBuilders.startDemo = StartDemo;
}
