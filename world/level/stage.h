#pragma once
#include "engine/core/types.h"
#include "world/core/game_object.h"

// Base of every stage object: the frame counter and the end of the stage.
// The stages of the levels and the tutorial replace Update.
class Stage : public Controller {
 public:
  Stage();
  ~Stage() override;

  // Finishes at once (frame 0), and again every update while the
  // LevelComplete could not be made.
  void Update() override;
  // Hands the level over to a LevelComplete and ends the stage. A world
  // with no room for the LevelComplete leaves the stage running with
  // finishPending set, so the next RetryFinish tries again.
  virtual void Finish();
  // Tries the base Finish again when an earlier one could not make its
  // LevelComplete; false when nothing was pending. Stages that replace
  // Update call it first thing.
  bool RetryFinish();

  i32 frameCounter = 0;
  bool finishPending = false;
};
