/*
 * Follows a boss built on BossBase from construction through damage to death, along with the
 * health bar it puts up. Damage can empty a boss but does not kill it: the next Update sees zero
 * hit points and runs Die, which scores, ends the level and leaves an explosion. The tests read
 * the results from TheGame and from the world's pending objects. Bullets have to be merged into
 * the world before a hit can turn them into gems.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/base/boss_base.h"
#include "enemies/base/health_bar.h"
#include "engine/core/random.h"
#include "tests/enemies/base/enemy_fixture.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"
#include "world/level/level_complete.h"

namespace {

// Counts calls of Die and then runs the real one, so a test can tell an emptied boss from one that
// has died.
struct CountingBoss : BossBase {
  explicit CountingBoss(Vec2 at) : BossBase(at) {}
  void Die(int kind) override {
    ++deaths;
    BossBase::Die(kind);
  }
  int deaths = 0;
};

}  // namespace

class BossBaseTest : public EnemyWorld {
 protected:
  // ASSERT_NE needs a function returning void, so this helper can only EXPECT; callers assert
  // again before they use the pointer.
  CountingBoss* MakeBoss(Vec2 at = Vec2(160.0f, 60.0f)) {
    CountingBoss* boss = new CountingBoss(at);
    EXPECT_NE(boss, nullptr);
    return boss;
  }
};

TEST_F(BossBaseTest, StartsWithAThousandHitPointsAndNoBar) {
  CountingBoss* boss = MakeBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->hitPoints, 1000);
  EXPECT_EQ(boss->healthBar.Get(), nullptr);
  EXPECT_EQ(boss->group, GroupEnemies);
}

// The constructor seeds the generator with syncSeed, stores the first draw as the new syncSeed and
// leaves the second for the next Random(). The local Sfmt replays those two draws, so the order of
// the two checks matters.
TEST_F(BossBaseTest, ConstructionReseedsFromTheSyncSeedAndMovesItOn) {
  for (u32 seed : {0u, 77u, 0xDEADBEEFu}) {
    SCOPED_TRACE(seed);
    TheGame->syncSeed = seed;
    generator.NextU32();  // whatever the level drew before does not matter
    ASSERT_NE(MakeBoss(), nullptr);
    Sfmt expected;
    expected.Seed(seed);
    EXPECT_EQ(TheGame->syncSeed, expected.NextU32());
    EXPECT_EQ(Random(), expected.NextU32());
  }
}

// A thrown option costs 90 whatever amount is passed: 1000 becomes 910 for both 10 and 500.
// Results stop at 0, as 50 - 90 and 20 - 300 show.
TEST_F(BossBaseTest, ThrownOptionTakesExactlyNinetyOtherHitsTheirAmount) {
  struct Case {
    i32 hitPoints;
    int amount;
    int kind;
    i32 after;
  };
  const Case cases[] = {
      {1000, 10, DamageThrownOption, 910},  {1000, 500, DamageThrownOption, 910},
      {50, 10, DamageThrownOption, 0},      {1000, 300, DamageHit, 700},
      {1000, 300, DamageBlast, 700},        {20, 300, DamageHit, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hitPoints << " - " << c.amount << " kind " << c.kind);
    // A new boss per case also starts the flash afresh; a leftover 8 from a blast would hide the 1
    // of a plain hit.
    CountingBoss* boss = MakeBoss();
    ASSERT_NE(boss, nullptr);
    boss->hitPoints = c.hitPoints;
    boss->TakeDamage(c.amount, c.kind);
    EXPECT_EQ(boss->hitPoints, c.after);
    EXPECT_FALSE(boss->dead);  // even when emptied: it dies at its next update
    EXPECT_EQ(boss->deaths, 0);
    EXPECT_EQ(boss->hitFlash, c.kind == DamageBlast ? 8 : 1);
  }
}

TEST_F(BossBaseTest, EmptiedBossTurnsEveryBulletAtOnceButDiesAtItsNextUpdate) {
  TheGame->multiplier = 3;
  TheGame->score = 100;
  CountingBoss* boss = MakeBoss(Vec2(150.0f, 50.0f));
  ASSERT_NE(boss, nullptr);
  boss->gemValue = 9;  // a boss drops no gems, whatever its value
  Bullet* own = BulletOf(boss, Vec2(10, 10));
  Bullet* orphan = BulletOf(nullptr, Vec2(20, 20));
  // Bullets still pending would not turn into gems.
  world().MergePending();
  boss->hitPoints = 30;

  boss->TakeDamage(100, DamageHit);
  EXPECT_EQ(boss->hitPoints, 0);
  // The bullet becomes a gem at the same address, so the group must be confirmed before the
  // pointer is read as a Gem. The cast goes by way of GameObject because Bullet and Gem do not
  // derive from each other.
  ASSERT_EQ(own->group, GroupGems);
  ASSERT_EQ(orphan->group, GroupGems);
  EXPECT_EQ(static_cast<Gem*>(static_cast<GameObject*>(own))->kind, GemBossBullet);
  EXPECT_EQ(TheGame->score, 100);
  EXPECT_EQ(TheGame->levelFinished, 0);
  EXPECT_TRUE(Pending<LevelComplete>().empty());

  // Further hits only flash.
  boss->hitFlash = 0;
  boss->TakeDamage(100, DamageThrownOption);
  EXPECT_EQ(boss->hitFlash, 1);
  EXPECT_EQ(boss->deaths, 0);

  // Finding no hit points left, Update calls Die and stops there, so age stays 0 and no bar is
  // made. The score becomes 100 + 500 * 3 = 1600.
  boss->Update();
  EXPECT_TRUE(boss->dead);
  EXPECT_EQ(boss->deaths, 1);
  EXPECT_EQ(boss->age, 0);  // nothing else ran this tick
  EXPECT_EQ(boss->healthBar.Get(), nullptr);
  EXPECT_EQ(TheGame->score, 100 + 500 * 3);
  EXPECT_EQ(TheGame->levelFinished, 1);
  EXPECT_EQ(Pending<LevelComplete>().size(), 1u);
  EXPECT_TRUE(Pending<Gem>().empty());
  const std::vector<Explosion*> blasts = Pending<Explosion>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->scale, 4.0f);
  EXPECT_EQ(blasts[0]->position.x, 150.0f);
  EXPECT_EQ(blasts[0]->position.y, 50.0f);
}

// Lives of -1 mean the game is over: the kill adds no points, yet levelFinished must still be set.
TEST_F(BossBaseTest, BossDeathDuringGameOverScoresNothingButEndsTheLevel) {
  TheGame->lives = -1;
  TheGame->score = 100;
  CountingBoss* boss = MakeBoss();
  ASSERT_NE(boss, nullptr);
  boss->hitPoints = 0;
  boss->Update();
  EXPECT_TRUE(boss->dead);
  EXPECT_EQ(TheGame->score, 100);
  EXPECT_EQ(TheGame->levelFinished, 1);
}

TEST_F(BossBaseTest, FirstUpdateShowsTheBarAndALostBarComesBack) {
  CountingBoss* boss = MakeBoss();
  ASSERT_NE(boss, nullptr);
  // Set before the first Update, since the bar takes the hit points it finds then as its full
  // value.
  boss->hitPoints = 400;
  world().MergePending();
  boss->Update();
  HealthBar* bar = boss->healthBar.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->boss.Get(), boss);
  EXPECT_EQ(bar->position.x, 5.0f);
  EXPECT_EQ(bar->position.y, 13.0f);
  // With x at 5, a width of 310 leaves 5 pixels free on either side of the 320-pixel view.
  EXPECT_EQ(bar->fullWidth, 310);
  EXPECT_EQ(bar->maxHitPoints, 400);
  EXPECT_EQ(bar->order, DrawOrderController);
  EXPECT_EQ(boss->age, 1);

  boss->Update();
  EXPECT_EQ(boss->healthBar.Get(), bar);
  EXPECT_EQ(Pending<HealthBar>().size(), 1u);

  // Read before the bar is deleted. Serials are compared instead of pointers because the new bar
  // may be given the old one's memory.
  const u32 lostSerial = bar->serial;
  bar->dead = true;
  TheGame->StepWorld();  // the bar is deleted; the boss has already run this step
  TheGame->StepWorld();
  HealthBar* again = boss->healthBar.Get();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->serial, lostSerial);
}

TEST_F(BossBaseTest, BarOfADeadBossShrinksAwayInThirtyOneTicks) {
  CountingBoss* boss = MakeBoss();
  ASSERT_NE(boss, nullptr);
  world().MergePending();
  for (int i = 0; i < 40; ++i) TheGame->StepWorld();
  // A weak reference turns null when the bar is deleted, which lets the loop below see the end
  // without touching freed memory.
  WeakRef<HealthBar> bar(boss->healthBar.Get());
  ASSERT_NE(bar.Get(), nullptr);
  EXPECT_EQ(bar->width, 310);

  boss->hitPoints = 0;
  std::vector<i32> widths;
  // The limit of 100 steps keeps a bar that never goes away from hanging the test.
  for (int step = 0; step < 100 && bar.Get() != nullptr; ++step) {
    TheGame->StepWorld();
    if (bar.Get() != nullptr && bar->boss.Get() == nullptr) {
      EXPECT_EQ(bar->fraction, 0.0f);
      widths.push_back(bar->width);
    }
  }
  EXPECT_EQ(bar.Get(), nullptr);
  // One shrinking update per tick from the full 310 down to 0; dead at 0.
  ASSERT_EQ(widths.size(), 31u);
  // The bar loses 10 a tick, so the recorded widths run 300, 290 and so on to 0, which makes 31
  // values.
  EXPECT_EQ(widths.front(), 300);
  EXPECT_EQ(widths.back(), 0);
}
