#include "engine/sound.h"
#include "world/game.h"
#include "world/replay.h"
#include "world/screens.h"

// While set, PlaySound does nothing. The sound engine owns the flag; this
// weak stand-in keeps the link whole until it defines it, and yields to it
// once it does.
extern bool SoundsMuted;
__attribute__((weak)) bool SoundsMuted = false;

void StartDemo() {
  Game* game = TheGame;
  if (game == nullptr) return;
  if (!LoadNextDemo(StartedLevel)) {
    // Straight to the main menu at the next tick, without a fade.
    game->pendingCommand = CommandMainMenu;
    return;
  }
  game->NewGame(StartedLevel);
  game->demoPlaying = 1;
  // The player first sees the demo after the level's fade-in.
  SoundsMuted = true;
  for (int i = 0; i < kSilentDemoSteps; ++i) game->StepWorld();
  SoundsMuted = false;
}
