#pragma once
// The world as start-up leaves it, with no window: pools on, a seeded
// generator, one object manager, the default keys, one Game and the screens
// it builds. Null when the pools refuse a part of it.
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/input/input_manager.h"
#include "game/screen_builders.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"

inline InputManager* StartHeadlessWorld() {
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
