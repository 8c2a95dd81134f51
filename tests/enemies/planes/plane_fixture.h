#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enemies/base/path_enemy.h"
#include "enemies/paths/mover.h"
#include "tests/enemies/base/enemy_fixture.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"

// Holds its enemy still at one point: the planes' own rules without any
// path in the way.
struct StandMover : Mover {
  explicit StandMover(Vec2 point) : at(point) {}
  void Move(PathEnemy* enemy) override {
    enemy->SetPosition(at);
    if (enemy->age == 0) enemy->previousPosition = at;
  }
  Vec2 at;
};

// The shared enemy world, with helpers to step it and to see what it made.
class PlaneWorld : public EnemyWorld {
 protected:
  // A fresh world over fresh pools, score 0, for the next case of a table.
  void NextCase() {
    EndWorld();
    StartWorld(true);
    TheGame->score = 0;
  }

  void Step() { world().Step(&TheGame->currentObject); }

  // Merged objects of class T made since serial `since`, oldest first.
  template <typename T>
  std::vector<T*> MadeSince(u32 since) {
    std::vector<T*> out;
    for (GameObject* o : world().objects) {
      if (o->serial < since || o->dead) continue;
      if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
    }
    return out;
  }

  // Runs `fire` as the update of `self` would, then the bullets it made.
  std::vector<Bullet*> BulletsFiredBy(GameObject* self, const std::function<void()>& fire) {
    const i32 before = world().pending.count;
    TheGame->currentObject = self;
    fire();
    TheGame->currentObject = nullptr;
    std::vector<Bullet*> out;
    for (i32 i = before; i < world().pending.count; ++i) {
      if (Bullet* b = dynamic_cast<Bullet*>(world().pending[i])) out.push_back(b);
    }
    return out;
  }
};
