/*
 * Steps a game world around a boss whose three arms circle it on an ellipse, and checks what
 * passes between them. The boss holds its arms in fixed slots through weak references and each arm
 * refers back to the boss, so a destroyed arm costs the boss hit points, its slot is filled again,
 * and the boss's end takes the arms along. Within a step the boss updates before its arms, so some
 * effects show one step later. New arms ignore damage for 20 ticks, which is why the tests step
 * the world before shooting one down.
 */
#include "enemies/bosses/arm_boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/bosses/boss_arm.h"
#include "enemies/stages/boss_table.h"
#include "enemies/stages/stage_director.h"
#include "engine/core/angle.h"
#include "tests/enemies/bosses/boss_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"
#include "world/level/level_complete.h"

namespace {

using Arm = BossArm;

constexpr i32 kArmBossId = 22;

class ArmBossWorld : public BossWorld {
 protected:
  // A case that finished the level would otherwise leave the flag set for the next one.
  void NextCase() {
    BossWorld::NextCase();
    TheGame->levelFinished = 0;
  }

  // Through the boss table, as a director builds it.
  ArmBoss* Build() { return BuildBoss<ArmBoss>(BossFor(kArmBossId)); }

  // Explosions made since the serial `first` was handed out.
  int ExplosionsSince(u32 first) {
    int n = 0;
    // Serials are handed out in rising order, so reading nextSerial before an action and counting
    // from there leaves out explosions that were already in the world.
    for (Explosion* e : Find<Explosion>()) n += e->serial >= first ? 1 : 0;
    return n;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) TheGame->StepWorld();
  }

  // The signed difference of two angles, normalised so that whole turns drop out: 0.01 against 2
  // pi - 0.01 gives about 0.02, not -6.26. Orbit angles and headings may wrap, so comparing them
  // directly could fail on equal directions.
  static double OrbitGap(f32 a, f32 b) { return double(NormalizeAngle(f32(double(a) - double(b)))); }

  Bullet* BulletOwnedBy(GameObject* owner) {
    Bullet* b = new Bullet(BulletTypes[5], Vec2(100.0f, 100.0f), 0.0f);
    EXPECT_NE(b, nullptr);
    if (b != nullptr) b->owner = owner;
    return b;
  }
};

TEST_F(ArmBossWorld, IsBuiltWithThreeArmsAThirdOfATurnApartThatAppearOnTheEllipse) {
  ArmBoss* boss = Build();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->position.x, 160.0f);
  EXPECT_EQ(boss->position.y, 40.0f);
  EXPECT_EQ(boss->hitPoints, 600);
  EXPECT_EQ(boss->shape, Circle24Shape);
  ASSERT_EQ(boss->arms.count, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Arm* arm = boss->arms[i].Get();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->boss.Get(), boss);
    EXPECT_NEAR(OrbitGap(arm->orbit.value, f32(i * 2.0 * double(kPi) / 3.0)), 0.0, 1e-6);
    EXPECT_EQ(arm->guardTicks, 20);
    EXPECT_EQ(arm->extension, 0.0f);
    EXPECT_EQ(arm->age, 0);
    EXPECT_EQ(arm->hitPoints, 150);
    EXPECT_EQ(arm->gemValue, 0);
    EXPECT_EQ(arm->group, GroupEnemies);
    EXPECT_EQ(arm->order, DrawOrderEnemy);
    EXPECT_EQ(arm->position.x, 160.0f);
  }

  // Straight onto the ellipse, with no streak from the centre.
  TheGame->StepWorld();
  // One step gives an extension of 0.01, so the radii of 100 and 32 count for 1 and 0.32 pixels.
  // An arm at angle 0 would stand at (160, 40.32).
  for (int i = 0; i < 3; ++i) {
    const Arm* arm = boss->arms[i].Get();
    const double a = arm->orbit.value;
    EXPECT_NEAR(arm->position.x, 160.0 + 100.0 * 0.01 * std::sin(a), 1e-4) << i;
    EXPECT_NEAR(arm->position.y, 40.0 + 32.0 * 0.01 * std::cos(a), 1e-4) << i;
    EXPECT_EQ(arm->previousPosition.x, arm->position.x) << i;
    EXPECT_EQ(arm->previousPosition.y, arm->position.y) << i;
  }
  TheGame->StepWorld();
  // Only the first step sets both positions equal; from the second on, the previous position
  // trails as usual.
  EXPECT_NE(boss->arms[0]->previousPosition.x, boss->arms[0]->position.x);
}

