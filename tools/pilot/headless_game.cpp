/*
 * Runs the game from code, with a caller supplying the controls. Start must succeed first; after
 * that the caller alternates Hold, which sets the controls, with Tick, which advances the game.
 * The game, the options, the random generator and the pools are globals, so two of these objects
 * would share them. The destructor releases the input and the sprites but leaves the game itself
 * alive.
 */
#include "tools/pilot/headless_game.h"

#include <iostream>

#include "engine/core/options.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"
#include "engine/input/input_manager.h"
#include "game/headless_world.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"

// Returns false after printing the reason to stderr. The sprites come first and the world last,
// once the random generator and the pools have been reset.
bool HeadlessGame::Start(const char* gfxPath) {
  Options = DefaultOptions;
  // Has to follow the copy of the defaults, which would otherwise overwrite both settings.
  Options.music = 0;
  Options.soundEffects = 0;

  sprites = new TileLoader();
  // The sets are registered before LoadDat runs, so the loader already has them when it reads the
  // file.
  RegisterAllSpriteSets(sprites);
  if (!sprites->LoadDat(gfxPath)) {
    std::cerr << gfxPath << ": " << sprites->LastError() << "\n";
    return false;
  }

  // Deleting a null pointer does nothing, so this also works when no generator exists yet.
  // Clearing the pointer keeps later code from using the freed one.
  delete GlobalRandom;
  GlobalRandom = nullptr;
  // Init comes before the flag is raised, so pooling is not switched on ahead of its setup.
  ThePoolAllocator.Init();
  PoolsEnabled = 1;
  // The game is never deleted: its destructor writes data/options.dat,
  // which belongs to the player.
  input = StartHeadlessWorld();
  if (input == nullptr) {
    std::cerr << "out of memory setting up the game\n";
    return false;
  }
  return true;
}

HeadlessGame::~HeadlessGame() {
  // The game outlives this object, so its pointer to the input is cleared before the input is
  // deleted. The check covers a Start that failed before there was a game.
  if (TheGame != nullptr) TheGame->input = nullptr;
  delete input;
  // The sets point into the loader's textures.
  ScopedPoolsEnabled heap(0);
  // The sprites were set up before Start raised PoolsEnabled, so they are taken down under the
  // scope above, which is given 0.
  for (int i = 0; i < SpriteSetCount; ++i) SpriteSetAt(i)->Destroy();
  delete sprites;
}

void HeadlessGame::Hold(const ControlState& state) {
  // The entries are matched to actions by position alone, so their order must follow the action
  // numbering that HoldActions expects. Only the sign of the stick counts: 0 holds neither
  // direction of an axis, and a diagonal holds one on each axis.
  const bool held[kNumActions] = {
      state.stickX < 0, state.stickX > 0, state.stickY < 0, state.stickY > 0,
      (state.buttons & ButtonFire) != 0,
      false,  // AutoFire: the pilot presses fire itself
      (state.buttons & ButtonSpecial) != 0,
      (state.buttons & ButtonThird) != 0,
      false,  // Pause
  };
  HoldActions(*input, held);
}

// The input moves to its next frame only after the game has ticked, so the tick sees what Hold set
// just before it. The game's answer is kept first and returned unchanged.
bool HeadlessGame::Tick() {
  const bool running = TheGame->Tick();
  input->NewFrame();
  return running;
}

// Dereferences the global directly, so it may be called only after Start has returned true.
Game& HeadlessGame::game() { return *TheGame; }
