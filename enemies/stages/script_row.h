#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"

// One row of a level's spawn script: when it fires, what it spawns and with
// what. A row fires at `first`, first + period, ... `count` times in all
// (absolute stage frames); its n-th firing (n from 0) may shift each of its
// points by n x that point's shift and its fire delay by n x delayStep. A
// single frame is a window of one firing.
enum ScriptSpawn : u8 {
  ScriptSmallPlaneGroup,    // SpawnSmallPlaneGroup (p0, p1, mask)
  ScriptLoopingBigPlane,    // BigPlane on the loop path, fire delay `delay`
  ScriptCarrier,            // Carrier at p0
  ScriptLineBigPlane,       // BigPlane on LineMover (delay, p0, p1, speed)
  ScriptStopAndGoBigPlane,  // BigPlane on StopAndGoMover (p0, p1, p2, speed, pause, speedOut)
  ScriptFormation,          // SpawnPlaneFormation (p0, p1, speed, mask)
  ScriptBoss,               // the stage's Finish
  ScriptDiver,              // PlaneDiver on CurveMover (p0, p1, p2)
  ScriptSwooper,            // PlaneSwooper from p0
  ScriptSpreader,           // PlaneSpreader from p0
  ScriptTurret,             // GroundTurret at p0 of turretType, age clock % 100
  ScriptTank,               // Tank at p0
  ScriptTurretGrid,         // SpawnTurretGrid (p0.x, turretType, otherTurretType)
};

struct ScriptWindow {
  i32 first;
  i32 period;
  i32 count;
};

struct ScriptRow {
  ScriptWindow when;
  ScriptSpawn what;
  Vec2 p0;
  Vec2 p1;
  Vec2 p2;
  Vec2 shift0;  // per firing, of p0, p1 and p2
  Vec2 shift1;
  Vec2 shift2;
  f32 speed;
  f32 speedOut;
  i32 delay;
  i32 delayStep;
  i32 pause;
  i32 mask;  // bit i: member i of a group or formation
  // The ground rows: a turret's type (of a grid, its centre cell's), the
  // type of a grid's other cells, and a turret's head start in ticks.
  i32 turretType = 0;
  i32 otherTurretType = 0;
  i32 clock = 0;
};

constexpr ScriptWindow At(i32 frame) { return {frame, 1, 1}; }
constexpr ScriptWindow Every(i32 first, i32 period, i32 count) { return {first, period, count}; }

// The rows of each kind, so that a script table reads as its timeline.
constexpr ScriptRow SmallPlaneGroupRow(ScriptWindow when, Vec2 from, Vec2 to, i32 mask) {
  return {when, ScriptSmallPlaneGroup, from, to, {}, {}, {}, {}, 0, 0, 0, 0, 0, mask};
}
constexpr ScriptRow LoopingBigPlaneRow(ScriptWindow when, i32 delay, i32 delayStep) {
  return {when, ScriptLoopingBigPlane, {}, {}, {}, {}, {}, {}, 0, 0, delay, delayStep, 0, 0};
}
constexpr ScriptRow CarrierRow(ScriptWindow when, Vec2 at) {
  return {when, ScriptCarrier, at, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0};
}
constexpr ScriptRow LineBigPlaneRow(ScriptWindow when, i32 delay, i32 delayStep, Vec2 from, Vec2 to, f32 speed) {
  return {when, ScriptLineBigPlane, from, to, {}, {}, {}, {}, speed, 0, delay, delayStep, 0, 0};
}
constexpr ScriptRow StopAndGoBigPlaneRow(ScriptWindow when, Vec2 p0, Vec2 p1, Vec2 p2, f32 speedIn, i32 pause,
                                         f32 speedOut, Vec2 shift = {}) {
  return {when, ScriptStopAndGoBigPlane, p0, p1, p2, shift, shift, shift, speedIn, speedOut, 0, 0, pause, 0};
}
constexpr ScriptRow FormationRow(ScriptWindow when, Vec2 from, Vec2 to, f32 speed, i32 mask) {
  return {when, ScriptFormation, from, to, {}, {}, {}, {}, speed, 0, 0, 0, 0, mask};
}
constexpr ScriptRow BossRow(ScriptWindow when) {
  return {when, ScriptBoss, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0};
}
// A diver's three points; per firing, each may move by its own shift.
constexpr ScriptRow DiverRow(ScriptWindow when, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 shift0 = {}, Vec2 shift1 = {},
                             Vec2 shift2 = {}) {
  return {when, ScriptDiver, p0, p1, p2, shift0, shift1, shift2, 0, 0, 0, 0, 0, 0};
}
constexpr ScriptRow SwooperRow(ScriptWindow when, Vec2 start, Vec2 shift = {}) {
  return {when, ScriptSwooper, start, {}, {}, shift, {}, {}, 0, 0, 0, 0, 0, 0};
}
constexpr ScriptRow SpreaderRow(ScriptWindow when, Vec2 start) {
  return {when, ScriptSpreader, start, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0};
}
constexpr ScriptRow TurretRow(ScriptWindow when, Vec2 at, i32 type, i32 clock) {
  return {when, ScriptTurret, at, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0, type, 0, clock};
}
constexpr ScriptRow TankRow(ScriptWindow when, Vec2 at) {
  return {when, ScriptTank, at, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0};
}
constexpr ScriptRow TurretGridRow(ScriptWindow when, f32 x0, i32 centreType, i32 otherType) {
  return {when, ScriptTurretGrid, {x0, 0}, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0, centreType, otherType, 0};
}

// Members of a group or formation: all five, or those of the bits given.
constexpr i32 kAllMembers = 0x1F;
constexpr i32 Members(i32 a) { return 1 << a; }
template <typename... More>
constexpr i32 Members(i32 a, More... more) {
  return (1 << a) | Members(more...);
}

// True when every row starts no earlier than the one before it: the
// driver stops at the first row still to come.
constexpr bool InFrameOrder(const ScriptRow* rows, i32 count) {
  for (i32 i = 1; i < count; ++i) {
    if (rows[i].when.first < rows[i - 1].when.first) return false;
  }
  return true;
}

// True when no row is a boss row: for a stage whose own update brings the
// boss, a boss row would bring a second one.
constexpr bool WithoutBossRow(const ScriptRow* rows, i32 count) {
  for (i32 i = 0; i < count; ++i) {
    if (rows[i].what == ScriptBoss) return false;
  }
  return true;
}
