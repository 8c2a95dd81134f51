#pragma once
#include "engine/core/pools.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/window/scene.h"
#include "world/core/high_score_table.h"

class GameObject;
class InputManager;

// Screen changes, carried out by Game::Tick at the start of the tick after
// a fade-out deposited one.
enum GameCommand : i32 {
  CommandNone = 0,
  CommandMainMenu = 1,
  CommandOptionsMenu = 2,
  CommandArcadeGame = 3,
  CommandHowToPlay = 4,
  CommandPlayDemo = 5,
  CommandNextLevel = 6,
  CommandYouWin = 7,
  CommandQuit = 8,
};

// The one scene of the run and the owner of its shared state.
class Game : public Scene, public PoolObject {
 public:
  Game();
  ~Game() override;
  void Draw() override;
  bool Update(int elapsedMs, InputManager* input) override;
  bool CanQuit() override;

  bool Tick();
  void StepWorld();
  // At the difficulty of the options.
  void NewGame(i32 level);
  void NewGame(i32 level, i32 hard);
  void StartLevel(i32 level);
  // The level's player manager, updated once at once so that the first
  // ship and its options exist before the stage is built.
  void StartPlayer();
  void ShowMenu(i32 which);
  void ShowYouWin();
  // Builds the shown screen again, whole, when it was left incomplete.
  void RebuildIncompleteScreen();
  void AddScore(i32 points);
  void DrawOverlay();

  f32 accumulator = 0;
  i32 fps = 0;
  i32 frameCount = 0;
  i32 pendingCommand = 0;
  HighScoreTable highScores;
  InputManager* input = nullptr;
  i32 worldTicks = 0;
  u8 paused = 0;
  u8 pauseAllowed = 0;
  Vec2 playerPos;
  i32 level = 0;
  i32 liveShips = 0;
  i32 frozen = 0;
  GameObject* currentObject = nullptr;
  u8 scriptedInput = 0;
  u32 scriptedButtons = 0;
  Vec2 scriptedStick;
  i64 score = 0;
  i32 lives = 0;
  i32 multiplier = 0;
  i32 levelFinished = 0;
  // A LevelComplete was asked for but the world had no room for it; every
  // world step tries again until it is made or the screen changes.
  bool levelCompletePending = false;
  // The same for the game-over screen (a PendingGameOver).
  i32 gameOverPending = 0;
  // The screen of the last screen change (a ShownScreen) and its level or
  // menu, and whether its builder found no room for something it cannot do
  // without: then the next tick builds it again.
  i32 shownScreen = 0;
  i32 shownScreenArg = 0;
  bool screenIncomplete = false;
  i32 demoPlaying = 0;
  i32 tutorialMode = 0;
  i32 hardMode = 0;
  u32 syncSeed = 0;
};

extern Game* TheGame;

// The difficulty of the game being played: enemies fire denser patterns.
inline bool HardMode() { return TheGame != nullptr && TheGame->hardMode != 0; }

constexpr i64 MaxScore = 999999999999LL;
