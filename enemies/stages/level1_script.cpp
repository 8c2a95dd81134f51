/*
 * Holds the level as one constant table of spawn rows and passes it to the shared row runner
 * together with the frame and the stage. Each row carries its own frame or repeating window, so
 * timing is changed in the table alone. The frame order of the rows is checked at compile time.
 */
#include "enemies/stages/level1_script.h"

#include "enemies/stages/script_driver.h"
#include "enemies/stages/script_row.h"

namespace {

// Both big planes of frame 2235, which come again at 2535.
constexpr ScriptRow RightStopAndGo(ScriptWindow when) {
  return StopAndGoBigPlaneRow(when, {370, 32}, {270, 32}, {370, -18}, 1.5f, 150, 2.0f);
}
// Mirrors RightStopAndGo about x 160: 370 becomes -50 and 270 becomes 50. A change to one side
// needs its mirrored twin in the other, or the pair no longer matches.
constexpr ScriptRow LeftStopAndGo(ScriptWindow when) {
  return StopAndGoBigPlaneRow(when, {-50, 32}, {50, 32}, {-50, -18}, 1.5f, 150, 2.0f);
}

// Rows of one frame spawn in this order.
constexpr ScriptRow kRows[] = {
    SmallPlaneGroupRow(At(25), {80, -80}, {80, 320}, kAllMembers),
    SmallPlaneGroupRow(At(205), {240, -80}, {240, 320}, kAllMembers),
    SmallPlaneGroupRow(At(385), {240, -80}, {240, 320}, Members(0, 1, 2, 4)),
    // Fire delays 30, 40, 50.
    LoopingBigPlaneRow(Every(385, 27, 3), 30, 10),
    CarrierRow(At(485), {192, -48}),
    SmallPlaneGroupRow(At(635), {60, -80}, {20, 320}, Members(0, 2, 4)),
    SmallPlaneGroupRow(At(785), {280, -80}, {300, 320}, Members(1, 3, 4)),
    SmallPlaneGroupRow(At(935), {40, -80}, {80, 320}, Members(0, 1)),
    SmallPlaneGroupRow(At(935), {280, -80}, {240, 320}, Members(0, 1)),
    CarrierRow(At(1085), {60, -48}),
    CarrierRow(At(1085), {260, -48}),
    SmallPlaneGroupRow(At(1285), {160, -80}, {160, 320}, kAllMembers),
    SmallPlaneGroupRow(At(1385), {160, -80}, {160, 320}, kAllMembers),
    LineBigPlaneRow(Every(1685, 50, 1), 80, 0, {160, -40}, {160, 280}, 1.5f),
    // In from the right, fire delays 100, 70, 40.
    LineBigPlaneRow(Every(1735, 50, 3), 100, -30, {370, 80}, {270, 80}, 2.0f),
    // Across from the left, fire delays 100, 80, 60.
    LineBigPlaneRow(Every(1810, 50, 3), 100, -20, {-50, 30}, {370, 30}, 2.0f),
    FormationRow(At(1935), {70, -80}, {70, 320}, 1.0f, kAllMembers),
    // Stopping at y 64, 104 and 144.
    StopAndGoBigPlaneRow(Every(1960, 25, 3), {370, 64}, {270, 64}, {370, 14}, 1.0f, 150, 2.0f, {0, 40}),
    FormationRow(At(2085), {250, -80}, {250, 320}, 1.0f, kAllMembers),
    RightStopAndGo(At(2235)),
    LeftStopAndGo(At(2235)),
    FormationRow(At(2385), {70, -80}, {70, 320}, 1.0f, kAllMembers),
    FormationRow(At(2385), {250, -80}, {250, 320}, 1.0f, kAllMembers),
    FormationRow(At(2455), {160, -80}, {160, 320}, 1.1f, kAllMembers),
    RightStopAndGo(At(2535)),
    LeftStopAndGo(At(2535)),
    BossRow(At(Level1BossFrame)),
};
constexpr i32 kRowCount = i32(sizeof kRows / sizeof kRows[0]);
// A repeating row is placed by its first frame, not its last: the one from 1735 spawns at 1735,
// 1785 and 1835, yet the row starting at 1810 follows it.
static_assert(InFrameOrder(kRows, kRowCount), "the driver needs the rows in frame order");

}  // namespace

void RunLevel1Script(i32 frame, Stage* stage) { RunScriptRows(kRows, kRowCount, frame, stage); }
