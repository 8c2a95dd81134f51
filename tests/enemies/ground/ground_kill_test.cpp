#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enemies/ground/ground_turret.h"
#include "enemies/ground/tank.h"
#include "enemies/ground/wreck_piece.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/enemies/ground/ground_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/blast.h"
#include "world/effects/gem.h"
#include "world/effects/player_bullet.h"

namespace {

using GroundKillWorld = GroundWorld;

struct Target {
  const char* name;
  std::function<Enemy*(Vec2)> make;
  i64 score;  // 20 x gem value, at multiplier 1
  int wreckFrame;
};

const Target kTargets[] = {
    {"small turret", [](Vec2 at) { return new GroundTurret(at, GroundTurretSmall); }, 60, 8},
    {"jittered turret", [](Vec2 at) { return new GroundTurret(at, GroundTurretJittered); }, 60, 9},
    {"big turret", [](Vec2 at) { return new GroundTurret(at, GroundTurretBig); }, 400, 10},
    {"tank", [](Vec2 at) { return new Tank(at); }, 100, 11},
};

// A kill scores 20 x gem value x multiplier and leaves a wreck decal where
// the enemy was, made before the gems, scrolling with the ground.
TEST_F(GroundKillWorld, KillScoresAndLeavesAWreck) {
  for (i32 multiplier : {1, 3}) {
    for (const Target& t : kTargets) {
      SCOPED_TRACE(testing::Message() << t.name << " x" << multiplier);
      NextCase();
      ScopedSpriteSet sprites(GroundTurretSprites, 16);
      TheGame->multiplier = multiplier;
      Enemy* enemy = t.make(Vec2(120.0f, 80.0f));
      ASSERT_NE(enemy, nullptr);
      world().MergePending();
      const u32 since = world().nextSerial;
      enemy->TakeDamage(999, DamageHit);
      EXPECT_TRUE(enemy->dead);
      EXPECT_EQ(TheGame->score, t.score * multiplier);
      const std::vector<WreckPiece*> wrecks = Pending<WreckPiece>();
      ASSERT_EQ(wrecks.size(), 1u);
      const WreckPiece* wreck = wrecks[0];
      EXPECT_EQ(wreck->serial, since) << "the wreck comes first";
      EXPECT_EQ(sprites.IndexOf(wreck->frame), t.wreckFrame);
      EXPECT_EQ(wreck->speed, 0.5f);
      EXPECT_EQ(wreck->position.x, 120.0f);
      EXPECT_EQ(wreck->position.y, 80.0f);
      EXPECT_EQ(wreck->order, DrawOrderWreckDecal);
      EXPECT_EQ(wreck->group, GroupNone);
      EXPECT_EQ(wreck->shape, nullptr);
      EXPECT_FALSE(Pending<Gem>().empty());
    }
  }
}

// Above its entry line an enemy has no shape: no query finds it, merged or
// pending, so neither a shot nor a smart bomb can touch it.
TEST_F(GroundKillWorld, NothingHitsItAboveItsEntryLine) {
  for (const Target& t : kTargets) {
    for (bool merged : {false, true}) {
      SCOPED_TRACE(testing::Message() << t.name << (merged ? " merged" : " pending"));
      NextCase();
      const Vec2 at(120.0f, -40.0f);
      Enemy* enemy = t.make(at);
      ASSERT_NE(enemy, nullptr);
      const i32 hitPoints = enemy->hitPoints;
      if (merged) world().MergePending();
      const Angle none;
      EXPECT_EQ(world().QueryShape(Circle32Shape, &at, &none, GroupEnemies, true, -1).count, 0);
      Blast* bomb = new Blast(at, 200, 90);
      ASSERT_NE(bomb, nullptr);
      for (int i = 0; i < 20 && !bomb->dead; ++i) bomb->Update();
      if (merged) {
        PlayerBullet* shot = new PlayerBullet(at, 0.0f, false);
        ASSERT_NE(shot, nullptr);
        EXPECT_FALSE(shot->CheckHit());
      }
      EXPECT_EQ(enemy->hitPoints, hitPoints);
      EXPECT_EQ(enemy->hitFlash, 0);
      EXPECT_FALSE(enemy->dead);
    }
  }
}

// The same enemies once on screen: found, shot and bombed.
TEST_F(GroundKillWorld, OnScreenItIsHitLikeAnyEnemy) {
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    NextCase();
    const Vec2 at(120.0f, 60.0f);
    Enemy* enemy = t.make(at);
    ASSERT_NE(enemy, nullptr);
    world().MergePending();
    Step();  // the tank gets its shape on its first tick
    ASSERT_NE(enemy->shape, nullptr);
    const i32 hitPoints = enemy->hitPoints;
    PlayerBullet* shot = new PlayerBullet(enemy->position, 0.0f, false);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->CheckHit());
    EXPECT_EQ(enemy->hitPoints, hitPoints - 1);
    Blast* bomb = new Blast(enemy->position, 200, 3);  // 1 on each of its three hit ticks
    ASSERT_NE(bomb, nullptr);
    for (int i = 0; i < 20 && !bomb->dead; ++i) bomb->Update();
    EXPECT_EQ(enemy->hitPoints, hitPoints - 1 - 3);
  }
}

}  // namespace
