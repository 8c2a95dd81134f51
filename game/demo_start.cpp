#include "game/demo_start.h"

#include "engine/audio/sound.h"
#include "world/core/game.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

void StartDemo() {
  Game* game = TheGame;
  if (game == nullptr) return;
  if (!LoadNextDemo(StartedLevel)) {
    // Straight to the main menu at the next tick, without a fade.
    game->pendingCommand = CommandMainMenu;
    return;
  }
  // A demo file does not hold the difficulty, and ours are all flown at
  // normal: under Hard they would part from their recordings.
  game->NewGame(StartedLevel, 0);
  if (game->screenIncomplete) {
    // Built again later, the level would no longer follow its recording.
    game->screenIncomplete = false;
    game->pendingCommand = CommandMainMenu;
    return;
  }
  game->demoPlaying = 1;
  // The player first sees the demo after the level's fade-in.
  SoundsMuted = true;
  for (int i = 0; i < kSilentDemoSteps; ++i) game->StepWorld();
  SoundsMuted = false;
}
