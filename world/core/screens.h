#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"

class GameObject;

// Screen changes of the game scene: Game::StartLevel, Game::ShowMenu and
// Game::ShowYouWin (declared with Game) live in world/core/screens.cpp.
// What fills a screen belongs to the layers above the world, which install
// their builders in ScreenBuilders when the game is created.

// The level of the last Game::StartLevel; "next level" starts the one after
// it, and a demo file's start level is decoded into it.
extern i32 StartedLevel;

// The live pause word of the previous tick, so that a held pause button
// toggles only once.
extern u32 PrevPauseWord;

// The pause menu and its items, kept out of the world for the whole run:
// only the game scene updates and draws them, and only while paused. The
// objects are never deleted; the array's storage goes at exit.
extern Array<GameObject*> PauseObjects;

// Which attract show the idle main menu starts next: 0 the tutorial, 1 and
// 2 a recorded demo.
extern i32 AttractCounter;

// Which screen Game::ShowMenu builds.
enum MenuId : i32 {
  MenuMain = 1,
  MenuOptions = 2,
};

// What Game::shownScreen holds.
enum ShownScreen : i32 {
  ShownNothing = 0,
  ShownLevel = 1,
  ShownMenu = 2,
  ShownYouWin = 3,
};

// For a builder that could not make an object its screen cannot do
// without (a stage, a menu or one of its lines): the screen is built again,
// whole, at the start of the next tick.
void MarkScreenIncomplete();

// The builders of the screens. A null hook builds nothing (headless tests
// of the world alone).
struct ScreenBuilderHooks {
  // The stage object of a level id and its background, after the player
  // manager exists; also its Finish at once when the id starts at its boss.
  void (*buildLevel)(i32 level) = nullptr;
  // The main menu (MenuMain) or the options page (MenuOptions).
  void (*buildMenu)(i32 which) = nullptr;
  // The ending of GameCommand 7, over the cleared world.
  void (*buildYouWinScreen)() = nullptr;
  // GameCommand 5: loads the next demo and starts it.
  void (*startDemo)() = nullptr;
};
extern ScreenBuilderHooks ScreenBuilders;
