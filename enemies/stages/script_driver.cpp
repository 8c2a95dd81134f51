#include "enemies/stages/script_driver.h"

#include "enemies/ground/ground_turret.h"
#include "enemies/ground/tank.h"
#include "enemies/paths/line_mover.h"
#include "enemies/paths/loop_path_mover.h"
#include "enemies/paths/stop_and_go_mover.h"
#include "enemies/planes/big_plane.h"
#include "enemies/planes/carrier.h"
#include "enemies/planes/plane_diver.h"
#include "enemies/planes/plane_formation.h"
#include "enemies/planes/plane_spreader.h"
#include "enemies/planes/plane_swooper.h"
#include "enemies/planes/small_plane.h"
#include "world/level/stage.h"

namespace {

// A group member's place relative to the group's line, and when it starts
// firing.
struct GroupMember {
  Vec2 offset;
  i32 fireDelay;
};
constexpr GroupMember kGroupMembers[] = {
    {{24, 30}, 75}, {{-24, 30}, 90}, {{48, -30}, 105}, {{-48, -30}, 120}, {{0, 0}, 135},
};
constexpr f32 kGroupSpeed = 1.5f;

// The loop path, point by point: ticks to reach the point, the point, and
// the velocity per tick there.
struct LoopPoint {
  i32 frames;
  Vec2 point;
  Vec2 velocity;
};
constexpr LoopPoint kLoopPath[] = {
    {0, {125, -32}, {0, 2.2f}},   // enters from above at x 125
    {41, {125, 60}, {0, 2.2f}},   // trunc((60 + 32) / 2.2)
    {25, {85, 100}, {-2.2f, 0}},  // bottom of the loop
    {25, {45, 60}, {0, -2.2f}},   // left
    {25, {85, 20}, {2.2f, 0}},    // top
    {25, {125, 60}, {0, 2.2f}},   // back where the loop began
    {96, {125, 272}, {0, 2.2f}},  // trunc((272 - 60) / 2.2), below the screen
};

// The turret grid: five columns 16 apart, three rows 32 apart going up
// from y -16, a turret in every other cell.
constexpr i32 kGridColumns = 5;
constexpr i32 kGridRows = 3;
constexpr f32 kGridColumnStep = 16.0f;
constexpr f32 kGridRowStep = 32.0f;
constexpr f32 kGridTopY = -16.0f;
constexpr i32 kGridCentreColumn = 2;
constexpr i32 kGridCentreRow = 1;
// Spreads the grid's clocks over the cells, so that its turrets do not fire
// in step.
constexpr i32 kGridColumnClock = 123;
constexpr i32 kGridRowClock = 234;
constexpr i32 kClockPeriod = 100;

// The plane takes the mover over; a mover left without its plane is freed
// here. A plane is never made without a mover: it would stand at (0, 0)
// for a tick.
template <typename Plane>
void Launch(Mover* mover) {
  if (mover == nullptr) return;
  if (new Plane(mover) == nullptr) delete mover;
}

void SpawnRow(const ScriptRow& row, i32 n, Stage* stage) {
  const Vec2 p0 = row.p0 + row.shift0 * f32(n);
  const Vec2 p1 = row.p1 + row.shift1 * f32(n);
  const Vec2 p2 = row.p2 + row.shift2 * f32(n);
  const i32 delay = row.delay + row.delayStep * n;
  switch (row.what) {
    case ScriptSmallPlaneGroup:
      SpawnSmallPlaneGroup(&p0, &p1, row.mask);
      break;
    case ScriptLoopingBigPlane:
      Launch<BigPlane>(NewLoopPathMover(delay));
      break;
    case ScriptCarrier:
      new Carrier(&p0);
      break;
    case ScriptLineBigPlane:
      Launch<BigPlane>(new LineMover(delay, &p0, &p1, row.speed));
      break;
    case ScriptStopAndGoBigPlane:
      Launch<BigPlane>(new StopAndGoMover(&p0, &p1, &p2, row.speed, row.pause, row.speedOut));
      break;
    case ScriptFormation:
      SpawnPlaneFormation(&p0, &p1, row.speed, row.mask);
      break;
    case ScriptBoss:
      if (stage != nullptr) stage->Finish();
      break;
    case ScriptDiver:
      new PlaneDiver(&p0, &p1, &p2);
      break;
    case ScriptSwooper:
      new PlaneSwooper(&p0);
      break;
    case ScriptSpreader:
      new PlaneSpreader(&p0);
      break;
    case ScriptTurret:
      SpawnTurret(&p0, row.turretType, row.clock);
      break;
    case ScriptTank:
      new Tank(&p0);
      break;
    case ScriptTurretGrid:
      SpawnTurretGrid(p0.x, row.turretType, row.otherTurretType);
      break;
  }
}

}  // namespace

bool ScriptRowFires(const ScriptRow& row, i32 frame, i32* n) {
  const ScriptWindow& w = row.when;
  if (frame < w.first || w.period <= 0) return false;
  const i32 d = frame - w.first;
  if (d % w.period != 0 || d / w.period >= w.count) return false;
  *n = d / w.period;
  return true;
}

void RunScriptRows(const ScriptRow* rows, i32 count, i32 frame, Stage* stage) {
  for (i32 i = 0; i < count; ++i) {
    // Rows are in frame order: nothing after this one can fire yet.
    if (frame < rows[i].when.first) return;
    i32 n = 0;
    if (ScriptRowFires(rows[i], frame, &n)) SpawnRow(rows[i], n, stage);
  }
}

void SpawnSmallPlaneGroup(const Vec2* from, const Vec2* to, i32 memberMask) {
  for (i32 i = 0; i < i32(sizeof kGroupMembers / sizeof kGroupMembers[0]); ++i) {
    if ((memberMask & (1 << i)) == 0) continue;
    const GroupMember& m = kGroupMembers[i];
    Launch<SmallPlane>(new LineMover(m.fireDelay, *from + m.offset, *to + m.offset, kGroupSpeed));
  }
}

LoopPathMover* NewLoopPathMover(i32 fireDelay) {
  LoopPathMover* mover = new LoopPathMover(fireDelay);
  if (mover == nullptr) return nullptr;
  for (const LoopPoint& p : kLoopPath) mover->path.AddPointWithVelocity(p.frames, p.point, p.velocity);
  return mover;
}

void SpawnTurret(const Vec2* at, i32 type, i32 clock) {
  GroundTurret* turret = new GroundTurret(at, type);
  if (turret != nullptr) turret->age += clock % kClockPeriod;
}

void SpawnTurretGrid(f32 x0, i32 centreType, i32 otherType) {
  for (i32 i = 0; i < kGridColumns; ++i) {
    for (i32 j = 0; j < kGridRows; ++j) {
      // A checkerboard: the middle row in the even columns, the outer rows
      // in the odd ones.
      if ((i % 2 == 0) != (j == kGridCentreRow)) continue;
      const Vec2 at(x0 + kGridColumnStep * f32(i), kGridTopY - kGridRowStep * f32(j));
      const bool centre = i == kGridCentreColumn && j == kGridCentreRow;
      SpawnTurret(&at, centre ? centreType : otherType, (kGridColumnClock * i + kGridRowClock * j) % kClockPeriod);
    }
  }
}
