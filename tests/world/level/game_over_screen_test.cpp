/*
 * Drives the game over screen update by update with held keys and checks its phases, name entry
 * and drawing. Phase 0 shows the texts and inserts the score at tick 135, phase 1 slides the table
 * in, phase 2 takes a name if there is a new entry, phase 3 shows the finished table, and phase 4
 * begins with the request for the main menu. Score, lives, the frozen flag and the table are
 * shared through TheGame. The drawing tests skip the updates and set the screen's fields directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/sound_ids.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/played_sounds.h"
#include "tests/world/level/level_fixture.h"
#include "world/core/high_score_table.h"
#include "world/level/game_over_screen.h"

namespace {

class GameOverWorld : public LevelWorld {
 protected:
  // Score and lives are in place before the constructor runs. The default of -1 lives matters: a
  // screen that is not final goes away at its first update when lives are 0 or more.
  GameOverScreen* Make(bool final, i64 score, i32 lives = -1) {
    TheGame->score = score;
    TheGame->lives = lives;
    screen = new GameOverScreen(final);
    EXPECT_NE(screen, nullptr);
    world().MergePending();
    return screen;
  }

  // Updates the screen alone and not the whole world, so one step is one tick of the current
  // phase.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) screen->Update();
  }

  // One update with the key down, one with it up.
  void Tap(InputCode code) {
    // A tap costs two ticks, which tests that count ticks have to add up. The press takes effect
    // in the first of them.
    HoldOnly({code});
    Step();
    HoldOnly({});
    Step();
  }

  // From a fresh screen to the first update of the name entry.
  void ReachNameEntry() {
    Step(GameOverScreen::kInsertTick);
    // The score given to Make has to beat a row of the table, or there is no entry to name. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(screen->newEntry, 0);
    Tap(kFireKey);
    // The slide takes 60 ticks; the bound of 100 keeps a phase that does not change from hanging
    // the test.
    for (int u = 0; u < 100 && screen->phase == 1; ++u) Step();
    ASSERT_EQ(screen->phase, 2);
  }

  std::string Name() const {
    // newEntry is used as an index, so call this only between the insert at tick 135 and the save,
    // which sets it back to -1.
    const HighScoreEntry& e = TheGame->highScores.entries[screen->newEntry];
    return std::string(e.name, 3);
  }

  static bool Exists(const char* path) { return std::filesystem::exists(path); }

  // The screen made last. Step, Tap and Name work on it, so Make has to come first.
  GameOverScreen* screen = nullptr;
};

TEST_F(GameOverWorld, ScoreGoesInAfterEveryEqualOrHigherEntryAtTick135) {
  struct Case {
    i64 score;
    i32 entry;
  };
  // With the default table, 500 only equals row 8 and lands in row 9, while 501 takes row 8. A
  // score of 10 equals the last row and does not get in, which leaves newEntry at -1.
  const Case cases[] = {
      {0, -1}, {10, -1}, {11, 9}, {500, 9}, {501, 8}, {1000000, 1}, {1000001, 0}, {MaxScore, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    {
      ScopedPoolsEnabled heap(0);
      TheGame->highScores.Reset();
    }
    HighScoreEntry before[HighScoreTable::kEntryCount];
    // Copied before the insert, because the screen changes the game's own table.
    for (i32 i = 0; i < HighScoreTable::kEntryCount; ++i) before[i] = TheGame->highScores.entries[i];
    TheGame->frozen = 0;
    Make(false, c.score);

    // Stops one tick short, so the single step further down has to do both the insert and the
    // freeze.
    Step(GameOverScreen::kInsertTick - 1);
    EXPECT_EQ(TheGame->frozen, 0);
    EXPECT_EQ(TheGame->highScores.entries[9].score, before[9].score);
    Step();
    EXPECT_EQ(TheGame->frozen, 1);
    EXPECT_EQ(screen->newEntry, c.entry);

    const Array<HighScoreEntry>& now = TheGame->highScores.entries;
    ASSERT_EQ(now.count, HighScoreTable::kEntryCount);
    for (i32 i = 0; i < now.count; ++i) {
      SCOPED_TRACE(i);
      if (i == c.entry) {
        EXPECT_EQ(now[i].score, c.score);
        EXPECT_EQ(std::string(now[i].name, 3), "   ");
      } else {
        // Rows above the entry stay and those below move down by one. With 501 in row 8, row 9
        // holds the former row 8 with 500 points, and the old last row with 10 points drops out.
        const HighScoreEntry& expected = (c.entry < 0 || i < c.entry) ? before[i] : before[i - 1];
        EXPECT_EQ(now[i].score, expected.score);
        EXPECT_EQ(std::string(now[i].name, 3), std::string(expected.name, 3));
      }
    }
    if (c.entry == 0) {
      EXPECT_EQ(std::string(now[1].name, 3), "URV");
    }
    screen->dead = true;
  }
}

TEST_F(GameOverWorld, PressesBeforeTick135AreIgnoredThenOnePressShowsTheSlidingTable) {
  Make(false, 0);
  Step(9);
  Tap(kFireKey);  // updates 10, 11
  Step(87);
  Tap(kSpecialKey);  // 99, 100
  // 9 + 2 + 87 + 2 + 32 = 132 updates so far, so the key goes down in update 133.
  Step(32);
  HoldOnly({kFireKey});  // pressed at 133, still down at 135: no new press
  Step(3);
  HoldOnly({});
  EXPECT_EQ(screen->phaseTicks, 135);
  EXPECT_EQ(screen->phase, 0);
  EXPECT_EQ(TheGame->frozen, 1);

  // Ticks 136 to 139 pass with the key up, which makes the key down at 140 a new press.
  Step(4);
  HoldOnly({kFireKey});
  Step();
  // Without a new entry the press still opens the sliding table, and no
  // more than that.
  EXPECT_EQ(screen->phase, 1);
  EXPECT_EQ(screen->phaseTicks, 0);
  HoldOnly({});
  Step(5);
  EXPECT_EQ(screen->phase, 1);

  // The next press settles the table; the one after it goes to the menu.
  HoldOnly({kSpecialKey});
  // With no name to enter, a press cuts the slide short and phase 2 is skipped.
  Step();
  EXPECT_EQ(screen->phase, 3);
  EXPECT_EQ(screen->phaseTicks, 0);
  Step(3);  // held: no new press
  EXPECT_EQ(screen->phase, 3);
  EXPECT_TRUE(FadeCommands().empty());
  Tap(kFireKey);
  EXPECT_EQ(screen->phase, 4);
  EXPECT_EQ(FadeCommands(), std::vector<i32>{CommandMainMenu});
  // Further updates in phase 4 must not ask for the menu a second time.
  Step(50);
  EXPECT_EQ(FadeCommands().size(), 1u);
}

TEST_F(GameOverWorld, LeftAloneTheScreenRunsItsPhasesByTime) {
  Make(true, 0, 0);
  // Phase 0 ends with its 500th update. Phase 3 is different by one: it lasts through 300 updates
  // and ends with the 301st.
  Step(499);
  EXPECT_EQ(screen->phase, 0);
  Step();
  EXPECT_EQ(screen->phase, 1);
  Step(59);
  EXPECT_EQ(screen->phase, 1);
  Step();  // 60 ticks of sliding; without an entry straight to the table
  EXPECT_EQ(screen->phase, 3);
  Step(300);
  EXPECT_EQ(screen->phase, 3);
  EXPECT_TRUE(FadeCommands().empty());
  Step();
  EXPECT_EQ(screen->phase, 4);
  EXPECT_EQ(FadeCommands(), std::vector<i32>{CommandMainMenu});
}

TEST_F(GameOverWorld, ButtonsHeldAtCreationCountOnlyOnceReleasedAndPressedAgain) {
  HoldOnly({kFireKey, kSpecialKey});
  Make(false, 0);
  // 200 updates go well past tick 135, from where presses count, so only the lack of a new press
  // keeps the screen in phase 0.
  Step(200);
  EXPECT_EQ(screen->phase, 0);
  HoldOnly({kSpecialKey});
  Step();
  EXPECT_EQ(screen->phase, 0);  // releasing one is no press
  // Special has been down all along; fire going down again is enough for a press.
  HoldOnly({kFireKey, kSpecialKey});
  Step();
  EXPECT_EQ(screen->phase, 1);
}

TEST_F(GameOverWorld, TappingFireEntersAAAAndTheThirdPressSavesTheTable) {
  PlayedSounds played;
  Make(false, 2000000);
  Step(GameOverScreen::kInsertTick);
  Tap(kFireKey);
  ASSERT_EQ(screen->phase, 1);
  // With a name to enter, the table slides in for its full 60 ticks
  // whatever is pressed.
  for (int i = 0; i < 29; ++i) Tap(kFireKey);
  EXPECT_EQ(screen->phase, 1);
  Step();
  ASSERT_EQ(screen->phase, 2);
  EXPECT_EQ(screen->newEntry, 0);
  EXPECT_EQ(screen->cursor, 0);
  EXPECT_EQ(Name(), "A  ");
  // Take also empties the list, so the later check sees just the three presses of the name entry.
  EXPECT_TRUE(played.Take().empty());

  Tap(kFireKey);
  EXPECT_EQ(Name(), "AA ");
  Tap(kFireKey);
  EXPECT_EQ(Name(), "AAA");
  // The third letter already shows but still needs its own press, so nothing has been saved yet.
  EXPECT_FALSE(Exists(HighScoreTable::kPath));

  HoldOnly({kFireKey});
  Step();
  EXPECT_EQ(played.Take(), std::vector<int>(3, SoundConfirm));
  EXPECT_EQ(screen->phase, 3);
  EXPECT_EQ(screen->newEntry, -1);
  EXPECT_EQ(screen->phaseTicks, 0);
  ASSERT_TRUE(Exists(HighScoreTable::kPath));
  EXPECT_FALSE(Exists((std::string(HighScoreTable::kPath) + ".tmp").c_str()));
  {
    ScopedPoolsEnabled heap(0);
    HighScoreTable saved;
    // Loads into a separate table, so the checks look at the file and not at what the game holds
    // in memory.
    saved.LoadSave(HighScoreTable::kPath, "rb");
    ASSERT_EQ(saved.entries.count, HighScoreTable::kEntryCount);
    EXPECT_EQ(std::string(saved.entries[0].name, 3), "AAA");
    EXPECT_EQ(saved.entries[0].score, 2000000);
    EXPECT_EQ(std::string(saved.entries[1].name, 3), "URV");
  }

  // Still held: the same press does not also leave the table.
  Step(2);
  EXPECT_EQ(screen->phase, 3);
  HoldOnly({});
  Step();
  Tap(kFireKey);
  EXPECT_EQ(screen->phase, 4);
  EXPECT_EQ(FadeCommands(), std::vector<i32>{CommandMainMenu});
}

TEST_F(GameOverWorld, HeldStickMovesOneLetterAtOnceThenEveryFifthTickFromThe30th) {
  Make(false, 2000000);
  ReachNameEntry();
  PlayedSounds played;
  HoldOnly({kRightKey});
  for (int tick = 1; tick <= 40; ++tick) {
    Step();
    // The push itself gives B, then C comes at tick 30, D at 35 and E at 40. In between, the
    // letter has to hold still and no sound may play.
    const char expected = tick < 30 ? 'B' : tick < 35 ? 'C' : tick < 40 ? 'D' : 'E';
    ASSERT_EQ(Name()[0], expected) << tick;
    std::vector<int> sound;
    if (tick == 1) sound = {SoundMove};
    if (tick >= 30 && tick % 5 == 0) sound = {SoundRepeat};
    ASSERT_EQ(played.Take(), sound) << tick;
  }
  // Let go and push again: one letter at once.
  HoldOnly({});
  Step();
  HoldOnly({kRightKey});
  Step();
  EXPECT_EQ(Name()[0], 'F');
  EXPECT_EQ(screen->repeatCounter, 1);
  // Going straight from right to left counts as a new push: the letter moves at once and the
  // counter restarts at -1, its sign giving the direction.
  HoldOnly({kLeftKey});
  Step();
  EXPECT_EQ(Name()[0], 'E');
  EXPECT_EQ(screen->repeatCounter, -1);
  EXPECT_EQ(played.Take(), std::vector<int>(2, SoundMove));
}

TEST_F(GameOverWorld, DeleteIsNeverTheFirstLetterAndGoesBackFromTheSecond) {
  Make(false, 2000000);
  ReachNameEntry();
  PlayedSounds played;
  const int move = SoundMove, confirm = SoundConfirm, back = SoundBack;

  // First letter: left from A wraps past '<' to '?', special does nothing.
  Tap(kLeftKey);
  EXPECT_EQ(Name(), "?  ");
  Tap(kSpecialKey);
  EXPECT_EQ(screen->cursor, 0);
  EXPECT_EQ(Name(), "?  ");
  EXPECT_EQ(played.Take(), std::vector<int>{move});
  // '<' is passed over in this direction too, so three steps right from '?' give A, B and C.
  Tap(kRightKey);
  Tap(kRightKey);
  Tap(kRightKey);
  EXPECT_EQ(Name(), "C  ");

  // Second letter: it starts on the first one's letter.
  Tap(kFireKey);
  EXPECT_EQ(screen->cursor, 1);
  EXPECT_EQ(Name(), "CC ");
  // Going back blanks the second letter and resumes the first where it stood: index 2 is C, with A
  // as 0.
  Tap(kSpecialKey);
  EXPECT_EQ(screen->cursor, 0);
  EXPECT_EQ(screen->letterIndex, 2);
  EXPECT_EQ(Name(), "C  ");
  EXPECT_EQ(played.Take(), (std::vector<int>{move, move, move, confirm, back}));

  // Left from A on the second letter reaches '<'; fire on it deletes.
  Tap(kFireKey);
  // The second letter starts at C, so three steps left pass B and A and end on '<'.
  Tap(kLeftKey);
  Tap(kLeftKey);
  Tap(kLeftKey);
  EXPECT_EQ(Name(), "C< ");
  Tap(kFireKey);
  EXPECT_EQ(screen->cursor, 0);
  EXPECT_EQ(Name(), "C  ");
  EXPECT_EQ(screen->phase, 2);
  EXPECT_EQ(played.Take(), (std::vector<int>{confirm, move, move, move, back}));

  // Third letter: special clears it and returns to the second.
  Tap(kFireKey);
  Tap(kRightKey);
  // The third letter starts as a copy of the second, hence CDD.
  Tap(kFireKey);
  EXPECT_EQ(screen->cursor, 2);
  EXPECT_EQ(Name(), "CDD");
  Tap(kSpecialKey);
  EXPECT_EQ(screen->cursor, 1);
  EXPECT_EQ(Name(), "CD ");
  EXPECT_FALSE(Exists(HighScoreTable::kPath));
  EXPECT_EQ(played.Take(), (std::vector<int>{confirm, move, confirm, back}));
}

TEST_F(GameOverWorld, ScreenThatIsNotFinalGoesWhenLivesAreBack) {
  struct Case {
    bool final;
    i32 lives;
    bool removed;
  };
  const Case cases[] = {
      {false, 0, true}, {false, 3, true}, {false, -1, false}, {true, 0, false}, {true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.final << " " << c.lives);
    Make(c.final, 0, c.lives);
    // Frozen beforehand, so that a removed screen can be seen to let the game run again.
    TheGame->frozen = 1;
    Step();
    EXPECT_EQ(screen->dead, c.removed);
    EXPECT_EQ(TheGame->frozen, c.removed ? 0 : 1);
    // Removal comes before the tick is counted, so a removed screen is still at 0.
    EXPECT_EQ(screen->phaseTicks, c.removed ? 0 : 1);
    screen->dead = true;
  }
}

TEST_F(GameOverWorld, OnlyTheFinalScreenForbidsPausing) {
  TheGame->pauseAllowed = 1;
  Make(false, 0);
  EXPECT_EQ(TheGame->pauseAllowed, 1);
  EXPECT_EQ(screen->final, 0);
  // The 2 lives play no part; the final flag alone turns pausing off, already at construction.
  Make(true, 0, 2);
  EXPECT_EQ(TheGame->pauseAllowed, 0);
  EXPECT_EQ(screen->final, 1);
  EXPECT_EQ(screen->order, DrawOrderGameOverScreen);
}

// "Game Over" after 30 ticks, the screen darkening after 90, "New High
// Score!" with the entry's badge after 160.
TEST_F(GameOverWorld, FirstPhaseDarkensThenShowsGameOverAndTheNewEntrysBadge) {
  DrawRecorder drawn;
  drawn.Provide(RankSprites, 10);
  const DrawCall gameOver = DrawnText(124, 116, "Game Over", 0xffffff);
  const DrawCall newHighScore = DrawnText(100, 132, "New High Score!", 0xffffff);
  auto dim = [](f32 alpha) { return DrawnScreenRect(0.25f, 0.25f, 0.25f, alpha); };
  auto badge = [](int rank) { return DrawnFrame(RankSprites, rank, Vec2(152, 142)); };
  struct Case {
    i32 ticks;
    i32 newEntry;
    std::vector<DrawCall> calls;
  };
  // The alpha is (ticks - 90) / 70, capped at 0.65. Tick 125 gives 35 / 70 = 0.5; tick 160 would
  // give 1 and stays at the cap. The 0.5 passed to Draw does not shift it.
  const Case cases[] = {
      {0, 3, {}},
      {30, 3, {}},
      {31, 3, {gameOver}},
      {90, -1, {gameOver}},
      {91, -1, {dim(1.0f / 70.0f), gameOver}},
      {125, 3, {dim(0.5f), gameOver}},
      {160, 3, {dim(0.65f), gameOver}},
      {161, -1, {dim(0.65f), gameOver}},
      {161, 3, {dim(0.65f), gameOver, newHighScore, badge(3)}},
      {499, 0, {dim(0.65f), gameOver, newHighScore, badge(0)}},
  };
  Make(true, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tick " << c.ticks << ", entry " << c.newEntry);
    screen->phaseTicks = c.ticks;
    screen->newEntry = c.newEntry;
    screen->Draw(0.5f);
    EXPECT_EQ(drawn.Take(), c.calls);
  }
}

// The dimmed table: rows slide in alternately from the right and the left
// in phase 1, the new entry flashes with the phase ticks, and its selected
// letter is the cursor while the name is entered.
TEST_F(GameOverWorld, TableRowsSlideInThenTheNewEntryFlashesWithItsLetter) {
  DrawRecorder drawn;
  drawn.Provide(RankSprites, 10);
  struct Case {
    const char* name;
    i32 phase;
    i32 ticks;
    f32 t;
    i32 newEntry;
    i32 cursor;
    // Expected x of each row. A row is 16 pixels away for each tick it still lacks, even rows to
    // the right and odd ones to the left. At 3 + 0.5 ticks row 0 lacks 6.5 of 10, so x is 160 +
    // 104 = 264; row 1 lacks 11.5 of 15, so x is 160 - 184 = -24.
    f32 x[HighScoreTable::kEntryCount];
    // The phase ticks, which make the new entry flash; other rows get 0.
    int entryFlags;
    // The cursor in phase 2 and -1 in the other phases, even where the cursor field holds some
    // value.
    int entrySelected;
  };
  const Case cases[] = {
      // Row i is in place from 10 + 5 i ticks on.
      {"sliding, early", 1, 3, 0.5f, 4, 0, {264, -24, 424, -184, 584, -344, 744, -504, 904, -664}, 3, -1},
      {"sliding, late", 1, 40, 0.0f, -1, 0, {160, 160, 160, 160, 160, 160, 160, 80, 320, -80}, 0, -1},
      {"name entry", 2, 7, 0.5f, 4, 1, {160, 160, 160, 160, 160, 160, 160, 160, 160, 160}, 7, 1},
      {"finished table", 3, 12, 0.5f, -1, 3, {160, 160, 160, 160, 160, 160, 160, 160, 160, 160}, 0, -1},
      {"fading out", 4, 0, 0.5f, -1, 3, {160, 160, 160, 160, 160, 160, 160, 160, 160, 160}, 0, -1},
  };
  Make(true, 0);
  const Array<HighScoreEntry>& entries = TheGame->highScores.entries;
  ASSERT_EQ(entries.count, HighScoreTable::kEntryCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->phase = c.phase;
    screen->phaseTicks = c.ticks;
    screen->newEntry = c.newEntry;
    screen->cursor = c.cursor;
    screen->Draw(c.t);
    // The dimming stays at its cap after phase 0 and is drawn first, so the rows stand on top of
    // it.
    std::vector<DrawCall> expected = {DrawnScreenRect(0.25f, 0.25f, 0.25f, 0.65f)};
    for (i32 i = 0; i < entries.count; ++i) {
      const bool entry = i == c.newEntry;
      expected.push_back(DrawnRow(std::string(entries[i].name, 3), entries[i].score, c.x[i], 32 + 20 * i, i,
                                  entry ? c.entryFlags : 0, entry ? c.entrySelected : -1));
    }
    EXPECT_EQ(drawn.Take(), expected);
  }
}

}  // namespace
