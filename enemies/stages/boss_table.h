#pragma once
#include "engine/core/types.h"

// The bosses a StageDirector can end in.
enum BossKind : i32 {
  BossNone,  // the level ends at once: the base Stage::Finish
  BossLevel1,
  BossLevel2,
  BossTri,
  BossOrbit,
  BossArms,  // the arm boss with its arms
  BossShield,
  BossTwin,
  BossArmPair,
  BossKindCount,
};

// The boss of a director's id. Only ids 1 to 25 have a row; every other id
// is BossNone.
BossKind BossFor(i32 id);

// Builds the boss and what belongs to it. False when the kind has no boss
// in the game (BossNone, or one not built yet): the caller ends the level
// without one.
bool CreateBoss(BossKind kind);