TEST_F(ArmBossWorld, ArmsGrowOutOverAHundredTicksAndOnlyThenFireOppositePairs) {
  ArmBoss* boss = Build();
  ASSERT_NE(boss, nullptr);
  int pairs = 0;
  for (int tick = 1; tick <= 160; ++tick) {
    SCOPED_TRACE(tick);
    // Read before the step, because the firing rule goes by the age the arm had then: with the
    // arms out, an age of 101 gives shots, as 101 % 5 is 1.
    const i32 armAge = boss->arms[0]->age;
    const std::vector<BossShot> shots = StepCollectingShots();
    const bool out = boss->arms[0]->extension == 1.0f;
    if (tick < 100) {
      EXPECT_LT(boss->arms[0]->extension, 1.0f);
    }
    // Ticks 100 and 101 are left open, since a hundred f32 steps of 0.01 need not add up to
    // exactly 1.
    if (tick > 101) {
      EXPECT_TRUE(out);
    }
    ASSERT_EQ(shots.size(), out && armAge % 5 == 1 ? 6u : 0u);
    for (int i = 0; i < 3 && !shots.empty(); ++i) {
      const Arm* arm = boss->arms[i].Get();
      const double a = arm->orbit.value;
      EXPECT_NEAR(arm->position.x, 160.0 + 100.0 * std::sin(a), 1e-4);
      EXPECT_NEAR(arm->position.y, 40.0 + 32.0 * std::cos(a), 1e-4);
      // Shots arrive in slot order, two for each arm, so arm 1 owns entries 2 and 3.
      const BossShot& first = shots[size_t(2 * i)];
      const BossShot& second = shots[size_t(2 * i + 1)];
      EXPECT_EQ(first.type, 7);
      EXPECT_EQ(second.type, 5);
      EXPECT_EQ(first.at.x, arm->position.x);
      EXPECT_EQ(second.at.y, arm->position.y);
      EXPECT_NEAR(OrbitGap(first.heading, f32(5.0 * a)), 0.0, 1e-5);
      // Opposite headings may come out as plus or minus pi, hence the absolute value.
      EXPECT_NEAR(std::fabs(OrbitGap(second.heading, first.heading)), double(kPi), 1e-5);
      ++pairs;
    }
  }
  EXPECT_GT(pairs, 0);
  EXPECT_EQ(boss->position.y, 40.0f) << "the body stays where it was built";
}

TEST_F(ArmBossWorld, AnArmIgnoresEveryHitForItsFirstTwentyTicks) {
  for (int kind : {DamageHit, DamageThrownOption, DamageBlast}) {
    SCOPED_TRACE(kind);
    NextCase();
    ArmBoss* boss = Build();
    ASSERT_NE(boss, nullptr);
    Arm* arm = boss->arms[0].Get();
    for (int tick = 0; tick < 20; ++tick) {
      // The hit comes before the step, so the twentieth one still meets a guard of 1; the step
      // after it brings the guard to 0.
      arm->TakeDamage(1000, kind);
      ASSERT_EQ(arm->hitPoints, 150) << tick;
      ASSERT_EQ(arm->hitFlash, 0) << tick;
      TheGame->StepWorld();
    }
    EXPECT_EQ(arm->guardTicks, 0);
    EXPECT_EQ(boss->hitPoints, 600);
    arm->TakeDamage(10, kind);
    EXPECT_EQ(arm->hitPoints, 140);
    EXPECT_EQ(arm->hitFlash, kind == DamageBlast ? 8 : 1);
  }
}

