/*
 * Drives a health bar by hand, one Update at a time, and checks its two animated values: the drawn
 * width and the share of hit points shown. The fixture supplies a boss with 200 hit points, and
 * the bar takes its maximum from the boss when it is built. A test that needs another maximum must
 * therefore change the boss before calling MakeBar, while later changes move the share alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/base/boss_base.h"
#include "enemies/base/health_bar.h"
#include "tests/enemies/base/enemy_fixture.h"

class HealthBarTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    boss = new BossBase(Vec2(160.0f, 60.0f));
    ASSERT_NE(boss, nullptr);
    boss->hitPoints = 200;
  }
  HealthBar* MakeBar(i32 fullWidth = 310) {
    HealthBar* bar = new HealthBar(boss, Vec2(5.0f, 13.0f), fullWidth);
    EXPECT_NE(bar, nullptr);
    return bar;
  }
  BossBase* boss = nullptr;
};

TEST_F(HealthBarTest, StartsEmptyAndFullAndTakesTheBossesHitPoints) {
  HealthBar* bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maxHitPoints, 200);
  EXPECT_EQ(bar->width, 0);
  EXPECT_EQ(bar->previousWidth, 0);
  EXPECT_EQ(bar->fraction, 1.0f);
  EXPECT_EQ(bar->previousFraction, 1.0f);
  EXPECT_EQ(bar->order, DrawOrderController);
  EXPECT_EQ(bar->position.x, 5.0f);
  EXPECT_EQ(bar->position.y, 13.0f);
}

TEST_F(HealthBarTest, GrowsTenPixelsATickToItsFullWidth) {
  HealthBar* bar = MakeBar(35);
  ASSERT_NE(bar, nullptr);
  // The fourth step would reach 40 and is cut to the full width of 35; the fifth shows that the
  // width then stays there.
  const i32 widths[] = {10, 20, 30, 35, 35};
  i32 previous = 0;
  for (i32 w : widths) {
    bar->Update();
    EXPECT_EQ(bar->previousWidth, previous);
    EXPECT_EQ(bar->width, w);
    previous = w;
  }
  EXPECT_FALSE(bar->dead);
}

TEST_F(HealthBarTest, ShownShareFallsAtMostATenthATickAndRisesAtOnce) {
  HealthBar* bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  boss->hitPoints = 100;  // half lost in one tick
  const f32 expected[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const f32 before = bar->fraction;
    bar->Update();
    EXPECT_EQ(bar->previousFraction, before);
    EXPECT_NEAR(bar->fraction, expected[i], 1e-5);
  }
  // 180 of 200 is 0.9, above the 0.5 now shown, so a single update reaches it.
  boss->hitPoints = 180;
  bar->Update();
  EXPECT_EQ(bar->fraction, 0.9f);
}

TEST_F(HealthBarTest, BossThatHadNoHitPointsGivesAFiniteShare) {
  boss->hitPoints = 0;
  HealthBar* bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->maxHitPoints, 0);
  bar->Update();
  EXPECT_TRUE(std::isfinite(bar->fraction));
  EXPECT_NEAR(bar->fraction, 0.9f, 1e-6);  // empty: falls as usual
  boss->hitPoints = 50;
  bar->Update();
  EXPECT_EQ(bar->fraction, 1.0f);  // hit points but no scale: shown full
}

TEST_F(HealthBarTest, WithTheBossGoneItEmptiesAndShrinksAway) {
  HealthBar* bar = MakeBar(25);
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < 3; ++i) bar->Update();
  ASSERT_EQ(bar->width, 25);
  bar->boss = nullptr;  // what the boss's destruction does to the reference
  // From 25 the width loses 10 a tick and is not clamped at zero, so the bar ends at -5.
  const i32 widths[] = {15, 5, -5};
  for (i32 w : widths) {
    SCOPED_TRACE(w);
    bar->Update();
    EXPECT_EQ(bar->fraction, 0.0f);
    EXPECT_EQ(bar->width, w);
    EXPECT_EQ(bar->dead, w <= 0);
  }
}
