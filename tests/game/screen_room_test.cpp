// A full world never strands the player: a screen whose essential objects
// find no room is built again, and a game-over screen that finds none comes
// as soon as there is some. The pools stay full for as long as the test
// says, taking back whatever the dying free.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "enemies/stages/level1_stage.h"
#include "frontend/main_menu.h"
#include "frontend/options_menu.h"
#include "frontend/tutorial/tutorial_stage.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/pool_hoard.h"
#include "world/core/replay.h"
#include "world/level/game_over_screen.h"
#include "world/level/pending_screens.h"
#include "world/player/player_manager.h"
#include "world/player/player_ship.h"

namespace {

class ScreenRoomTest : public GameSceneFixture {
 public:
  ScreenRoomTest() : GameSceneFixture("screen_room") {}
  void TearDown() override {
    hoard.Release();
    GameSceneFixture::TearDown();
  }

  void Tick() {
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
  }
  // A screen change empties the world first, which would make room: the
  // case starts from an empty one.
  void EmptyWorld() { TheObjectManager->ClearWorld(); }
  // Ticks with the pool class of `size` kept full.
  void TicksWithoutRoom(u32 size, int ticks) {
    for (int i = 0; i < ticks && !HasFatalFailure(); ++i) {
      hoard.Fill(size, 0);
      Tick();
    }
  }
  template <typename T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (GameObject* o : TheObjectManager->objects) {
      if (T* t = dynamic_cast<T*>(o); t != nullptr && !o->dead) found.push_back(t);
    }
    for (GameObject* o : TheObjectManager->pending) {
      if (T* t = dynamic_cast<T*>(o); t != nullptr && !o->dead) found.push_back(t);
    }
    return found;
  }
  template <typename T>
  int Count() {
    return int(All<T>().size());
  }
  // The ship of a level in play, once the world has taken it in.
  PlayerShip* ShipInPlay() {
    Tick();
    const std::vector<PlayerShip*> ships = All<PlayerShip>();
    return ships.size() == 1 ? ships[0] : nullptr;
  }

  PoolHoard hoard;
};

