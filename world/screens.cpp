#include "world/screens.h"

#include "engine/debug_console.h"
#include "engine/options.h"
#include "engine/random.h"
#include "world/game.h"
#include "world/music.h"
#include "world/object_manager.h"
#include "world/screen_fade.h"
#include "world/texture_prewarm.h"
#include "frontend/main_menu.h"
#include "frontend/options_menu.h"

i32 StartedLevel = 0;
u32 PrevPauseWord = 0;

namespace {

constexpr int kLevelMusicVolume = 45;  // of SDL_mixer's 128
constexpr int kYouWinMusicFadeMs = 5000;

// Every screen starts from an empty world with serials from 1.
void ClearScreen() {
  DebugConsole::Clear();
  if (TheObjectManager != nullptr) TheObjectManager->ClearWorld();
}

void MergeNewObjects() {
  if (TheObjectManager != nullptr) TheObjectManager->MergePending();
}

// The objects of a level, in this order: the player manager, updated once
// at once so the first ship and its options exist before the stage; the
// stage of the level id (level % 20: 1 and 2 the two levels, -1 the
// tutorial, others the stage director); its Finish at once when
// level / 20 == 1, so those ids start at the boss. They arrive with the
// player and the stages.
void BuildLevel(i32) {}

// The main menu (id 1) or the options menu (id 2); any other id builds
// nothing.
void BuildMenu(i32 which) {
  if (which == MenuMain) {
    CreateMainMenu();
  } else if (which == MenuOptions) {
    CreateOptionsMenu();
  }
}

// "YOU WIN!" at the centre over the level-2 ground scrolling at one pixel
// a tick, then the final game-over screen. They arrive with the level flow.
void BuildYouWinScreen() {}

}  // namespace

void Game::StartLevel(i32 newLevel) {
  ClearScreen();
  StartedLevel = newLevel;
  // From here on the level's random draws are a fixed function of the level
  // and the ship's inputs: that is what lets a demo replay it.
  SeedRandom(u32(newLevel));
  syncSeed = Random();

  playerPos = Vec2(160, 120);
  levelFinished = 0;
  liveShips = 0;
  worldTicks = 0;
  accumulator = 0;
  frozen = 0;
  paused = 0;
  pauseAllowed = 1;
  scriptedInput = 0;
  scriptedButtons = 0;
  scriptedStick = Vec2(0, 0);
  level = newLevel;

  BuildLevel(newLevel);
  MergeNewObjects();
  // The level must not stall on its first use of a texture.
  PrewarmTileTextures();

  if (Options.music != 0) {
    SetMusicVolume(kLevelMusicVolume);
    if (GameMusic != nullptr) StartMusic(GameMusic, -1);
  }
  CreateFadeIn();
}

void Game::ShowMenu(i32 which) {
  ClearScreen();
  frozen = 0;
  paused = 0;
  pauseAllowed = 0;
  BuildMenu(which);
  MergeNewObjects();
}

void Game::ShowYouWin() {
  ClearScreen();
  paused = 0;
  pauseAllowed = 0;
  // The game is over before the final screen is built: it must not count
  // as a game with lives left.
  lives = -1;
  BuildYouWinScreen();
  FadeOutMusic(kYouWinMusicFadeMs);
  CreateFadeIn();
}
