/*
 * Makes the game-over screen and retries screens that were refused earlier. Each attempt rewrites
 * its own request, so one that fails stays set for the next call.
 */
#include "world/level/pending_screens.h"

#include "world/core/game.h"
#include "world/level/game_over_screen.h"
#include "world/level/level_complete.h"

GameOverScreen* CreateGameOverScreen(bool final) {
  GameOverScreen* screen = new GameOverScreen(final);
  if (TheGame != nullptr) {
    TheGame->gameOverPending = PendingGameOverNone;
    if (screen == nullptr) TheGame->gameOverPending = final ? PendingGameOverFinal : PendingGameOverLost;
  }
  return screen;
}

void RetryPendingScreens() {
  Game* game = TheGame;
  if (game == nullptr) return;
  // CreateLevelComplete clears the flag itself on success and sets it again on failure, so nothing
  // is reset here.
  if (game->levelCompletePending) CreateLevelComplete();
  if (game->gameOverPending == PendingGameOverFinal) {
    CreateGameOverScreen(true);
  } else if (game->gameOverPending == PendingGameOverLost) {
    // As the screen itself would: a game with lives again goes on.
    if (game->lives >= 0) {
      game->gameOverPending = PendingGameOverNone;
    } else {
      CreateGameOverScreen(false);
    }
  }
}
