#pragma once
#include "engine/core/types.h"

class GameOverScreen;

// The screens that move a game on once its play is over: a full world must
// not lose them, or the game could never end. One that finds no room stays
// asked for in the game scene; each world step makes what is asked for as
// soon as there is room, and a screen change drops the requests.

// What Game::gameOverPending holds.
enum PendingGameOver : i32 {
  PendingGameOverNone = 0,
  PendingGameOverLost = 1,   // the screen of a game whose last life went
  PendingGameOverFinal = 2,  // the screen that ends a won game
};

// A game-over screen, or null when the world had no room for it; then the
// request stays pending in the game scene.
GameOverScreen* CreateGameOverScreen(bool final);
// Makes the pending level end and game-over screen, if any; every world
// step does before it updates the world.
void RetryPendingScreens();
