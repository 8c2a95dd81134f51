#pragma once
// A real game scene whose levels are built by the stage builder, headless,
// with the helpers the stage tests share.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/stages/stage_builder.h"
#include "engine/core/options.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/replay_run.h"
#include "world/core/game.h"
#include "world/core/game_object.h"
#include "world/core/object_manager.h"
#include "world/core/screens.h"

class StageWorld : public GameSceneFixture {
 public:
  explicit StageWorld(const char* folderName) : GameSceneFixture(folderName) {}

  void SetUp() override {
    GameSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    Options.soundEffects = 0;
    ScreenBuilders.buildLevel = BuildStageOf;
  }

  static void BuildStageOf(i32 level) { BuildStage(level); }

  void Tick() {
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
  }
  void Ticks(int n) {
    for (int i = 0; i < n && !HasFatalFailure(); ++i) Tick();
  }

  // Starts the level with `start` twice and plays `ticks` each time with
  // no input: both runs must pass through the same world states.
  template <typename Start>
  void ExpectSameRunTwice(Start start, int ticks) {
    std::vector<u64> first;
    ASSERT_NE(start(), nullptr);
    for (int t = 0; t < ticks && !HasFatalFailure(); ++t) {
      Tick();
      first.push_back(replay_run::WorldStateHash());
    }
    ASSERT_NE(start(), nullptr);
    for (int t = 0; t < ticks && !HasFatalFailure(); ++t) {
      Tick();
      ASSERT_EQ(replay_run::WorldStateHash(), first[size_t(t)]) << "the runs part at tick " << t;
    }
  }

  // Live merged objects of class T, oldest (lowest serial) first: the
  // world's own list goes by draw order.
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (GameObject* o : TheObjectManager->objects) {
      T* t = dynamic_cast<T*>(o);
      if (t != nullptr && !o->dead) found.push_back(t);
    }
    std::sort(found.begin(), found.end(), [](const T* a, const T* b) { return a->serial < b->serial; });
    return found;
  }
  template <typename T>
  T* Find() const {
    const std::vector<T*> found = All<T>();
    return found.empty() ? nullptr : found.front();
  }
  template <typename T>
  int Count() const {
    return int(All<T>().size());
  }

  u32 NewestSerial() const {
    u32 newest = 0;
    for (GameObject* o : TheObjectManager->objects) {
      if (o->serial > newest) newest = o->serial;
    }
    return newest;
  }
};