TEST_F(ArmBossWorld, TheHitThatDestroysAnArmCostsItsBossExactlyOneHundredOnce) {
  struct Hit {
    int amount;
    int kind;
  };
  struct Case {
    const char* name;
    i32 bossHitPoints;
    std::vector<Hit> hits;  // all in one tick
    // The loss stops at zero: a boss with 40 left ends at 0, not at -60.
    i32 bossAfter;
    bool ownBulletsToGems;  // the arm's own bullet, and only it, became a gem
  };
  const Case cases[] = {
      {"a shot", 600, {{200, DamageHit}}, 500, false},
      {"two shots in one tick", 600, {{200, DamageHit}, {200, DamageHit}}, 500, false},
      {"a thrown option, not 90", 600, {{200, DamageThrownOption}, {10, DamageHit}}, 500, true},
      {"a blast", 600, {{200, DamageBlast}}, 500, false},
      {"a boss with less left", 40, {{200, DamageHit}, {200, DamageHit}}, 0, false},
      {"a boss already at 0 takes nothing", 0, {{200, DamageHit}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    ArmBoss* boss = Build();
    ASSERT_NE(boss, nullptr);
    // Uses up the 20 guard ticks; before that the hits below would do nothing.
    Steps(20);
    Arm* arm = boss->arms[1].Get();
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->guardTicks, 0);
    Bullet* armShot = BulletOwnedBy(arm);
    // The boss's bullet is the control: a thrown option must turn the bullet of the arm it
    // destroys into a gem and leave this one alone.
    Bullet* bossShot = BulletOwnedBy(boss);
    world().MergePending();
    boss->hitPoints = c.bossHitPoints;
    boss->hitFlash = 0;
    // Taken after the bullets are made and before the hits, so that just the explosions caused by
    // the hits are counted.
    const u32 firstNew = world().nextSerial;

    for (const Hit& h : c.hits) arm->TakeDamage(h.amount, h.kind);
    EXPECT_TRUE(arm->dead);
    EXPECT_EQ(arm->hitPoints, 0);
    EXPECT_EQ(ExplosionsSince(firstNew), 1) << "the arm dies once";
    EXPECT_EQ(boss->hitPoints, c.bossAfter);
    // The boss flashes for 1 tick whatever destroyed the arm, even a blast, which would give a
    // directly hit arm 8. At 0 hit points it does not react at all.
    EXPECT_EQ(boss->hitFlash, c.bossHitPoints > 0 ? 1 : 0);
    EXPECT_FALSE(boss->dead);
    if (c.ownBulletsToGems) {
      ASSERT_EQ(armShot->group, GroupGems);
      // The same object is read as a gem once its group says so; the assertion above has to come
      // first, because it stops the test before a bullet is read as a gem.
      EXPECT_EQ(static_cast<Gem*>(static_cast<GameObject*>(armShot))->kind, GemThrownOption);
      EXPECT_EQ(bossShot->group, GroupEnemyBullets);
    } else if (c.bossHitPoints > 0 && c.bossAfter > 0) {
      EXPECT_EQ(armShot->group, GroupEnemyBullets);
    }
  }
}

TEST_F(ArmBossWorld, AShotDownArmGrowsBackInItsSlotAfterTheWorldHasRemovedIt) {
  ArmBoss* boss = Build();
  ASSERT_NE(boss, nullptr);
  // Long enough for the arms to be fully out, so an arm that starts again from extension 0 stands
  // out from the other two.
  Steps(150);
  Arm* old = boss->arms[1].Get();
  old->TakeDamage(1000, DamageHit);
  ASSERT_TRUE(old->dead);
  EXPECT_EQ(boss->hitPoints, 500);

  // The boss updates before the dead arm is deleted at its own turn.
  TheGame->StepWorld();
  EXPECT_EQ(boss->arms[1].Get(), nullptr);
  EXPECT_EQ(Find<Arm>().size(), 2u);

  TheGame->StepWorld();
  // On this step the boss finds the slot empty and fills it. The new arm has not updated yet, so
  // its guard and extension still have their starting values.
  Arm* grown = boss->arms[1].Get();
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->age, boss->age - 1) << "the boss's age when it grew the arm";
  EXPECT_EQ(grown->guardTicks, 20);
  EXPECT_EQ(grown->extension, 0.0f);
  EXPECT_EQ(grown->hitPoints, 150);
  EXPECT_EQ(boss->arms[0].Get() != nullptr && boss->arms[2].Get() != nullptr, true);

  TheGame->StepWorld();
  // Back on its third of the ellipse, one tick behind the arms that never left.
  EXPECT_NEAR(OrbitGap(grown->orbit.value, f32(double(boss->arms[0]->orbit.value) + 2.0 * double(kPi) / 3.0)), -0.01,
              1e-4);
  EXPECT_NEAR(OrbitGap(boss->arms[2]->orbit.value, f32(double(grown->orbit.value) + 2.0 * double(kPi) / 3.0)), 0.01,
              1e-4);
  // Arms built along with the boss start at age 0 and skip this streak; a regrown one takes over
  // the boss's age and is drawn out from the centre.
  EXPECT_EQ(grown->previousPosition.x, 160.0f) << "grows out of the body";
  EXPECT_EQ(grown->guardTicks, 19);
  grown->TakeDamage(1000, DamageHit);
  EXPECT_EQ(grown->hitPoints, 150);
  EXPECT_EQ(boss->hitPoints, 500);
}

