#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/enemies/base/enemy_fixture.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"

// The shared enemy world, the player at (160, 200), with a way to see the
// bullets one call made.
class GunWorld : public EnemyWorld {
 protected:
  // A fresh world for the next case of a table, in the given mode.
  void NextCase(bool hard) {
    EndWorld();
    StartWorld(true);
    TheGame->hardMode = hard ? 1 : 0;
  }

  // The bullets `fire` made, in creation order.
  std::vector<Bullet*> BulletsMadeBy(const std::function<void()>& fire) {
    const i32 before = world().pending.count;
    fire();
    std::vector<Bullet*> out;
    for (i32 i = before; i < world().pending.count; ++i) {
      Bullet* b = dynamic_cast<Bullet*>(world().pending[i]);
      EXPECT_NE(b, nullptr);
      if (b != nullptr) out.push_back(b);
    }
    return out;
  }
};

// Speed of a bullet, from its velocity.
inline f32 SpeedOf(const Bullet* b) { return b->velocity.Length(); }
