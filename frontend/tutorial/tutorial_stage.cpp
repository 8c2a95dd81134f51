/*
 * Plays the tutorial as a timed script over the running game. Each Update hands the current frame
 * number to RunScript, which passes that frame's rows to Perform and only then lets the counter
 * advance. Perform changes the caption, the freeze flag, the scripted input or the enemies, and
 * Draw shows the caption from the same counter. Held input or an end row leads to End, which
 * clears the running flag and so stops both script and counter.
 */
#include "frontend/tutorial/tutorial_stage.h"

#include "enemies/paths/line_mover.h"
#include "enemies/paths/stop_and_go_mover.h"
#include "enemies/planes/big_plane.h"
#include "enemies/planes/small_plane.h"
#include "frontend/menu.h"
#include "frontend/tutorial/caption_panel.h"
#include "frontend/tutorial/controller_picture.h"
#include "frontend/tutorial/demo_plane.h"
#include "frontend/tutorial/simulate_input.h"
#include "frontend/tutorial/tutorial_script.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/screen_fade.h"
#include "world/player/player_manager.h"
#include "world/player/player_ship.h"

namespace {

constexpr f32 kShipStartX = 80.0f;

// The target that shows the ship's fire: it never reaches its fire delay.
constexpr i32 kTargetFireDelay = 1000000;
constexpr f32 kTargetX = 80.0f;

// The big planes come in from below and above, stop in pairs beside the
// ship's column, aim a while and go back the way they came.
struct BigPlaneRun {
  Vec2 from;
  Vec2 stop;
};
// The stops at x 112 and 48 lie 32 to either side of the ship's column at 80.
constexpr BigPlaneRun kBigPlaneRuns[] = {
    {Vec2(128, 272), Vec2(112, 192)},
    {Vec2(32, 272), Vec2(48, 192)},
    {Vec2(128, -32), Vec2(112, 48)},
    {Vec2(32, -32), Vec2(48, 48)},
};
constexpr f32 kBigPlaneSpeedIn = 1.0f;
constexpr i32 kBigPlanePause = 200;
constexpr f32 kBigPlaneSpeedOut = 1.5f;

constexpr const char* kNoCaption = "";

void SpawnTarget() {
  const Vec2 from(kTargetX, DemoPlane::StartY);
  const Vec2 to(kTargetX, DemoPlane::EndY);
  Mover* mover = new LineMover(kTargetFireDelay, from, to, DemoPlane::Speed);
  // When new gives null no constructor ran, so no plane took the mover and it must be freed here.
  if (new SmallPlane(mover) == nullptr) delete mover;
}

void SpawnBigPlanes() {
  for (const BigPlaneRun& run : kBigPlaneRuns) {
    Mover* mover =
        new StopAndGoMover(run.from, run.stop, run.from, kBigPlaneSpeedIn, kBigPlanePause, kBigPlaneSpeedOut);
    if (new BigPlane(mover) == nullptr) delete mover;
  }
}

}  // namespace

TutorialStage::TutorialStage(PlayerManager* manager) : playerManager(manager) { order = DrawOrderTutorialStage; }

TutorialStage::~TutorialStage() = default;

void TutorialStage::Update() {
  if (!running) return;
  RunScript(frameCounter);
  ++frameCounter;
}

void TutorialStage::RunScript(i32 frame) {
  // Held, not pressed: a button still down from the menu ends it at once.
  const ControlState live = ReadMenuControls();
  if (live.buttons != 0 || live.pause != 0) {
    End();
    return;
  }
  for (int i = 0; i < TutorialScriptLength; ++i) {
    const TutorialEvent& event = TutorialScript[i];
    // Stopping here relies on the script being sorted by frame; a row listed after a later frame's
    // row would be missed.
    if (event.frame > frame) break;
    if (event.frame == frame) Perform(event);
  }
  // Tests running again because an end row in the loop above may just have stopped the script.
  if (running && frame >= TutorialHoldRegrowthFrom && frame <= TutorialHoldRegrowthTo) HoldBackRegrowth();
}

void TutorialStage::Perform(const TutorialEvent& event) {
  switch (event.action) {
    case TutorialShowCaption:
      // A number outside 1 to 13 keeps the old caption, but its typing still restarts.
      if (event.arg >= 1 && event.arg <= TutorialCaptionCount) caption = TutorialCaptions[event.arg - 1];
      captionStart = frameCounter;
      break;
    case TutorialClearCaption:
      caption = kNoCaption;
      break;
    case TutorialFreeze:
      if (TheGame != nullptr) TheGame->frozen = 1;
      break;
    case TutorialThaw:
      if (TheGame != nullptr) TheGame->frozen = 0;
      break;
    case TutorialInput:
      // SimulateInput drops input while the world is frozen, so a row that steers after a freeze
      // must be listed after the thaw.
      SimulateInput(Vec2(event.x, event.y), u32(event.arg));
      break;
    case TutorialSmallPlane:
      SpawnTarget();
      break;
    case TutorialBigPlanes:
      SpawnBigPlanes();
      break;
    case TutorialDemoPlane:
      DemoPlane::Create(event.x);
      break;
    case TutorialEnd:
      End();
      break;
  }
}

void TutorialStage::HoldBackRegrowth() {
  PlayerShip* ship = GetShip();
  if (ship != nullptr && ship->LiveOptionCount() > 0) --ship->optionRegrowTimer;
}

void TutorialStage::End() {
  if (TheGame != nullptr) TheGame->frozen = 1;
  CreateFadeOut(CommandMainMenu);
  // Keeps a button that stays down from starting a second fade on the next Update.
  running = 0;
}

PlayerShip* TutorialStage::GetShip() const {
  const PlayerManager* manager = playerManager.Get();
  return manager != nullptr ? manager->ship.Get() : nullptr;
}

void TutorialStage::Draw(float) {
  DrawCaptionPanel(caption, TypedCharacters());
  DrawControllerPicture();
}

TutorialStage* CreateTutorialStage() {
  TutorialStage* stage = new TutorialStage(LevelPlayerManager());
  // Clears the stick and buttons so the ship rests until the first input row.
  if (stage != nullptr) SimulateInput(Vec2(0, 0), 0);
  return stage;
}

void PlaceTutorialShip(TutorialStage* stage) {
  PlayerShip* ship = stage != nullptr ? stage->GetShip() : nullptr;
  if (ship == nullptr) return;
  ship->SetPosition(Vec2(kShipStartX, ship->position.y));
  ship->previousPosition.x = kShipStartX;
}
