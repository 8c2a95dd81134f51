/*
 * Checks what ordinary enemies inherit from Enemy: their defaults, how damage leads to Die, what a
 * kill leaves behind, and the order of work in Update. Unlike a boss, an enemy dies inside the
 * TakeDamage call that empties it, so its gems, score and explosion can be checked straight after
 * the hit. Gems and explosions are looked for among the world's pending objects, where new ones
 * wait until they are merged. Tests that run several kills in a loop restart the world for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/base/enemy.h"
#include "tests/enemies/base/enemy_fixture.h"
#include "world/core/collision.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"

namespace {

// Counts its deaths and records what Think saw.
struct CountingEnemy : Enemy {
  explicit CountingEnemy(Vec2 at) : Enemy(at) {}
  void Die(int kind) override {
    ++deaths;
    lastKind = kind;
    Enemy::Die(kind);
  }
  // Copies flash and age as Think finds them, because Update changes both afterwards. The position
  // comparison has to come before SetPosition, which makes the two differ.
  void Think() override {
    ++thinks;
    thinkFlash = hitFlash;
    thinkAge = age;
    savedBeforeThink = previousPosition.x == position.x && previousPosition.y == position.y;
    SetPosition(Vec2(position.x + 1.0f, position.y));  // moved by the subclass after the save
  }
  int deaths = 0;
  int lastKind = -1;
  int thinks = 0;
  i32 thinkFlash = -1;
  i32 thinkAge = -1;
  bool savedBeforeThink = false;
};

// An expected gem: its value, 1 or 5, and its offset from the enemy in pixels.
struct GemAt {
  int value;
  f32 dx;
  f32 dy;
};

}  // namespace

using EnemyBase = EnemyWorld;

TEST_F(EnemyBase, StartsWithTheSharedDefaults) {
  Enemy* e = new Enemy(Vec2(40.0f, 50.0f));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->order, DrawOrderEnemy);
  EXPECT_EQ(e->group, GroupEnemies);
  EXPECT_EQ(e->shape, Circle12Shape);
  EXPECT_EQ(e->angle.value, 0.0f);
  EXPECT_EQ(e->position.x, 40.0f);
  EXPECT_EQ(e->previousPosition.y, 50.0f);
  EXPECT_EQ(e->age, 0);
  EXPECT_EQ(e->hitPoints, 5);
  EXPECT_EQ(e->gemValue, -1);
  EXPECT_EQ(e->state, 0);
  EXPECT_EQ(e->hitFlash, 0);
}

// Gem value -> the gems of a kill, offsets from the enemy, 5-gems first and
// the ring clockwise from the right.
TEST_F(EnemyBase, KillDropsTheGemsOfItsValue) {
  struct Case {
    int gemValue;
    std::vector<GemAt> gems;
  };
  // Ring positions for five gems, 360 / 5 = 72 degrees apart on a radius of 16. The second gem
  // sits at about (4.9, 15.2) and the third at (-12.9, 9.4). Positive y points down the screen,
  // which makes rising angles run clockwise.
  const f32 c72 = f32(16.0 * std::cos(2.0 * M_PI / 5.0));
  const f32 s72 = f32(16.0 * std::sin(2.0 * M_PI / 5.0));
  const f32 c144 = f32(16.0 * std::cos(4.0 * M_PI / 5.0));
  const f32 s144 = f32(16.0 * std::sin(4.0 * M_PI / 5.0));
  // The value is paid in fives first and the rest in ones: 9 gives one 5 and four 1s, five gems in
  // the ring. A single gem falls on the enemy itself, and zero or less drops none.
  const Case cases[] = {
      {-1, {}},
      {0, {}},
      {1, {{1, 0, 0}}},
      {2, {{1, 16, 0}, {1, -16, 0}}},
      {4, {{1, 16, 0}, {1, 0, 16}, {1, -16, 0}, {1, 0, -16}}},
      {5, {{5, 0, 0}}},
      {6, {{5, 16, 0}, {1, -16, 0}}},
      {9, {{5, 16, 0}, {1, c72, s72}, {1, c144, s144}, {1, c144, -s144}, {1, c72, -s72}}},
      {10, {{5, 16, 0}, {5, -16, 0}}},
      {20, {{5, 16, 0}, {5, 0, 16}, {5, -16, 0}, {5, 0, -16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gemValue);
    // A fresh world for each case, so gems pending from the last kill are not counted again.
    RestartOnHeap();
    StartRunInPlay();
    const Vec2 at(100.0f, 80.0f);
    Enemy* e = new Enemy(at);
    ASSERT_NE(e, nullptr);
    e->gemValue = i16(c.gemValue);
    // Damage equal to the hit points is already enough to kill.
    e->TakeDamage(e->hitPoints, DamageHit);
    EXPECT_TRUE(e->dead);
    const std::vector<Gem*> gems = Pending<Gem>();
    ASSERT_EQ(gems.size(), c.gems.size());
    // Gems are compared by index, so the order in which they are made is tested along with their
    // places.
    for (size_t i = 0; i < gems.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(gems[i]->value, c.gems[i].value);
      EXPECT_EQ(gems[i]->kind, GemDropped);
      EXPECT_NEAR(gems[i]->position.x, at.x + c.gems[i].dx, 1e-4);
      EXPECT_NEAR(gems[i]->position.y, at.y + c.gems[i].dy, 1e-4);
    }
  }
}

TEST_F(EnemyBase, KillScoresTwentyPerGemValueOnlyWhileTheGameIsNotOver) {
  struct Case {
    int gemValue;
    i32 multiplier;
    i32 lives;
    i64 score;
  };
  // Points are 20 * gem value * multiplier, with -1 counting as 1: value 2 at x3 gives 120, and -1
  // at x4 gives 80. A value of 0 scores nothing. Zero lives still score; only -1 is game over.
  const Case cases[] = {
      {-1, 1, 2, 20},  // no gems still scores as one
      {-1, 4, 2, 80},  {0, 3, 2, 0},    {1, 1, 0, 20},  {2, 3, 2, 120},
      {5, 2, 1, 200},  {9, 1, -1, 0},   // game over: nothing
      {-1, 5, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gem value " << c.gemValue << " x" << c.multiplier << " lives "
                                    << c.lives);
    RestartOnHeap();
    StartRunInPlay();
    TheGame->multiplier = c.multiplier;
    TheGame->lives = c.lives;
    // A start other than zero shows that the kill adds to the score and does not replace it.
    TheGame->score = 1000;
    Enemy* e = new Enemy(Vec2(60.0f, 60.0f));
    ASSERT_NE(e, nullptr);
    e->gemValue = i16(c.gemValue);
    e->TakeDamage(99, DamageHit);
    EXPECT_EQ(TheGame->score, 1000 + c.score);
    // Gems fall whatever the lives.
    EXPECT_EQ(Pending<Gem>().empty(), c.gemValue <= 0);
  }
}

TEST_F(EnemyBase, KillIsMarkedByABigExplosionAtTheEnemy) {
  Enemy* e = new Enemy(Vec2(30.0f, 70.0f));
  ASSERT_NE(e, nullptr);
  // Exactly the default 5 hit points. The explosion has scale 2, half that of a boss.
  e->TakeDamage(5, DamageHit);
  const std::vector<Explosion*> blasts = Pending<Explosion>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->scale, 2.0f);
  EXPECT_EQ(blasts[0]->order, DrawOrderExplosion);
  EXPECT_EQ(blasts[0]->position.x, 30.0f);
  EXPECT_EQ(blasts[0]->position.y, 70.0f);
  EXPECT_EQ(blasts[0]->velocity.x, 0.0f);
  EXPECT_EQ(blasts[0]->velocity.y, 0.0f);
}

// Ownership decides which bullets turn: the victim's own does, while another enemy's and an
// unowned one stay enemy bullets. An emptied boss, by contrast, turns unowned ones too.
TEST_F(EnemyBase, ThrownOptionKillTurnsOnlyThatEnemysBulletsAndItsGemsHome) {
  Enemy* victim = new Enemy(Vec2(100.0f, 100.0f));
  Enemy* other = new Enemy(Vec2(200.0f, 100.0f));
  ASSERT_NE(victim, nullptr);
  ASSERT_NE(other, nullptr);
  victim->gemValue = 2;
  Bullet* own = BulletOf(victim, Vec2(10, 10));
  Bullet* others = BulletOf(other, Vec2(20, 20));
  Bullet* orphan = BulletOf(nullptr, Vec2(30, 30));
  world().MergePending();  // pending bullets would vanish rather than turn

  victim->TakeDamage(10, DamageThrownOption);
  EXPECT_TRUE(victim->dead);

  // The bullet is changed into a gem in place, so its group is checked before the same pointer is
  // read as a Gem.
  ASSERT_EQ(own->group, GroupGems);
  EXPECT_EQ(static_cast<Gem*>(static_cast<GameObject*>(own))->kind, GemThrownOption);
  EXPECT_EQ(others->group, GroupEnemyBullets);
  EXPECT_EQ(orphan->group, GroupEnemyBullets);
  const std::vector<Gem*> dropped = Pending<Gem>();
  ASSERT_EQ(dropped.size(), 2u);
  // The kind of the killing hit carries over to the dropped gems, which start out homing.
  for (Gem* g : dropped) {
    EXPECT_EQ(g->kind, GemThrownOption);
    EXPECT_EQ(g->homing, 1);
  }
}

// With a plain hit or a blast, even the victim's own bullet stays a bullet, and the gem it drops
// is an ordinary one.
TEST_F(EnemyBase, KillsOfOtherKindsLeaveTheBulletsAlone) {
  for (int kind : {int(DamageHit), int(DamageBlast)}) {
    SCOPED_TRACE(kind);
    RestartOnHeap();
    StartRunInPlay();
    Enemy* victim = new Enemy(Vec2(100.0f, 100.0f));
    ASSERT_NE(victim, nullptr);
    victim->gemValue = 1;
    Bullet* own = BulletOf(victim, Vec2(10, 10));
    world().MergePending();
    victim->TakeDamage(5, kind);
    EXPECT_TRUE(victim->dead);
    EXPECT_EQ(own->group, GroupEnemyBullets);
    const std::vector<Gem*> dropped = Pending<Gem>();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->kind, GemDropped);
  }
}

TEST_F(EnemyBase, OverkillDiesOnceAndLaterHitsOnlyFlash) {
  CountingEnemy* e = new CountingEnemy(Vec2(50.0f, 50.0f));
  ASSERT_NE(e, nullptr);
  e->gemValue = 1;
  e->TakeDamage(3, DamageHit);
  EXPECT_EQ(e->hitPoints, 2);
  EXPECT_FALSE(e->dead);
  EXPECT_EQ(e->deaths, 0);

  // Damage far beyond the 2 hit points left must stop at 0 and not go negative.
  e->TakeDamage(500, DamageBlast);
  EXPECT_EQ(e->hitPoints, 0);
  EXPECT_TRUE(e->dead);
  EXPECT_EQ(e->deaths, 1);
  EXPECT_EQ(e->lastKind, int(DamageBlast));
  // Taken after the kill has scored, so that the second hit can be shown to add nothing.
  const i64 scored = TheGame->score;

  // A second hit in the same tick: the flash only.
  e->hitFlash = 0;
  // An enemy with no hit points still flashes when hit but must not die again; a second Die would
  // double the score and the gems.
  e->TakeDamage(500, DamageHit);
  EXPECT_EQ(e->deaths, 1);
  EXPECT_EQ(e->hitPoints, 0);
  EXPECT_EQ(e->hitFlash, 1);
  EXPECT_EQ(TheGame->score, scored);
  EXPECT_EQ(Pending<Gem>().size(), 1u);
}

TEST_F(EnemyBase, HitFlashIsRaisedNeverLowered) {
  struct Case {
    i32 before;
    int kind;
    i32 after;
  };
  // A hit asks for a flash of 1 and a blast for 8, and the larger of that and the current value
  // stays: 5 survives a hit, 12 survives a blast.
  const Case cases[] = {
      {0, DamageHit, 1}, {0, DamageThrownOption, 1}, {0, DamageBlast, 8},
      {5, DamageHit, 5}, {5, DamageBlast, 8},         {12, DamageBlast, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " kind " << c.kind);
    Enemy* e = new Enemy(Vec2(50.0f, 50.0f));
    ASSERT_NE(e, nullptr);
    e->hitPoints = 100;
    e->hitFlash = c.before;
    e->TakeDamage(1, c.kind);
    EXPECT_EQ(e->hitFlash, c.after);
    EXPECT_EQ(e->hitPoints, 99);
  }
}

// The blast sets the flash to 8. Think sees 8 on tick 0, 1 on tick 7 and 0 from tick 8 on, since
// the count drops after Think and stops at 0.
TEST_F(EnemyBase, UpdateSavesStateThenThinksThenCountsFlashAndAge) {
  CountingEnemy* e = new CountingEnemy(Vec2(50.0f, 50.0f));
  ASSERT_NE(e, nullptr);
  e->hitPoints = 100;
  e->TakeDamage(1, DamageBlast);
  world().MergePending();
  for (int tick = 0; tick < 10; ++tick) {
    SCOPED_TRACE(tick);
    e->Update();
    EXPECT_TRUE(e->savedBeforeThink);
    EXPECT_EQ(e->thinkAge, tick);
    EXPECT_EQ(e->thinkFlash, tick < 8 ? 8 - tick : 0);  // Think sees the flash before the count
    EXPECT_EQ(e->age, tick + 1);
    // Think moves the enemy one pixel a tick after the save, so following tick 3 the saved x is 53
    // while the enemy is at 54.
    EXPECT_EQ(e->previousPosition.x, 50.0f + f32(tick));
  }
  EXPECT_EQ(e->hitFlash, 0);
  EXPECT_EQ(e->thinks, 10);
}

TEST_F(EnemyBase, ShotFlashIsDrawnOnceAndClearedByTheNextUpdate) {
  Enemy* e = new Enemy(Vec2(50.0f, 50.0f));
  ASSERT_NE(e, nullptr);
  e->hitPoints = 100;
  world().MergePending();
  // The shot updates after the enemy: the flash lasts to the next enemy update.
  e->Update();
  // Hit between two updates, the enemy keeps its flash of 1 for the drawing in between; the next
  // Update counts it down to 0.
  e->TakeDamage(1, DamageHit);
  EXPECT_EQ(e->hitFlash, 1);
  e->Update();
  EXPECT_EQ(e->hitFlash, 0);
}