TEST_F(ScreenRoomTest, AScreenMissingWhatItCannotDoWithoutIsBuiltAgainOnceThereIsRoom) {
  struct Case {
    const char* name;
    i32 command;
    u32 size;  // the pool class kept full
    std::function<bool(ScreenRoomTest&)> whole;
  };
  const auto levelInPlay = [](ScreenRoomTest& t) {
    return t.Count<PlayerManager>() == 1 && t.Count<PlayerShip>() == 1 && t.Count<Level1Stage>() == 1;
  };
  const auto mainMenu = [](ScreenRoomTest& t) {
    const std::vector<MainMenu*> menus = t.All<MainMenu>();
    return menus.size() == 1 && menus[0]->items.count == 4 && !menus[0]->lineRefused;
  };
  const Case cases[] = {
      {"level 1's player manager", CommandArcadeGame, sizeof(PlayerManager), levelInPlay},
      {"level 1's stage", CommandArcadeGame, sizeof(Level1Stage), levelInPlay},
      {"the tutorial's stage", CommandHowToPlay, sizeof(TutorialStage),
       [](ScreenRoomTest& t) { return t.Count<TutorialStage>() == 1 && t.Count<PlayerShip>() == 1; }},
      {"the main menu", CommandMainMenu, sizeof(MainMenu), mainMenu},
      {"a line of the main menu", CommandMainMenu, sizeof(ArcadeModeItem), mainMenu},
      {"the options page", CommandOptionsMenu, sizeof(OptionsMenu),
       [](ScreenRoomTest& t) { return t.Count<OptionsMenu>() == 1 && !t.All<OptionsMenu>()[0]->lineRefused; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const i32 mode = c.command == CommandHowToPlay ? 1 : 0;
    EmptyWorld();
    game().pendingCommand = c.command;
    TicksWithoutRoom(c.size, 4);
    EXPECT_FALSE(c.whole(*this));
    EXPECT_TRUE(game().screenIncomplete);
    hoard.Release();
    Tick();
    EXPECT_TRUE(c.whole(*this)) << "built again once there was room";
    EXPECT_FALSE(game().screenIncomplete);
    EXPECT_EQ(game().tutorialMode, mode);
    Tick();
    EXPECT_TRUE(c.whole(*this)) << "and only once";
  }
}

TEST_F(ScreenRoomTest, ADemoWhoseLevelFindsNoRoomGoesBackToTheMenu) {
  const std::vector<ControlState> frames(40, ControlState{});
  ASSERT_TRUE(SaveDemoFile("data/demo_0.dat", 1, frames.data(), i32(frames.size())));
  game().pendingCommand = CommandPlayDemo;
  TicksWithoutRoom(sizeof(Level1Stage), 1);
  EXPECT_EQ(game().demoPlaying, 0);
  EXPECT_EQ(game().pendingCommand, CommandMainMenu);
  hoard.Release();
  Tick();
  EXPECT_EQ(Count<MainMenu>(), 1);
  EXPECT_EQ(Count<Level1Stage>(), 0);
}

TEST_F(ScreenRoomTest, AGameOverScreenWithNoRoomComesOnceThereIsRoom) {
  struct Case {
    const char* name;
    i32 final;
    std::function<void(ScreenRoomTest&)> end;  // ends the game with the pools full
  };
  const Case cases[] = {
      {"the last life lost", 0,
       [](ScreenRoomTest& t) {
         t.game().pendingCommand = CommandArcadeGame;
         PlayerShip* ship = t.ShipInPlay();
         ASSERT_NE(ship, nullptr);
         t.game().lives = 0;
         t.hoard.Fill(sizeof(GameOverScreen), 0);
         ship->Die();
       }},
      {"the you-win screen", 1,
       [](ScreenRoomTest& t) {
         t.game().pendingCommand = CommandYouWin;
         t.EmptyWorld();
         t.hoard.Fill(sizeof(GameOverScreen), 0);
         t.Tick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.end(*this);
    ASSERT_FALSE(HasFatalFailure());
    TicksWithoutRoom(sizeof(GameOverScreen), 100);
    EXPECT_EQ(Count<GameOverScreen>(), 0);
    EXPECT_NE(game().gameOverPending, PendingGameOverNone);
    if (c.final == 0) {
      EXPECT_EQ(game().lives, -1);
    }
    EXPECT_EQ(game().paused, 0);

    hoard.Release();
    Tick();
    const std::vector<GameOverScreen*> screens = All<GameOverScreen>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->final, c.final);
    EXPECT_EQ(game().gameOverPending, PendingGameOverNone);
    // It runs as the screen does: the world freezes at its insert tick.
    for (int i = 0; i < GameOverScreen::kInsertTick + 1; ++i) Tick();
    EXPECT_EQ(game().frozen, 1);
    EXPECT_EQ(Count<GameOverScreen>(), 1);
  }
}

TEST_F(ScreenRoomTest, AWaitingGameOverIsNotAskedForByADemoAndDoesNotOutliveItsScreen) {
  // A demo's last life ends the demo, not the game.
  game().pendingCommand = CommandArcadeGame;
  PlayerShip* ship = ShipInPlay();
  ASSERT_NE(ship, nullptr);
  game().demoPlaying = 1;
  game().lives = 0;
  hoard.Fill(sizeof(GameOverScreen), 0);
  ship->Die();
  EXPECT_EQ(game().gameOverPending, PendingGameOverNone);
  hoard.Release();

  game().demoPlaying = 0;
  game().pendingCommand = CommandArcadeGame;
  ship = ShipInPlay();
  ASSERT_NE(ship, nullptr);
  game().lives = 0;
  hoard.Fill(sizeof(GameOverScreen), 0);
  ship->Die();
  EXPECT_EQ(game().gameOverPending, PendingGameOverLost);
  hoard.Release();
  game().pendingCommand = CommandMainMenu;
  Tick();
  EXPECT_EQ(game().gameOverPending, PendingGameOverNone);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(Count<GameOverScreen>(), 0);
}

}  // namespace