TEST_F(ArmBossWorld, DirectorTwentyTwoEndsTheLevelOnlyWhenTheBossIsDestroyedThenTheArmsGo) {
  TheGame->multiplier = 2;
  StageDirector* director = new StageDirector(kArmBossId);
  ASSERT_NE(director, nullptr);
  world().MergePending();
  director->Finish();
  EXPECT_TRUE(director->dead);
  TheGame->StepWorld();
  ASSERT_EQ(Find<ArmBoss>().size(), 1u);
  ArmBoss* boss = Find<ArmBoss>()[0];
  EXPECT_EQ(Find<Arm>().size(), 3u);

  // Six arms shot down take all 600; the fight goes on until the last.
  for (int kill = 1; kill <= 6; ++kill) {
    SCOPED_TRACE(kill);
    // Covers the 20 guard ticks of the first arms. Each slot comes round again after three kills,
    // or 75 steps, which leaves time for the two steps of regrowth and a new guard.
    Steps(25);
    ASSERT_EQ(TheGame->levelFinished, 0);
    ASSERT_TRUE(Find<LevelComplete>().empty());
    Arm* arm = boss->arms[kill % 3].Get();
    ASSERT_NE(arm, nullptr);
    arm->TakeDamage(1000, DamageHit);
    EXPECT_EQ(boss->hitPoints, 600 - 100 * kill);
  }
  EXPECT_EQ(TheGame->score, 0) << "an arm is worth nothing";

  // The sixth arm brought the boss to 0, but it dies in its own update, so the level ends in this
  // step and not with the hit.
  TheGame->StepWorld();
  EXPECT_TRUE(boss->dead);
  EXPECT_EQ(TheGame->levelFinished, 1);
  EXPECT_EQ(Find<LevelComplete>().size(), 1u);
  EXPECT_EQ(TheGame->score, 500 * 2);

  // The arms update after their boss: they go in the step that removes it.
  // The sixth arm shot down is not grown again.
  std::vector<WeakRef<Arm>> arms;
  for (Arm* a : Find<Arm>())
    if (!a->dead) arms.emplace_back(a);
  ASSERT_EQ(arms.size(), 2u);
  const u32 firstNew = world().nextSerial;
  TheGame->StepWorld();
  EXPECT_TRUE(Find<ArmBoss>().empty());
  // The arms are dead but not yet deleted: each finds its boss gone during its own update,
  // explodes and leaves the score alone.
  for (const WeakRef<Arm>& a : arms) {
    ASSERT_NE(a.Get(), nullptr);
    EXPECT_TRUE(a->dead);
  }
  EXPECT_EQ(ExplosionsSince(firstNew), 2);
  EXPECT_EQ(TheGame->score, 500 * 2);
}

}  // namespace
