#pragma once
// What the replay test and the replay benchmark share: a level that keeps
// the ship busy for as long as it runs, a scripted player, and a hash of
// the whole world state after a tick.
#include <cmath>
#include <cstring>

#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/input/input_manager.h"
#include "game/headless_world.h"
#include "tests/support/world_snapshot.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/screens.h"
#include "world/effects/bullet.h"
#include "world/effects/debris.h"
#include "world/effects/gem.h"
#include "world/level/stage.h"

namespace replay_run {

// A plane that drifts down, fires aimed bursts and, shot down, leaves gems
// and debris: enough randomness and collision traffic for a replay to go
// astray on any drift.
class RangeTarget : public GameObject {
 public:
  explicit RangeTarget(const Vec2& at) : GameObject(at, 0.0f) {
    order = DrawOrderEnemy;
    group = GroupEnemies;
    SetShape(PlaneBoxShape);
  }
  void Update() override {
    GameObject::Update();
    ++age;
    SetPosition(position + Vec2(f32(std::sin(age * 0.05) * 1.5), 0.6f));
    if (age % 45 == 20) FireAimedBurst(position);
    if (position.y > 270) dead = true;
  }
  void TakeDamage(int amount, int) override {
    if (dead || hitPoints <= 0) return;
    hitPoints -= amount;
    if (hitPoints > 0) return;
    TheGame->AddScore(40);
    const int gems = int(Random() % 3) + 1;
    for (int i = 0; i < gems; ++i) new Gem(position, GemDropped, 1);
    SpawnDebrisRing(position, 1);
    dead = true;
  }
  i32 age = 0;
  i32 hitPoints = 24;
};

// A stage that never ends: a new target every 30 frames across the top.
class ShootingRange : public Stage {
 public:
  void Update() override {
    ++frameCounter;
    if (frameCounter % 30 == 1) new RangeTarget(Vec2(f32(24 + (frameCounter * 37) % 272), -16.0f));
  }
};

inline void BuildShootingRange(i32) { new ShootingRange(); }

// The player of the recording: every stick direction in turn, fire held
// two thirds of the time, a quick bomb tap and a long aimed throw every
// 400 ticks.
inline void HoldScriptedKeys(InputManager& input, i32 tick) {
  static const i8 kSticks[9][2] = {{0, 0},  {1, 0}, {1, 1},   {0, 1}, {-1, 1},
                                   {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  const i8* stick = kSticks[(tick / 37) % 9];
  const int phase = tick % 400;
  const bool held[kNumActions] = {
      stick[0] < 0, stick[0] > 0, stick[1] < 0, stick[1] > 0,
      (tick / 90) % 3 != 2,  // Fire
      false,                 // AutoFire
      (phase >= 100 && phase < 105) || (phase >= 250 && phase < 276),  // Special
      false, false};
  HoldActions(input, held);
}

// The whole world state after a tick, hashed.
inline u64 WorldStateHash() { return replay_check::Hash(replay_check::CaptureWorld()); }

}  // namespace replay_run
