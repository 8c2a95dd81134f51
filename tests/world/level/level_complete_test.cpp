/*
 * Steps the object that closes a finished level and checks what its frame counter sets off. Past
 * 50 it steers the ship through the scripted stick, and past 200 it asks for the next level once
 * the ship is above the screen. On levels 2 and 22 it adds a bonus for the remaining lives at 200
 * instead, and at 601 it brings in the final game over screen. Update counts before it acts, so
 * tests that jump ahead set the counter to one less than the value they want.
 */
#include "world/level/level_complete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/draw_recorder.h"
#include "tests/support/music_recorder.h"
#include "tests/world/level/level_fixture.h"
#include "world/level/game_over_screen.h"
#include "world/level/pending_screens.h"

namespace {

class LevelCompleteWorld : public LevelWorld {
 protected:
  LevelComplete* Make() {
    LevelComplete* complete = CreateLevelComplete();
    EXPECT_NE(complete, nullptr);
    world().MergePending();
    return complete;
  }
};

TEST_F(LevelCompleteWorld, DuringADemoTheFirstUpdateEndsThePlayback) {
  TheGame->level = 2;
  TheGame->demoPlaying = 1;
  TheGame->playerPos = Vec2(160, -100);
  ReplayCursor = 40;
  LevelComplete* complete = Make();
  complete->Update();
  EXPECT_TRUE(complete->dead);
  EXPECT_EQ(ReplayCursor, -1);
  // The demo exit comes before the counting, so the counter has not moved.
  EXPECT_EQ(complete->frameCounter, 0);
  EXPECT_EQ(TheGame->scriptedInput, 0);
  // Even at the bonus frame nothing is added and nothing follows.
  complete->frameCounter = LevelComplete::kBonusAt - 1;
  complete->Update();
  EXPECT_EQ(TheGame->score, 0);
  EXPECT_TRUE(FadeCommands().empty());
  EXPECT_TRUE(Find<GameOverScreen>().empty());
}

TEST_F(LevelCompleteWorld, FliesTheShipOutWithARampingScriptedStick) {
  // The ramp reaches 1 twenty updates after the script starts.
  auto ramp = [](i32 f) { return std::min(double(f - 50) * 0.05, 1.0); };
  struct Case {
    i32 counter;  // after the update
    Vec2 ship;
    f32 x;  // expected stick, as the double sums stored in floats give it
    f32 y;
  };
  // The x stick pulls towards 160 and the y stick turns from down to up at counter 75. At 60 the
  // ramp is 0.5, so x = -40 * 0.025 * 0.5 = -0.5 and y = 15 * 0.1 * 0.5 + 3 = 3.75. The extra 3 is
  // not ramped and needs both a counter below 70 and a ship high enough on the screen.
  const Case cases[] = {
      {51, Vec2(100, 50), f32(60.0 * 0.025 * ramp(51)), f32(24.0 * 0.1 * ramp(51) + 3.0)},
      {60, Vec2(200, 99), f32(-40.0 * 0.025 * ramp(60)), f32(15.0 * 0.1 * ramp(60) + 3.0)},
      {69, Vec2(160, 150), 0.0f, f32(6.0 * 0.1 * ramp(69))},   // low on the screen: no push down
      {70, Vec2(100, 50), f32(60.0 * 0.025), f32(5.0 * 0.1)},  // ramp full, push over
      {75, Vec2(100, 50), f32(60.0 * 0.025), 0.0f},
      {100, Vec2(159.5f, 10), f32(0.5 * 0.025), f32(-25.0 * 0.1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    LevelComplete* complete = Make();
    complete->frameCounter = c.counter - 1;
    TheGame->playerPos = c.ship;
    // Some buttons start out set, to show that the script releases them.
    TheGame->scriptedButtons = 7;
    complete->Update();
    EXPECT_EQ(TheGame->scriptedInput, 1);
    EXPECT_EQ(TheGame->scriptedButtons, 0u);
    EXPECT_EQ(TheGame->scriptedStick.x, c.x);
    EXPECT_EQ(TheGame->scriptedStick.y, c.y);
    complete->dead = true;
  }
  // Rising ever faster after counter 75.
  EXPECT_LT(LevelComplete::FlyOutStick(200, Vec2(160, 0)).y, LevelComplete::FlyOutStick(100, Vec2(160, 0)).y);
}

TEST_F(LevelCompleteWorld, ShipIsLeftAloneForItsFirstFiftyUpdates) {
  LevelComplete* complete = Make();
  for (int u = 1; u <= 50; ++u) complete->Update();
  EXPECT_EQ(TheGame->scriptedInput, 0);
  // The 51st update is the first with the counter past 50.
  complete->Update();
  EXPECT_EQ(TheGame->scriptedInput, 1);
}

TEST_F(LevelCompleteWorld, NextLevelComesOnlyPastCounterTwoHundredWithTheShipGone) {
  struct Case {
    const char* name;
    f32 shipY;
    int requestedAt;  // 0: never within 1000 updates
  };
  // The edge itself counts as on screen: -32 keeps the ship there, while -33 in a later test is
  // gone.
  const Case cases[] = {
      {"gone from the start: at 201", -40.0f, 201},
      {"on the edge stays", -32.0f, 0},
      {"on screen stays", 120.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks take any fade command as the request, so a case must not start with the one left
    // by the case before.
    RestartOnHeap();
    TheGame->level = 1;
    LevelComplete* complete = Make();
    for (int u = 1; u <= 1000; ++u) {
      TheGame->playerPos = Vec2(160, c.shipY);
      complete->Update();
      const bool requested = !FadeCommands().empty();
      // Checked after each update, so a request that comes too early fails just like one that
      // comes late or not at all.
      ASSERT_EQ(requested, c.requestedAt != 0 && u >= c.requestedAt) << u;
      ASSERT_EQ(complete->dead, requested) << u;
      if (requested) break;
    }
    if (c.requestedAt != 0) {
      EXPECT_EQ(FadeCommands(), std::vector<i32>{CommandNextLevel});
    }
    EXPECT_TRUE(Find<GameOverScreen>().empty());
    EXPECT_EQ(TheGame->score, 0);
  }
}

TEST_F(LevelCompleteWorld, ShipLeavingLaterEndsTheLevelAtTheNextUpdate) {
  LevelComplete* complete = Make();
  TheGame->playerPos = Vec2(160, 0);
  // Twice the waiting time has passed, so from here on only the ship's position holds the level
  // back.
  for (int u = 1; u <= 400; ++u) complete->Update();
  EXPECT_FALSE(complete->dead);
  TheGame->playerPos = Vec2(160, -33);
  complete->Update();
  EXPECT_TRUE(complete->dead);
  EXPECT_EQ(FadeCommands(), std::vector<i32>{CommandNextLevel});
}

TEST_F(LevelCompleteWorld, LastLevelAddsTheLivesBonusOnceThenOpensTheFinalScreenAt601) {
  for (i32 level : {2, 22}) {
    SCOPED_TRACE(level);
    RestartOnHeap();
    TheGame->level = level;
    TheGame->lives = 2;
    TheGame->multiplier = 3;
    TheGame->score = 1000;
    TheGame->pauseAllowed = 1;
    LevelComplete* complete = Make();
    MusicRecorder music;
    // The ship is above the screen from the start, which on another level would ask for the next
    // one at update 201.
    for (int u = 1; u <= 601; ++u) {
      TheGame->playerPos = Vec2(160, -100);  // long gone: no next level here
      complete->Update();
      // 2 lives * 500 * multiplier 3 = 3000, added at update 200 and not again, so the score stays
      // at 4000.
      ASSERT_EQ(TheGame->score, u < 200 ? 1000 : 1000 + 2 * 500 * 3) << u;
      // The music fades out over 5 s as the final screen comes.
      ASSERT_EQ(music.Take(), u == 601 ? std::vector<MusicCall>{MusicFadeOut(5000)} : std::vector<MusicCall>{}) << u;
      ASSERT_EQ(Find<GameOverScreen>().size(), u == 601 ? 1u : 0u) << u;
      ASSERT_EQ(complete->dead, u == 601) << u;
      ASSERT_EQ(TheGame->pauseAllowed, u == 601 ? 0 : 1) << u;
    }
    EXPECT_TRUE(FadeCommands().empty());
    GameOverScreen* screen = Find<GameOverScreen>()[0];
    EXPECT_EQ(screen->final, 1);
    EXPECT_EQ(screen->phase, 0);
    // The new screen has not been updated yet, so no score has been inserted.
    EXPECT_EQ(screen->newEntry, -1);
    EXPECT_EQ(screen->order, DrawOrderGameOverScreen);
  }
}

TEST_F(LevelCompleteWorld, LivesBonusFollowsAddScore) {
  struct Case {
    i32 lives;
    i32 multiplier;
    i64 before;
    i64 after;
  };
  // 3 lives with multiplier 1 give 1500. In the last row 1 * 500 * 2 = 1000 would pass the limit
  // by 990, and the score stops at MaxScore.
  const Case cases[] = {
      {0, 5, 100, 100},
      {3, 1, 0, 1500},
      {1, 2, MaxScore - 10, MaxScore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    TheGame->level = 2;
    TheGame->lives = c.lives;
    TheGame->multiplier = c.multiplier;
    TheGame->score = c.before;
    LevelComplete* complete = Make();
    complete->frameCounter = LevelComplete::kBonusAt - 1;
    complete->Update();
    EXPECT_EQ(TheGame->score, c.after);
    complete->dead = true;
  }
}

TEST_F(LevelCompleteWorld, FinalScreenWithoutRoomIsLeftToTheGameSceneAndComesWithRoom) {
  TheGame->level = 2;
  LevelComplete* complete = Make();
  complete->frameCounter = LevelComplete::kFinalScreenAfter;
  // Filled only after Make, so that the shortage meets the game over screen and not the object
  // under test.
  FillPoolClass(sizeof(GameOverScreen), 0);
  complete->Update();
  EXPECT_TRUE(complete->dead);
  EXPECT_TRUE(Find<GameOverScreen>().empty());
  // The object is dead and will not try again, so this flag is what carries the request over to
  // StepWorld.
  EXPECT_EQ(TheGame->gameOverPending, PendingGameOverFinal);
  // Still no room: the attempt fails and the request has to outlast it, or the step after the
  // release would make nothing.
  TheGame->StepWorld();
  EXPECT_TRUE(Find<GameOverScreen>().empty());
  ReleasePoolClass();
  TheGame->StepWorld();
  ASSERT_EQ(Find<GameOverScreen>().size(), 1u);
  EXPECT_EQ(Find<GameOverScreen>()[0]->final, 1);
  EXPECT_EQ(TheGame->pauseAllowed, 0);
  EXPECT_EQ(TheGame->gameOverPending, PendingGameOverNone);
}

// Nothing until the ship is flown; the last level adds its lines one by
// one, each in white and centred on x 160.
TEST_F(LevelCompleteWorld, DrawsItsLinesCentredOnceTheirCountersPass) {
  DrawRecorder drawn;
  // Each character is 8 pixels wide: 14 characters make 112, so the line starts at 160 - 56 = 104.
  const DrawCall complete = DrawnText(104, 60, "Level Complete", 0xffffff);
  const DrawCall wellDone = DrawnText(120, 80, "Well done!", 0xffffff);
  // Kept in a string of its own, because a hex escape takes in every hex digit after it: written
  // straight before 500, the digits would become part of the escape.
  const std::string times = "\x80";  // the multiplication sign
  const DrawCall bonus = DrawnText(72, 100, "Lives bonus: 2 " + times + "500 " + times + "3", 0xffffff);
  const DrawCall defeated = DrawnText(8, 120, "You have defeated this two level demo!", 0xffffff);
  struct Case {
    i32 level;
    i32 counter;
    std::vector<DrawCall> calls;
  };
  // Pairs of counters on both sides of 50, 150, 200 and 250 show that a line appears only once its
  // value is passed. Level 1 never gets more than the first line.
  const Case cases[] = {
      {1, 0, {}},
      {1, 50, {}},
      {1, 51, {complete}},
      {1, 600, {complete}},
      {2, 50, {}},
      {2, 51, {complete}},
      {2, 150, {complete}},
      {2, 151, {complete, wellDone}},
      {2, 200, {complete, wellDone}},
      {2, 201, {complete, wellDone, bonus}},
      {2, 250, {complete, wellDone, bonus}},
      {2, 251, {complete, wellDone, bonus, defeated}},
      {22, 50, {}},
      {22, 600, {complete, wellDone, bonus, defeated}},
  };
  TheGame->lives = 2;
  TheGame->multiplier = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", counter " << c.counter);
    TheGame->level = c.level;
    LevelComplete* shown = Make();
    // Draw works from the counter and the game's values, so no updates are run and no bonus is
    // added here.
    shown->frameCounter = c.counter;
    shown->Draw(0.5f);
    EXPECT_EQ(drawn.Take(), c.calls);
    shown->dead = true;
  }

  // The bonus line stays centred on its length.
  TheGame->level = 2;
  TheGame->lives = 12;
  TheGame->multiplier = 10;
  LevelComplete* shown = Make();
  shown->frameCounter = 300;
  shown->Draw(0.0f);
  const std::vector<DrawCall> calls = drawn.Take();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[2], DrawnText(64, 100, "Lives bonus: 12 " + times + "500 " + times + "10", 0xffffff));
}

TEST_F(LevelCompleteWorld, CreationSetsLevelFinishedOnlyWhenMade) {
  FillPoolClass(sizeof(LevelComplete), 0);
  EXPECT_EQ(CreateLevelComplete(), nullptr);
  // A failed creation must leave the flag alone, or the level would count as finished with nothing
  // there to end it.
  EXPECT_EQ(TheGame->levelFinished, 0);
  ReleasePoolClass();
  EXPECT_NE(CreateLevelComplete(), nullptr);
  EXPECT_EQ(TheGame->levelFinished, 1);
}

}  // namespace
