#include "game/screen_builders.h"

#include "engine/graphics/sprite_sets.h"
#include "frontend/main_menu.h"
#include "frontend/options_menu.h"
#include "game/demo_start.h"
#include "world/core/screens.h"
#include "world/effects/floating_text.h"
#include "world/level/game_over_screen.h"
#include "world/level/stage.h"
#include "world/level/tile_scroller.h"

namespace {

// Stage and background by the level id's remainder by 20 (the remainder
// takes the sign of the id).
enum StageKind { StageTutorial, StageLevel1, StageLevel2, StageDirected };

StageKind StageKindOf(i32 level) {
  if (level == -1) return StageTutorial;
  switch (level % 20) {
    case 1:
      return StageLevel1;
    case 2:
      return StageLevel2;
    default:
      return StageDirected;
  }
}

constexpr f32 kTutorialScrollSpeed = 1.5f;
constexpr f32 kLevel1ScrollSpeed = 2.0f;
constexpr f32 kLevel2ScrollSpeed = 0.5f;
constexpr f32 kYouWinScrollSpeed = 1.0f;

}  // namespace

void BuildLevel(i32 level) {
  Stage* stage = nullptr;
  switch (StageKindOf(level)) {
    case StageTutorial:
      // The tutorial's own stage comes with the How-To-Play screen; until
      // then the level-1 ground scrolls under the ship.
      new TileScroller(&Level1TileMap, kTutorialScrollSpeed, true);
      return;
    case StageLevel1:
      stage = new Stage();
      new TileScroller(&Level1TileMap, kLevel1ScrollSpeed, true);
      break;
    case StageLevel2:
      stage = new Stage();
      new TileScroller(&Level2TileMap, kLevel2ScrollSpeed, false);
      break;
    case StageDirected:
      stage = new Stage();
      break;
  }
  // Ids 20..39 start at their boss.
  if (stage != nullptr && level / 20 == 1) stage->Finish();
}

void BuildMenu(i32 which) {
  if (which == MenuMain) {
    CreateMainMenu();
  } else if (which == MenuOptions) {
    CreateOptionsMenu();
  }
}

void BuildYouWinScreen() {
  const Vec2 centre(160, 120);
  new FloatingText("YOU WIN!", &centre);
  new TileScroller(&Level2TileMap, kYouWinScrollSpeed, false);
  new GameOverScreen(true);
}

void InstallScreenBuilders() {
  ScreenBuilders.buildLevel = BuildLevel;
  ScreenBuilders.buildMenu = BuildMenu;
  ScreenBuilders.buildYouWinScreen = BuildYouWinScreen;
  ScreenBuilders.startDemo = StartDemo;
}
