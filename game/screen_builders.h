#pragma once
#include "engine/core/types.h"

// What fills each screen of the game: the stage of a level id, the menus and
// the ending. The world calls them through ScreenBuilders.
void BuildLevel(i32 level);
void BuildMenu(i32 which);
void BuildYouWinScreen();

// Hands the builders above (and the demo start) to the world.
void InstallScreenBuilders();
