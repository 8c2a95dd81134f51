#pragma once
#include "engine/core/types.h"

// What a level id plays. -1 is the How-To-Play tutorial; every other id
// chooses its stage by its remainder by 20, which takes the sign of the id,
// so no negative id reaches the two level stages:
//   remainder 1  Level1Stage   (1, 21, 41, ...)
//   remainder 2  Level2Stage   (2, 22, 42, ...)
//   otherwise    StageDirector (the boss starts and pattern scenes by id)
// Ids 20 to 39 start at their boss.
enum StageKind : i32 {
  StageTutorial,
  StageLevel1,
  StageLevel2,
  StageDirected,
};

constexpr i32 TutorialLevelId = -1;

constexpr StageKind StageKindOf(i32 level) {
  if (level == TutorialLevelId) return StageTutorial;
  switch (level % 20) {
    case 1:
      return StageLevel1;
    case 2:
      return StageLevel2;
    default:
      return StageDirected;
  }
}

// The level starts with its stage's Finish, right after the stage is built.
constexpr bool StartsAtBoss(i32 level) { return level / 20 == 1; }
