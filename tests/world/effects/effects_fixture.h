#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/world_fixture.h"
#include "world/core/collision.h"
#include "world/core/game_object.h"
#include "world/effects/hit_spark.h"

// An enemy that records every hit it takes, with the tick it came on.
struct Target : GameObject {
  struct Hit {
    int amount;
    int kind;
    int tick;
  };
  explicit Target(Vec2 at, const CollisionShape* hitShape = Circle12Shape) : GameObject(at, 0.0f) {
    order = DrawOrderEnemy;
    group = GroupEnemies;
    SetShape(hitShape);
  }
  void TakeDamage(int amount, int kind) override { hits.push_back({amount, kind, *tick}); }

  std::vector<Hit> hits;
  const int* tick = &noTick;
  static inline const int noTick = 0;
};

// Hit sounds through a clock and a player the test holds; the throttle
// starts from its start-up state and is put back afterwards.
class HitSoundSeam {
 public:
  struct Played {
    int id;
    int volume;
  };
  HitSoundSeam() : savedClock_(HitSoundClock), savedPlayer_(HitSoundPlayer) {
    current_ = this;
    HitSoundClock = [] { return current_->now; };
    HitSoundPlayer = [](int id, int volume) { current_->played.push_back({id, volume}); };
    HitSoundLastTime = 0;
    HitSoundSkipped = 0;
  }
  ~HitSoundSeam() {
    HitSoundClock = savedClock_;
    HitSoundPlayer = savedPlayer_;
    HitSoundLastTime = 0;
    HitSoundSkipped = 0;
    current_ = nullptr;
  }
  HitSoundSeam(const HitSoundSeam&) = delete;
  HitSoundSeam& operator=(const HitSoundSeam&) = delete;

  u32 now = 1000;
  std::vector<Played> played;

 private:
  static inline HitSoundSeam* current_ = nullptr;
  u32 (*savedClock_)();
  void (*savedPlayer_)(int, int);
};

// The shared game world with the player low in the middle and the hit
// sound under the test's control.
class EffectsWorld : public SharedGameWorld {
 protected:
  EffectsWorld() : SharedGameWorld(4321, Vec2(160.0f, 200.0f)) {}

  HitSoundSeam sound;
};
