#pragma once
// The shared Game over a fresh world for the player's ship, its pods, its
// hit box and its manager. Ships read their input from states queued into
// the replay buffer as if a demo were playing them back (no live input),
// and their sound effects are recorded instead of played.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/core/options.h"
#include "engine/core/pools.h"
#include "tests/support/saved_settings.h"
#include "tests/world/world_fixture.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/player/player_manager.h"
#include "world/player/player_ship.h"
#include "world/player/ship_option.h"

inline std::vector<int>* ShipSoundLog = nullptr;
inline void RecordShipSound(int id, int) {
  if (ShipSoundLog != nullptr) ShipSoundLog->push_back(id);
}

class PlayerWorld : public SharedGameWorld {
 protected:
  PlayerWorld() : SharedGameWorld(7, Vec2(160.0f, 120.0f)) {}

  void SetUp() override {
    Options.soundEffects = 0;  // what the effects play themselves
    SharedGameWorld::SetUp();
    if (HasFatalFailure()) return;
    Game& g = *TheGame;
    savedInput = g.input;
    g.input = nullptr;
    StartRunInPlay();
    ClearReplay();
    savedPlayer = ShipSoundPlayer;
    ShipSoundPlayer = RecordShipSound;
    ShipSoundLog = &sounds;
  }

  void TearDown() override {
    ShipSoundLog = nullptr;
    ShipSoundPlayer = savedPlayer;
    Game& g = *TheGame;
    g.input = savedInput;
    g.demoPlaying = 0;
    g.tutorialMode = 0;
    g.scriptedInput = 0;
    g.levelFinished = 0;
    SharedGameWorld::TearDown();
    ClearReplay();
  }

  static void ClearReplay() {
    ScopedPoolsEnabled heap(0);
    ReplayBuffer.Destroy();
    ReplayCursor = -1;
  }

  // The level's player manager after its first update: the first ship, its
  // pods and its hit box, merged.
  PlayerManager* StartPlayer() {
    manager = new PlayerManager();
    if (manager == nullptr) return nullptr;
    manager->Update();
    world().MergePending();
    return manager;
  }
  PlayerShip* Ship() { return manager != nullptr ? manager->ship.Get() : nullptr; }

  // The state the next live ship update reads.
  void Queue(u8 buttons, i8 stickX = 0, i8 stickY = 0) {
    ScopedPoolsEnabled heap(0);
    const ControlState s = {stickX, stickY, buttons, 0, 0};
    ASSERT_TRUE(ReplayBuffer.Add(s));
    if (ReplayCursor < 0) ReplayCursor = ReplayBuffer.count - 1;
  }

  // One world step; the input goes to a live ship when there is one (a
  // state queued with no ship to read it would wait for the next ship).
  void Tick(u8 buttons = 0, i8 stickX = 0, i8 stickY = 0) {
    if (HasLiveShip()) Queue(buttons, stickX, stickY);
    TheGame->StepWorld();
  }
  void Ticks(int n, u8 buttons = 0, i8 stickX = 0, i8 stickY = 0) {
    for (int i = 0; i < n; ++i) Tick(buttons, stickX, stickY);
  }

  bool HasLiveShip() {
    for (PlayerShip* s : Find<PlayerShip>())
      if (s->deathTicks == 0) return true;
    return false;
  }

  // Every object of type T that is not dead, merged or pending.
  template <typename T>
  std::vector<T*> Find() {
    std::vector<T*> out;
    for (GameObject* o : world().objects)
      if (T* t = dynamic_cast<T*>(o); t != nullptr && !o->dead) out.push_back(t);
    for (GameObject* o : world().pending)
      if (T* t = dynamic_cast<T*>(o); t != nullptr && !o->dead) out.push_back(t);
    return out;
  }
  // The same, made since `serial` was handed out next.
  template <typename T>
  std::vector<T*> FindSince(u32 serial) {
    std::vector<T*> out;
    for (T* t : Find<T>())
      if (t->serial >= serial) out.push_back(t);
    return out;
  }

  // A still enemy bullet at `at`, merged so the hit test sees it.
  Bullet* EnemyBulletAt(Vec2 at) {
    Bullet* b = new Bullet(BulletTypes[7], at, 0.0f);
    if (b != nullptr) b->velocity = Vec2(0, 0);
    world().MergePending();
    return b;
  }

  // Takes the pods of the given slots off the ship for good (the regrowth
  // count is held far back, as the tutorial does).
  void RemovePods(PlayerShip* ship, std::initializer_list<int> slots) {
    for (int i : slots) {
      if (ship->options[i] != nullptr) ship->options[i]->dead = true;
      ship->options[i] = nullptr;
    }
    ship->optionRegrowTimer = -1000000;
  }

  int CountSound(int id) const {
    int n = 0;
    for (int s : sounds)
      if (s == id) ++n;
    return n;
  }

  PlayerManager* manager = nullptr;
  std::vector<int> sounds;
  InputManager* savedInput = nullptr;
  void (*savedPlayer)(int, int) = nullptr;
  SavedSettings savedSettings;
};
