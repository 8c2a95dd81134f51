#include "game/screen_builders.h"

#include "enemies/stages/level_ids.h"
#include "enemies/stages/stage_builder.h"
#include "engine/graphics/sprite_sets.h"
#include "frontend/main_menu.h"
#include "frontend/options_menu.h"
#include "frontend/tutorial/tutorial_stage.h"
#include "game/demo_start.h"
#include "world/core/screens.h"
#include "world/effects/floating_text.h"
#include "world/level/pending_screens.h"
#include "world/level/tile_scroller.h"

namespace {

constexpr f32 kTutorialScrollSpeed = 1.5f;
constexpr f32 kYouWinScrollSpeed = 1.0f;

}  // namespace

void BuildLevel(i32 level) {
  if (StageKindOf(level) == StageTutorial) {
    // ---- How-To-Play (level -1) -------------------------------------------
    // The stage takes the ship under scripted input before the ground
    // starts to scroll under it.
    TutorialStage* tutorial = CreateTutorialStage();
    if (tutorial == nullptr) MarkScreenIncomplete();
    new TileScroller(&Level1TileMap, kTutorialScrollSpeed, true);
    PlaceTutorialShip(tutorial);
    return;
    // ---- end of How-To-Play -----------------------------------------------
  }
  // Every other id: its stage and background, and for ids 20..39 the
  // stage's Finish at once.
  if (BuildStage(level) == nullptr) MarkScreenIncomplete();
}

void BuildMenu(i32 which) {
  Menu* menu = nullptr;
  if (which == MenuMain) {
    menu = CreateMainMenu();
  } else if (which == MenuOptions) {
    menu = CreateOptionsMenu();
  }
  // A menu short of a line could strand the player.
  if (menu == nullptr || menu->lineRefused) MarkScreenIncomplete();
}

void BuildYouWinScreen() {
  const Vec2 centre(160, 120);
  new FloatingText("YOU WIN!", &centre);
  new TileScroller(&Level2TileMap, kYouWinScrollSpeed, false);
  CreateGameOverScreen(true);
}

void InstallScreenBuilders() {
  ScreenBuilders.buildLevel = BuildLevel;
  ScreenBuilders.buildMenu = BuildMenu;
  ScreenBuilders.buildYouWinScreen = BuildYouWinScreen;
  ScreenBuilders.startDemo = StartDemo;
}
