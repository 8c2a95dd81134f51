#pragma once
#include "engine/core/types.h"
#include "world/core/game_object.h"

// The end of a level: the ship is flown off the top of the screen by
// scripted input, then the next level is requested; after the last level
// the lives bonus is added and the final game-over screen opens instead.
class LevelComplete : public Controller {
 public:
  // Counter values of the sequence.
  static constexpr i32 kScriptFrom = 50;   // the ship is flown after this
  static constexpr i32 kActFrom = 60;      // nothing is decided before this
  static constexpr i32 kLeaveAfter = 200;  // the next level only after this
  static constexpr i32 kBonusAt = 200;     // last level: the lives bonus
  static constexpr i32 kFinalScreenAfter = 600;
  static constexpr f32 kLeftScreenY = -32.0f;  // the ship is gone above this
  static constexpr i32 kBonusPerLife = 500;

  LevelComplete();

  void Update() override;
  void Draw(float t) override;

  // Levels 2 and 22 end the game.
  static bool IsLastLevel(i32 level) { return level == 2 || level == 22; }
  // The scripted stick at counter f with the ship at shipPos.
  static Vec2 FlyOutStick(i32 f, Vec2 shipPos);

  i32 frameCounter = 0;
};

// A LevelComplete, with Game::levelFinished set when it was made; null when
// the world had no room for it, and then the request stays pending in the
// game scene (see pending_screens.h). Every end of a level goes through here.
LevelComplete* CreateLevelComplete();
