#include "engine/audio/music.h"
#include "engine/core/log.h"
#include "engine/core/object_sort.h"
#include "engine/core/options.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/texture_prewarm.h"
#include "engine/graphics/tile_loader.h"
#include "engine/input/input_manager.h"
#include "engine/window/game_entry.h"
#include "engine/window/video.h"
#include "frontend/pause_menu.h"
#include "game/screen_builders.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/screens.h"
#include "world/effects/screen_fade.h"

namespace {

// The pause menu is kept outside the world: its objects leave the pending
// list at once and only the game, while paused, updates and draws them.
void TakePauseObjects() {
  ObjectManager& manager = *TheObjectManager;
  PauseObjects.Resize(0);
  for (int i = 0; i < manager.pending.count; ++i) {
    if (!PauseObjects.Add(manager.pending.data[i])) FatalError(OutOfMemoryErrorCode, "Out of memory building the pause menu");
  }
  SortObjectsByDrawOrder(PauseObjects.data, PauseObjects.count);
  manager.pending.Resize(0);
}

}  // namespace

Scene* CreateGame(InputManager* input) {
  Log("apply options\n");
  ApplyDisplayOptions();
  input->ResetBindings();
  InstallScreenBuilders();

  Log("loading GFX\n");
  Log("loading gfx.dat\n");
  // Without its graphics the game has nothing to draw: stop with a reason
  // rather than run on with empty sprite sets.
  if (!ReadGameGraphics("data/gfx.dat")) {
    FatalError(GfxLoadErrorCode, "data inconsistant\ndata/gfx.dat: %s", TheTileLoader->LastError());
  }
  Log("uploading GFX\n");
  TheTileLoader->UploadAll();

  // A missing or damaged module only leaves the game without music.
  LoadGameMusic("data/sounds/test.mod");
  CopyDefaultSpriteFrame();

  delete GlobalRandom;
  GlobalRandom = nullptr;
  Log("misc init\n");
  ThePoolAllocator.Init();
  PoolsEnabled = 1;

  // From here on everything comes from the pools; a refusal this early
  // means the game cannot run at all.
  GlobalRandom = new Sfmt();
  if (GlobalRandom == nullptr) FatalError(OutOfMemoryErrorCode, "Out of memory creating the random generator");
  GlobalRandom->Seed(0);
  TheObjectManager = new ObjectManager();
  if (TheObjectManager == nullptr) FatalError(OutOfMemoryErrorCode, "Out of memory creating the object manager");
  TheGame = new Game();
  if (TheGame == nullptr) FatalError(OutOfMemoryErrorCode, "Out of memory creating the game");
  TheGame->input = input;

  Log("pause menu init\n");
  // Registers itself and its items; a refused allocation leaves no pause menu.
  new PauseMenu();
  TakePauseObjects();

  Log("Kick windows + GL...\n");
  PrewarmTileTextures();

  Log("Goto main menu\n");
  TheGame->ShowMenu(MenuMain);
  if (ScreenFade* fade = CreateFadeIn()) fade->duration = StartupFadeTicks;
  TheObjectManager->MergePending();
  Log("CreateGame done\n");
  return TheGame;
}
