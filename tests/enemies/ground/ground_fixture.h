#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "enemies/base/enemy.h"
#include "engine/core/weak_ref.h"
#include "tests/enemies/planes/plane_fixture.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

// The shared enemy world with a log of what one enemy fires, tick by tick.
// Ticks are world steps from the first one after the enemy was merged.
class GroundWorld : public PlaneWorld {
 protected:
  // What a bullet was when it was fired; it flies on and may be gone by
  // the time the test looks.
  struct Shot {
    const BulletType* type;
    Vec2 position;
    f32 heading;
    f32 speed;
    GameObject* owner;
  };
  struct Volley {
    int tick;
    i32 age;  // the enemy's age inside that tick's Think
    f32 y;    // after the tick
    std::vector<Shot> shots;
  };

  static Shot ShotOf(const Bullet* b) {
    return {b->type, b->position, b->angle.value, b->velocity.Length(), b->owner.Get()};
  }

  // Merges `enemy`, then steps until it is dead or `ticks` have passed.
  // Sets entryTick (the first tick after which it had a shape, 0 if never)
  // and lastTick (the tick it was marked dead on, 0 if it lived on).
  std::vector<Volley> Run(Enemy* enemy, int ticks) {
    std::vector<Volley> volleys;
    entryTick = 0;
    lastTick = 0;
    if (enemy == nullptr) return volleys;
    WeakRef<GameObject> ref(enemy);
    world().MergePending();
    for (int tick = 1; tick <= ticks; ++tick) {
      const u32 since = world().nextSerial;
      Step();
      if (ref.Get() == nullptr) break;
      std::vector<Shot> made;
      for (Bullet* b : MadeSince<Bullet>(since)) made.push_back(ShotOf(b));
      if (!made.empty()) volleys.push_back({tick, enemy->age - 1, enemy->position.y, made});
      if (entryTick == 0 && enemy->shape != nullptr) entryTick = tick;
      if (enemy->dead) {
        lastTick = tick;
        break;
      }
    }
    return volleys;
  }

  // The bullets one update of `enemy` fires, pending as they were made.
  std::vector<Shot> OneUpdate(Enemy* enemy) {
    std::vector<Shot> out;
    for (Bullet* b : BulletsFiredBy(enemy, [enemy] { enemy->Update(); })) out.push_back(ShotOf(b));
    return out;
  }

  int entryTick = 0;
  int lastTick = 0;
};
