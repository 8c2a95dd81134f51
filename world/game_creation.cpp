#include <SDL_mixer.h>

#include "engine/game_entry.h"
#include "engine/input_manager.h"
#include "engine/log.h"
#include "engine/object_sort.h"
#include "engine/options.h"
#include "engine/pools.h"
#include "engine/random.h"
#include "engine/sfmt.h"
#include "engine/sprite_sets.h"
#include "engine/tile_loader.h"
#include "engine/video.h"
#include "frontend/pause_objects.h"
#include "world/game.h"
#include "world/music.h"
#include "world/object_manager.h"
#include "world/screen_fade.h"
#include "world/screens.h"
#include "world/texture_prewarm.h"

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

  Log("loading GFX\n");
  TheTileLoader = new TileLoader();
  RegisterAllSpriteSets(TheTileLoader);
  Log("loading gfx.dat\n");
  // Without its graphics the game has nothing to draw: stop with a reason
  // rather than run on with empty sprite sets.
  if (!TheTileLoader->LoadDat("data/gfx.dat")) {
    FatalError(GfxLoadErrorCode, "Unable to load data/gfx.dat: %s", TheTileLoader->LastError());
  }
  Log("uploading GFX\n");
  TheTileLoader->UploadAll();

  // A missing or damaged module only leaves the game without music.
  GameMusic = Mix_LoadMUS("data/sounds/test.mod");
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
