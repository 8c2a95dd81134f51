#include "world/core/screens.h"

#include "engine/audio/music.h"
#include "engine/core/options.h"
#include "engine/core/random.h"
#include "engine/graphics/debug_console.h"
#include "engine/graphics/texture_prewarm.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/screen_fade.h"
#include "world/level/pending_screens.h"
#include "world/player/player_manager.h"

i32 StartedLevel = 0;
u32 PrevPauseWord = 0;
Array<GameObject*> PauseObjects;
i32 AttractCounter = 0;
ScreenBuilderHooks ScreenBuilders;

namespace {

constexpr int kLevelMusicVolume = 45;  // of SDL_mixer's 128
constexpr int kYouWinMusicFadeMs = 5000;

// Every screen starts from an empty world with serials from 1.
void ClearScreen() {
  DebugConsole::Clear();
  // Requests still waiting for room belong to the old screen.
  if (TheGame != nullptr) {
    TheGame->levelCompletePending = false;
    TheGame->gameOverPending = PendingGameOverNone;
    TheGame->screenIncomplete = false;
  }
  if (TheObjectManager != nullptr) TheObjectManager->ClearWorld();
}

void MergeNewObjects() {
  if (TheObjectManager != nullptr) TheObjectManager->MergePending();
}

void ShowScreen(Game& game, ShownScreen screen, i32 arg) {
  ClearScreen();
  game.shownScreen = screen;
  game.shownScreenArg = arg;
}

}  // namespace

void MarkScreenIncomplete() {
  if (TheGame != nullptr) TheGame->screenIncomplete = true;
}

// The manager's first update makes the ship, its pods and its hit box
// before the stage exists. The manager makes a ship it found no room for
// later by itself; without the manager no ship would ever come.
void Game::StartPlayer() {
  PlayerManager* manager = new PlayerManager();
  if (manager == nullptr) {
    MarkScreenIncomplete();
    return;
  }
  manager->Update();
}

void Game::RebuildIncompleteScreen() {
  if (!screenIncomplete) return;
  screenIncomplete = false;
  if (shownScreen == ShownLevel) {
    StartLevel(shownScreenArg);
  } else if (shownScreen == ShownMenu) {
    ShowMenu(shownScreenArg);
    CreateFadeIn();
  }
}

void Game::StartLevel(i32 newLevel) {
  ShowScreen(*this, ShownLevel, newLevel);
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

  StartPlayer();
  if (ScreenBuilders.buildLevel != nullptr) ScreenBuilders.buildLevel(newLevel);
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
  ShowScreen(*this, ShownMenu, which);
  frozen = 0;
  paused = 0;
  pauseAllowed = 0;
  if (ScreenBuilders.buildMenu != nullptr) ScreenBuilders.buildMenu(which);
  MergeNewObjects();
}

void Game::ShowYouWin() {
  ShowScreen(*this, ShownYouWin, 0);
  paused = 0;
  pauseAllowed = 0;
  // The game is over before the final screen is built: it must not count
  // as a game with lives left.
  lives = -1;
  if (ScreenBuilders.buildYouWinScreen != nullptr) ScreenBuilders.buildYouWinScreen();
  FadeOutMusic(kYouWinMusicFadeMs);
  CreateFadeIn();
}
