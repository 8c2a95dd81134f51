#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/world_fixture.h"
#include "world/core/game.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

// The shared game world in play on level 1, the player low in the middle.
class EnemyWorld : public SharedGameWorld {
 protected:
  EnemyWorld() : SharedGameWorld(2468, Vec2(160.0f, 200.0f)) {}

  void SetUp() override {
    SharedGameWorld::SetUp();
    StartRunInPlay();
  }

  // An enemy bullet at `at` owned by `owner` (null for none).
  Bullet* BulletOf(GameObject* owner, Vec2 at) {
    Bullet* b = new Bullet(BulletTypes[5], at, 0.0f);
    EXPECT_NE(b, nullptr);
    if (b != nullptr) b->owner = owner;
    return b;
  }
};
