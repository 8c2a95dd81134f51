#pragma once
#include "engine/core/types.h"
#include "world/core/game_object.h"

// Base of every stage object: the frame counter and the end of the stage.
// The stages of the levels and the tutorial replace Update.
class Stage : public Controller {
 public:
  Stage();
  ~Stage() override;

  // Finishes at once (frame 0).
  void Update() override;
  // Hands the level over to a LevelComplete and ends the stage. Without
  // room for the LevelComplete the game scene keeps the request and makes
  // it as soon as it can.
  virtual void Finish();

  i32 frameCounter = 0;
};
