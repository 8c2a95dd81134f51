// A whole arcade game headless, over the real stages: level 1 to its boss,
// level 2 to its boss, and the final table. The test keeps the ship
// invulnerable and empties each boss's hit points itself once it has come
// in; nothing in the game is bent for it.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/base/boss_base.h"
#include "tests/support/game_scene_fixture.h"
#include "world/level/game_over_screen.h"
#include "world/level/level_complete.h"
#include "world/player/player_manager.h"
#include "world/player/player_ship.h"

namespace {

class ArcadeGameTest : public GameSceneFixture {
 public:
  ArcadeGameTest() : GameSceneFixture("arcade_game") {}

  template <typename T>
  T* Find() {
    for (GameObject* o : TheObjectManager->objects) {
      if (T* found = dynamic_cast<T*>(o); found != nullptr && !o->dead) return found;
    }
    return nullptr;
  }

  // One tick with the ship shielded; a boss that has flown in for a while
  // is emptied by a hit of all its hit points.
  void Tick() {
    if (PlayerManager* manager = LevelPlayerManager()) {
      if (PlayerShip* ship = manager->ship.Get()) ship->invulnerableTicks = 2;
    }
    if (BossBase* boss = Find<BossBase>(); boss != nullptr && boss->age > kBossSettleTicks && boss->hitPoints > 0) {
      boss->TakeDamage(boss->hitPoints, DamageHit);
      ++bossHits;
    }
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
  }
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Tick();
      if (HasFatalFailure()) return false;
    }
    return done();
  }

  static constexpr i32 kBossSettleTicks = 300;
  int bossHits = 0;
};

TEST_F(ArcadeGameTest, BothLevelsAndTheirBossesEndInTheFinalTableWithOneBonus) {
  input->Press(BindingTable[Fire][0], 0, 0);  // the ship fires all the way
  game().pendingCommand = CommandArcadeGame;
  ASSERT_TRUE(game().Tick());
  ASSERT_EQ(game().level, 1);

  ASSERT_TRUE(RunUntil([&] { return Find<BossBase>() != nullptr; }, 3200)) << "no level-1 boss";
  ASSERT_TRUE(RunUntil([&] { return Find<LevelComplete>() != nullptr; }, 1000)) << "the level-1 boss never fell";
  ASSERT_TRUE(RunUntil([&] { return game().level == 2; }, 1000)) << "level 2 never started";
  const i64 scoreAtLevel2 = game().score;
  EXPECT_GT(scoreAtLevel2, 0);

  ASSERT_TRUE(RunUntil([&] { return Find<BossBase>() != nullptr; }, 3200)) << "no level-2 boss";
  ASSERT_TRUE(RunUntil([&] { return Find<LevelComplete>() != nullptr; }, 3000)) << "the level-2 boss never fell";
  const i32 lives = game().lives;
  const i32 multiplier = game().multiplier;
  input->Release(BindingTable[Fire][0]);
  ASSERT_TRUE(RunUntil([&] { return Find<LevelComplete>() == nullptr; }, 700));
  ASSERT_NE(Find<GameOverScreen>(), nullptr);
  EXPECT_EQ(Find<GameOverScreen>()->final, 1);
  EXPECT_FALSE(game().pauseAllowed);

  // The bonus came once: a few more hundred ticks add nothing.
  const i64 finalScore = game().score;
  EXPECT_GE(finalScore, scoreAtLevel2 + i64(lives) * 500 * multiplier);
  for (int i = 0; i < 300; ++i) Tick();
  EXPECT_EQ(game().score, finalScore);
  EXPECT_GE(bossHits, 2);
}

}  // namespace
