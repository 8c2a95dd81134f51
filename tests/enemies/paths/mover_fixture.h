#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "enemies/base/path_enemy.h"
#include "enemies/paths/mover.h"
#include "tests/enemies/base/enemy_fixture.h"

// A gunless PathEnemy that notes every request to fire with its age.
struct FireLogEnemy : PathEnemy {
  struct Shot {
    i32 age;
    i32 t;
  };
  explicit FireLogEnemy(Mover* mover) : PathEnemy(mover, nullptr) {}
  void Fire(i32 t) override { shots.push_back({age, t}); }
  std::vector<Shot> shots;
};

// The shared enemy world; enemies are updated by hand, one tick a call, so
// a test sees every position the mover produces.
class MoverWorld : public EnemyWorld {
 protected:
  FireLogEnemy* Make(Mover* mover) {
    EXPECT_NE(mover, nullptr);
    FireLogEnemy* e = new FireLogEnemy(mover);
    EXPECT_NE(e, nullptr);
    return e;
  }
  // Updates until the enemy's age is `age` or it is dead.
  static void RunToAge(PathEnemy* e, i32 age) {
    while (e->age < age && !e->dead) e->Update();
  }
};

// |a - b| per component.
#define EXPECT_VEC_NEAR(a, b, tol)         \
  do {                                     \
    EXPECT_NEAR((a).x, (b).x, (tol)) << #a; \
    EXPECT_NEAR((a).y, (b).y, (tol)) << #a; \
  } while (0)
