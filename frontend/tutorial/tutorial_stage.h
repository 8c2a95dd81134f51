#pragma once
#include "engine/core/types.h"
#include "engine/core/weak_ref.h"
#include "world/level/stage.h"

class PlayerManager;
class PlayerShip;
struct TutorialEvent;

// "How To Play": the real game as a demonstration. The stage plays a fixed
// script of 3763 frames that steers the ship by scripted input, types
// captions into a panel on the right, spawns a few targets and freezes the
// world while some captions are read. Any real button, or pause, ends it
// and fades back to the main menu. Draw order 90000: it runs, types and
// counts while the world is frozen. It never finishes as a level does.
class TutorialStage : public Stage {
 public:
  explicit TutorialStage(PlayerManager* manager);
  ~TutorialStage() override;

  // While running: the script's frame, then the frame counter + 1.
  void Update() override;
  // The caption panel and the controller picture.
  void Draw(float t) override;
  void TakeDamage(int, int) override {}

  // A held button or pause ends the tutorial; otherwise this frame's rows
  // of the script run.
  void RunScript(i32 frame);
  // The world freezes, a fade returns to the main menu, the script stops.
  void End();
  // The ship of the referenced player manager, or null.
  PlayerShip* GetShip() const;
  // Characters of the caption typed so far.
  i32 TypedCharacters() const { return frameCounter - captionStart; }

  u8 running = 1;
  const char* caption = nullptr;  // static text; "" shows nothing
  i32 captionStart = 0;
  WeakRef<PlayerManager> playerManager;

 private:
  void Perform(const TutorialEvent& event);
  // Cancels the ship's own regrowth count of this tick while it still
  // has an option.
  void HoldBackRegrowth();
};

// The tutorial of level -1: its stage over the player manager that the
// level start made, with the ship at rest under scripted input. Null when
// the stage could not be made.
TutorialStage* CreateTutorialStage();
// The ship moves to x 80, without a slide from where it was made.
void PlaceTutorialShip(TutorialStage* stage);
