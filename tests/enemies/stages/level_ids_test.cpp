// Which stage a level id gets, whether it starts at its boss, which boss a
// director's id ends in, and which ground a director scrolls.
#include "enemies/stages/level_ids.h"

#include <gtest/gtest.h>

#include <climits>

#include "enemies/stages/boss_table.h"
#include "enemies/stages/stage_director.h"

namespace {

struct LevelIdCase {
  i32 id;
  StageKind stage;
  bool atBoss;
};

// The cases fit a split by 20: the remainder picks the stage and a quotient of 1 means the boss
// start. So 41 gives remainder 1 and StageLevel1, but 41 / 20 is 2 and it starts normally. Id -1
// stands outside that rule as the tutorial.
TEST(LevelIds, EachIdGetsItsStageAndTheTwentiesStartAtTheirBoss) {
  const LevelIdCase cases[] = {
      {-1, StageTutorial, false},
      {1, StageLevel1, false},
      {2, StageLevel2, false},
      {3, StageDirected, false},
      {8, StageDirected, false},
      {11, StageDirected, false},
      {12, StageDirected, false},
      {19, StageDirected, false},
      {20, StageDirected, true},
      {21, StageLevel1, true},
      {22, StageLevel2, true},
      {23, StageDirected, true},
      {39, StageDirected, true},
      {40, StageDirected, false},
      {41, StageLevel1, false},
      {42, StageLevel2, false},
      {61, StageLevel1, false},
      {0, StageDirected, false},
      // Negative remainders are never 1 or 2; -20 / 20 is -1, not 1.
      {-5, StageDirected, false},
      {-19, StageDirected, false},
      {-21, StageDirected, false},
      {-22, StageDirected, false},
      {-20, StageDirected, false},
      {-39, StageDirected, false},
      {INT_MIN, StageDirected, false},
      {INT_MAX, StageDirected, false},  // INT_MAX % 20 == 7
  };
  for (const LevelIdCase& c : cases) {
    EXPECT_EQ(StageKindOf(c.id), c.stage) << "id " << c.id;
    EXPECT_EQ(StartsAtBoss(c.id), c.atBoss) << "id " << c.id;
  }
}

// The table is indexed by the id itself, so slot 0 is there for id 0 and the last slot, 25, is the
// end of the second block of bosses.
TEST(BossTable, IdsOneToTwentyFiveHaveTheirBossesAndNoOtherIdHasOne) {
  const BossKind expected[26] = {
      BossNone,                                                                       // 0
      BossLevel2, BossLevel1, BossTri,                                                // 1 2 3
      BossNone,   BossNone,   BossNone,   BossNone, BossNone,    BossNone, BossNone,  // 4..10
      BossLevel2, BossLevel1, BossTri,                                                // 11 12 13
      BossNone,   BossNone,   BossNone,   BossNone, BossNone,    BossNone, BossNone,  // 14..20
      BossOrbit,  BossArms,   BossShield, BossTwin, BossArmPair,                      // 21..25
  };
  for (i32 id = 0; id <= 25; ++id) EXPECT_EQ(BossFor(id), expected[id]) << "id " << id;
  // Read at id - 1: the neighbours of the rows and the extremes must not be
  // turned into an index.
  for (i32 id : {26, 27, 40, 1000, -1, -5, -24, INT_MIN, INT_MIN + 1, INT_MAX}) {
    // INT_MIN is in the list because id - 1 overflows a signed integer there, while INT_MIN + 1
    // still has a valid predecessor.
    EXPECT_EQ(BossFor(id), BossNone) << "id " << id;
  }
}

TEST(BossTable, NoBossKindBuildsNothing) {
  EXPECT_FALSE(CreateBoss(BossNone));
  EXPECT_FALSE(CreateBoss(BossKindCount));
  // The cast makes a value below the first kind, so both ends of the range are tried.
  EXPECT_FALSE(CreateBoss(BossKind(-1)));
}

TEST(StageDirector, LevelOneGroundGoesToIdsOneAfterATenIncludingNegativeOnes) {
  // A plain id % 10 == 1 would miss the negative ids, since -9 % 10 is -9 in C++. What they share
  // is that id - 1 divides by ten: -9 - 1 is -10.
  for (i32 id : {1, 11, 21, 31, 41, 101, -9, -19, -99}) EXPECT_TRUE(StageDirector::UsesLevel1Ground(id)) << id;
  // Ending in the digit 1 is not enough below zero: -11 is one before -10, not one after a ten.
  for (i32 id : {0, 2, 3, 9, 10, 12, 20, 40, -1, -2, -11, -21, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(StageDirector::UsesLevel1Ground(id)) << id;
  }
}

}  // namespace
