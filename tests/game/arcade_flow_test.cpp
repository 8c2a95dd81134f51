// "Arcade Mode" from the command to the saved table, headless, over stages
// that end their level at once: level 1 flies out, level 2 pays the lives
// bonus and opens the final table, where a name is entered.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/game_scene_fixture.h"
#include "world/core/high_score_table.h"
#include "world/level/game_over_screen.h"
#include "world/level/level_complete.h"
#include "world/level/stage.h"

namespace {

class ArcadeFlowTest : public GameSceneFixture {
 public:
  ArcadeFlowTest() : GameSceneFixture("arcade_flow") {}

  void SetUp() override {
    GameSceneFixture::SetUp();
    // The bare stage: its first update completes the level.
    ScreenBuilders.buildLevel = [](i32) { new Stage(); };
  }

  void Tick() {
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
    ++ticks;
  }
  // Ticks until `done` holds; false after `limit` ticks.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }
  template <typename T>
  T* Find() {
    for (GameObject* o : TheObjectManager->objects) {
      if (T* found = dynamic_cast<T*>(o); found != nullptr && !o->dead) return found;
    }
    return nullptr;
  }
  void TapFire() {
    input->Press(BindingTable[Fire][0], 0, 0);
    Tick();
    input->Release(BindingTable[Fire][0]);
    Tick();
  }
  int ticks = 0;
};

TEST_F(ArcadeFlowTest, BaseStagesCarryTheGameThroughBothLevelsToTheSavedTable) {
  game().pendingCommand = CommandArcadeGame;
  Tick();
  ASSERT_EQ(game().level, 1);
  EXPECT_EQ(game().lives, 2);
  EXPECT_TRUE(game().pauseAllowed);

  // The stage ends the level at its first update and the ship flies out.
  ASSERT_TRUE(RunUntil([&] { return Find<LevelComplete>() != nullptr; }, 5));
  EXPECT_EQ(game().levelFinished, 1);
  ASSERT_TRUE(RunUntil([&] { return game().level == 2; }, 600)) << "level 1 never handed over to level 2";
  EXPECT_FALSE(game().scriptedInput);

  // The last level: the bonus once, then the final table.
  ASSERT_TRUE(RunUntil([&] { return Find<GameOverScreen>() != nullptr; }, 800));
  const GameOverScreen* screen = Find<GameOverScreen>();
  EXPECT_EQ(screen->final, 1);
  EXPECT_FALSE(game().pauseAllowed);
  EXPECT_EQ(game().score, 2 * 500);

  // The score enters the table; three presses enter "AAA" and save it.
  ASSERT_TRUE(RunUntil([&] { return Find<GameOverScreen>()->phase == 2; }, 700));
  for (int i = 0; i < 3; ++i) TapFire();
  EXPECT_EQ(Find<GameOverScreen>()->phase, 3);
  HighScoreTable saved;
  saved.Reset();
  saved.LoadSave("rb");
  bool found = false;
  for (const HighScoreEntry& e : saved.entries) {
    if (e.score == 1000 && e.name[0] == 'A' && e.name[1] == 'A' && e.name[2] == 'A') found = true;
  }
  EXPECT_TRUE(found) << "data/highscore.dat lacks AAA with 1000";

  // One more press fades back to the main menu.
  TapFire();
  ASSERT_TRUE(RunUntil([&] { return !game().frozen && Find<GameOverScreen>() == nullptr; }, 40));
  EXPECT_FALSE(game().pauseAllowed);
}

}  // namespace
