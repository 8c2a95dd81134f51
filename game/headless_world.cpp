/*
 * Creates the world's global objects without a window, and turns a wanted set of held actions into
 * key presses and releases on the input they share.
 */
#include "game/headless_world.h"

#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "game/screen_builders.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"

InputManager* StartHeadlessWorld() {
  // The pools come on before the first new below; a repeated call leaves pools already running as
  // they are.
  if (!PoolsEnabled) {
    ThePoolAllocator.Init();
    PoolsEnabled = 1;
  }
  GlobalRandom = new Sfmt();
  if (GlobalRandom == nullptr) return nullptr;
  GlobalRandom->Seed(0);
  TheObjectManager = new ObjectManager();
  InputManager* input = new InputManager();
  if (TheObjectManager == nullptr || input == nullptr) return nullptr;
  input->ResetBindings();
  TheGame = new Game();
  if (TheGame == nullptr) return nullptr;
  TheGame->input = input;
  InstallScreenBuilders();
  return input;
}

void HoldActions(InputManager& input, const bool (&held)[kNumActions]) {
  for (int a = 0; a < kNumActions; ++a) {
    const InputCode code = BindingTable[a][0];
    // Code 0 means no first key, so the action is skipped.
    if (code == 0) continue;
    if (held[a] && !input.IsHeld(code)) input.Press(code, 0, 0);
    if (!held[a] && input.IsHeld(code)) input.Release(code);
  }
}
