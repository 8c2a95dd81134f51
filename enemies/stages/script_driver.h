#pragma once
#include "enemies/stages/script_row.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

class LoopPathMover;
class Stage;

// Runs the rows of a spawn script that fire at `frame`, in table order, so
// that the objects of one frame get their serials and random draws in the
// order the script lists them. `stage` is the stage whose Finish a boss row
// calls. The rows must be in frame order (InFrameOrder).
void RunScriptRows(const ScriptRow* rows, i32 count, i32 frame, Stage* stage);

// Whether `row` fires at `frame`; *n is then its firing number, from 0.
bool ScriptRowFires(const ScriptRow& row, i32 frame, i32* n);

// Up to five SmallPlanes on LineMovers from `from` to `to` at 1.5 pixels a
// tick, members 0 and 1 leading, 2 and 3 trailing wide, 4 in the middle;
// bit i of memberMask for member i.
void SpawnSmallPlaneGroup(const Vec2* from, const Vec2* to, i32 memberMask);

// A GroundTurret of `type` at `at` whose age starts at clock % 100.
void SpawnTurret(const Vec2* at, i32 type, i32 clock);

// Seven turrets in a checkerboard of five columns and three rows from
// (x0, -16) right and up; the centre cell's turret is of centreType, the
// others of otherType. Each cell has its own clock.
void SpawnTurretGrid(f32 x0, i32 centreType, i32 otherType);

// The BigPlane's loop: straight down at x 125, one clockwise turn of radius
// 40 round (85, 60) in 100 ticks, then down and away. Null when the mover
// could not be made.
LoopPathMover* NewLoopPathMover(i32 fireDelay);
