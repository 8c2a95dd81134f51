#pragma once
// A game scene over fresh pools, a fresh object manager and generator, with
// the default bindings and the music off, windowed at 640 x 480, in a scratch
// folder with data/ for the files the scene reads and writes.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/options.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/input/input_manager.h"
#include "engine/window/video.h"
#include "game/screen_builders.h"
#include "tests/support/saved_settings.h"
#include "tests/support/scratch_dir.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"

class GameSceneFixture : public ::testing::Test {
 public:  // case tables reach the fixture from lambdas
  // `folderName` names the scratch folder, to tell leftovers apart.
  explicit GameSceneFixture(const char* folderName) : scratch(folderName) {}

  void SetUp() override {
    std::memcpy(savedBindings, BindingTable, sizeof savedBindings);
    savedRandom = GlobalRandom;
    Options = DefaultOptions;
    Options.music = 0;
    ScreenWidth = 640;
    ScreenHeight = 480;
    IsFullscreen = 0;

    GlobalRandom = new Sfmt();
    GlobalRandom->Seed(0);
    ThePoolAllocator.Init();
    PoolsEnabled = 1;
    TheObjectManager = new ObjectManager();
    ASSERT_NE(TheObjectManager, nullptr);
    input = new InputManager();
    input->ResetBindings();
    TheGame = new Game();
    ASSERT_NE(TheGame, nullptr);
    TheGame->input = input;
    // The screens the game builds, as game creation installs them.
    InstallScreenBuilders();

    PrevPauseWord = 0;
    AttractCounter = 0;
    StartedLevel = 0;
    ReplayCursor = -1;
    DemoFileIndex = 0;
  }

  // The Game goes first: its destructor writes the options file into the
  // scratch folder, which is left only after the fixture is gone.
  void TearDown() override {
    delete TheGame;
    TheGame = nullptr;
    for (GameObject* o : PauseObjects) delete o;
    PauseObjects.Destroy();
    delete TheObjectManager;
    TheObjectManager = nullptr;
    ReplayBuffer.Destroy();
    ReplayCursor = -1;
    DemoFileIndex = 0;
    PrevPauseWord = 0;
    AttractCounter = 0;
    delete input;
    PoolsEnabled = 0;
    ThePoolAllocator.Init();
    delete GlobalRandom;
    GlobalRandom = savedRandom;
    std::memcpy(BindingTable, savedBindings, sizeof savedBindings);
    ScreenBuilders = ScreenBuilderHooks();
  }

  Game& game() { return *TheGame; }

  ScratchWorkDir scratch;
  SavedSettings savedSettings;
  u32 savedBindings[kNumActions][kBindingSlots] = {};
  Sfmt* savedRandom = nullptr;
  InputManager* input = nullptr;
};
