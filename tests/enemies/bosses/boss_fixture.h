#pragma once
// The headless level world the boss tests share: a boss built straight or
// through the boss table, the objects the world holds, and the headings
// the checks compare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/stages/boss_table.h"
#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "tests/enemies/bosses/boss_shots.h"
#include "tests/world/level/level_fixture.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"

// atan2 (dx, -dy), the differences in double: the heading from `from`
// toward `to`.
inline f32 AimAt(const Vec2& from, const Vec2& to) {
  return f32(std::atan2(double(to.x) - double(from.x), -(double(to.y) - double(from.y))));
}

// |a - b| the short way round.
inline double AngleGap(double a, double b) { return std::fabs(double(NormalizeAngle(f32(a - b)))); }

class BossWorld : public LevelWorld {
 protected:
  // Built straight, as a stage builds it, and merged; the steps counted
  // in `ticks` start again.
  template <typename B>
  B* SpawnBoss() {
    B* boss = new B();
    EXPECT_NE(boss, nullptr);
    world().MergePending();
    ticks = 0;
    return boss;
  }

  // Through the boss table, as a director builds it, and merged.
  template <typename B>
  B* BuildBoss(BossKind kind) {
    EXPECT_TRUE(CreateBoss(kind));
    const std::vector<B*> built = Find<B>();
    EXPECT_EQ(built.size(), 1u);
    world().MergePending();
    return built.empty() ? nullptr : built[0];
  }

  // With no room for a B the table builds nothing and says so.
  template <typename B>
  void ExpectNoRoomForBoss(BossKind kind) {
    FillPoolClass(sizeof(B), 0);
    EXPECT_FALSE(CreateBoss(kind));
    EXPECT_TRUE(Pending<B>().empty());
    ReleasePoolClass();
    PoolRefusals = 0;
  }

  // Live merged objects of class T, oldest first.
  template <typename T>
  std::vector<T*> Merged() {
    std::vector<T*> out;
    for (GameObject* o : world().objects)
      if (T* t = dynamic_cast<T*>(o); t != nullptr && !o->dead) out.push_back(t);
    std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->serial < b->serial; });
    return out;
  }

  // An empty world between the cases of a table.
  void NextCase() {
    world().KillAll();
    TheGame->StepWorld();
  }

  int ticks = 0;  // steps since the boss was spawned, for the tests that count them
};
