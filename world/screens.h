#pragma once
#include "engine/types.h"

// Screen changes of the game scene: Game::StartLevel, Game::ShowMenu and
// Game::ShowYouWin (declared with Game) live in world/screens.cpp.

// The level of the last Game::StartLevel; "next level" starts the one after
// it, and a demo file's start level is decoded into it.
extern i32 StartedLevel;

// The live pause word of the previous tick, so that a held pause button
// toggles only once.
extern u32 PrevPauseWord;

// Which screen Game::ShowMenu builds.
enum MenuId : i32 {
  MenuMain = 1,
  MenuOptions = 2,
};
