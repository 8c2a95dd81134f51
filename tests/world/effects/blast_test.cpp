#include "world/effects/blast.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/world/effects/effects_fixture.h"
#include "world/core/collision.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

using BlastWorld = EffectsWorld;

TEST_F(BlastWorld, BlastIsItsOwnGrowingCircle) {
  Blast* blast = new Blast(Vec2(100, 100), 200, 90);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->order, DrawOrderBlast);
  EXPECT_EQ(blast->group, GroupBlasts);
  EXPECT_EQ(blast->GameObject::shape, &blast->shape);
  const f32 radii[] = {31, 34, 39, 46, 55};
  for (f32 r : radii) {
    blast->Update();
    EXPECT_EQ(blast->shape.boundRadius, r);
    EXPECT_TRUE(blast->shape.circleOnly);
  }
}

TEST_F(BlastWorld, ThreeHitsOnDistinctTicksThenTheEnd) {
  struct Case {
    i32 maxRadius;
    f32 enemyDistance;  // from the centre; the enemy's radius is 12
    bool enemyPending;  // not yet merged: the blast finds it anyway
    std::vector<int> hitTicks;
    int endTick;
  };
  const Case cases[] = {
      {100, 0, false, {5, 7, 9}, 9},
      {200, 0, false, {5, 9, 14}, 14},
      {300, 0, true, {5, 11, 17}, 17},
      // Reached only at tick 11 (radius 151): nothing from tick 5.
      {300, 150, true, {11, 17}, 17},
      // Ticks 5, 6 and 5 again: one hit on tick 5, and the blast is over.
      {55, 0, false, {5}, 5},
      // As large as its start: the last hit tick is the first.
      {30, 0, false, {1}, 1},
      // Smaller than its start: over at once, with no hit.
      {20, 0, false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxRadius);
    EndWorld();
    StartWorld(true);
    int tick = 0;
    Target* enemy = new Target(Vec2(160 + c.enemyDistance, 120));
    ASSERT_NE(enemy, nullptr);
    enemy->tick = &tick;
    if (!c.enemyPending) world().MergePending();
    Blast* blast = new Blast(Vec2(160, 120), c.maxRadius, 90);
    ASSERT_NE(blast, nullptr);
    while (!blast->dead && tick < 100) {
      ++tick;
      blast->Update();
    }
    EXPECT_EQ(tick, c.endTick);
    std::vector<int> ticks;
    for (const Target::Hit& h : enemy->hits) {
      ticks.push_back(h.tick);
      EXPECT_EQ(h.amount, 30);
      EXPECT_EQ(h.kind, DamageBlast);
    }
    EXPECT_EQ(ticks, c.hitTicks);
  }
}

TEST_F(BlastWorld, RespawnWaveSweepsBulletsFiredDuringItAndHurtsNobody) {
  Target* enemy = new Target(Vec2(160, 200));
  Bullet* far = new Bullet(BulletTypes[7], Vec2(10, 10), 0.0f);
  far->velocity = Vec2();
  // Fires a still bullet next to the centre every tick, before the blast's turn.
  std::vector<Bullet*> fired;
  Probe* gun = new Probe(DrawOrderEnemy);
  gun->onUpdate = [&fired](Probe&) {
    Bullet* b = new Bullet(BulletTypes[7], Vec2(160, 190), 0.0f);
    if (b != nullptr) b->velocity = Vec2();
    fired.push_back(b);
  };
  world().MergePending();
  Blast* blast = new Blast(Vec2(160, 200), 999, 0);
  world().MergePending();

  int step = 0;
  while (step < 40) {
    world().Update();
    ++step;
    ASSERT_NE(fired.back(), nullptr);
    ASSERT_TRUE(fired.back()->dead) << "fired in step " << step;
    // (10, 10) lies 242 away: within reach (radius + 6) from tick 15 on.
    ASSERT_EQ(far->dead, step >= 15) << step;
    if (blast->dead) break;
  }
  EXPECT_EQ(step, 16) << "the screen is covered on tick 16";
  EXPECT_TRUE(enemy->hits.empty());
}

TEST_F(BlastWorld, WaveWithoutDamageEndsWhenItCoversTheScreenOrItsRadius) {
  struct Case {
    Vec2 at;
    i32 maxRadius;
    int endTick;
  };
  const Case cases[] = {
      {Vec2(160, 200), 999, 16},                               // farthest corner 256.1: 255 on tick 15, 286 on 16
      {Vec2(160, 120), 999, 14},                               // 200: 199 on 13, 226 on 14
      {Vec2(160, 200), 100, 9},   {Vec2(-500, 120), 999, 29},  // farthest corner 828.7: 814 on 28, 871 on 29
      {Vec2(-500, 120), 500, 22},                              // never covers it: runs to its radius
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endTick);
    Blast* blast = new Blast(c.at, c.maxRadius, 0);
    ASSERT_NE(blast, nullptr);
    int tick = 0;
    while (!blast->dead && tick < 100) {
      ++tick;
      blast->Update();
    }
    EXPECT_EQ(tick, c.endTick);
  }
}

TEST_F(BlastWorld, DrawScaleGrowsWithTheFractionUpToTheRadius) {
  struct Case {
    i32 ticks;
    float t;
    f32 scale;
  };
  const Case cases[] = {
      {0, 0.0f, 2.5f}, {3, 0.5f, f32(42.25 / 12.0)}, {9, 0.0f, f32(100.0 / 12.0)},  // 111 capped at 100
  };
  Blast* blast = new Blast(Vec2(0, 0), 100, 0);
  for (const Case& c : cases) {
    blast->ticks = c.ticks;
    EXPECT_FLOAT_EQ(blast->DrawScale(c.t), c.scale) << c.ticks;
  }
}

}  // namespace
