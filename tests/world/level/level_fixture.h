#pragma once
// The shared Game over a fresh world for the level-flow objects, with a
// live input manager on the default bindings, sound effects off and a
// scratch folder for the high-score file.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

#include "engine/core/options.h"
#include "engine/core/pools.h"
#include "engine/input/input_manager.h"
#include "tests/support/saved_settings.h"
#include "tests/support/scratch_dir.h"
#include "tests/world/world_fixture.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/effects/screen_fade.h"

inline constexpr InputCode kRightKey = 275;
inline constexpr InputCode kLeftKey = 276;
inline constexpr InputCode kFireKey = 'z';
inline constexpr InputCode kSpecialKey = 'x';

class LevelWorld : public SharedGameWorld {
 protected:
  LevelWorld() : SharedGameWorld(7, Vec2(160.0f, 200.0f)), scratch("level") {}

  void SetUp() override {
    std::memcpy(savedBindings, BindingTable, sizeof savedBindings);
    Options.soundEffects = 0;
    {
      // The input manager outlives the pools of the test.
      ScopedPoolsEnabled heap(0);
      input = new InputManager();
      input->ResetBindings();
    }
    SharedGameWorld::SetUp();
    if (HasFatalFailure()) return;
    Game& g = *TheGame;
    savedInput = g.input;
    g.input = input;
    StartRunInPlay();
    {
      ScopedPoolsEnabled heap(0);
      g.highScores.Reset();
    }
    ReplayCursor = -1;
  }

  void TearDown() override {
    TheGame->input = savedInput;
    TheGame->frozen = 0;
    TheGame->demoPlaying = 0;
    TheGame->scriptedInput = 0;
    TheGame->pauseAllowed = 0;
    {
      ScopedPoolsEnabled heap(0);
      TheGame->highScores.Reset();
    }
    SharedGameWorld::TearDown();
    {
      ScopedPoolsEnabled heap(0);
      delete input;
    }
    ReplayCursor = -1;
    std::memcpy(BindingTable, savedBindings, sizeof savedBindings);
  }

  // Exactly these keys held from now on.
  void HoldOnly(std::initializer_list<InputCode> codes) {
    ScopedPoolsEnabled heap(0);
    const std::set<InputCode> now(codes);
    for (InputCode c : held)
      if (now.count(c) == 0) input->Release(c);
    for (InputCode c : now)
      if (held.count(c) == 0) input->Press(c, 0, 0);
    held = now;
    input->NewFrame();
  }

  // Every object of type T, merged or pending.
  template <typename T>
  std::vector<T*> Find() {
    std::vector<T*> out;
    for (GameObject* o : world().objects)
      if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    for (GameObject* o : world().pending)
      if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }

  // The commands of the fade-outs waiting to run.
  std::vector<i32> FadeCommands() {
    std::vector<i32> out;
    for (ScreenFade* f : Find<ScreenFade>())
      if (!f->reverse) out.push_back(f->command);
    return out;
  }

  // Gives every hoarded pool block back.
  void ReleasePoolClass() { hoard.Release(); }

  ScratchWorkDir scratch;
  SavedSettings savedSettings;
  u32 savedBindings[kNumActions][kBindingSlots] = {};
  InputManager* input = nullptr;
  InputManager* savedInput = nullptr;
  std::set<InputCode> held;
};
