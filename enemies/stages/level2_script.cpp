#include "enemies/stages/level2_script.h"

#include "enemies/ground/ground_turret.h"
#include "enemies/stages/script_driver.h"
#include "enemies/stages/script_row.h"

namespace {

constexpr i32 kSmall = GroundTurretSmall;
constexpr i32 kJittered = GroundTurretJittered;
constexpr i32 kBig = GroundTurretBig;

// Rows of one frame spawn in this order. Where rows meet, the opening
// divers come before the frame-125 ground, and a swooper before its
// frame's diver.
constexpr ScriptRow kRows[] = {
    // Two fans of divers from the top right, 15 frames apart; at 15 and 30
    // the first fan's diver comes first.
    DiverRow(Every(0, 15, 3), {232, -32}, {280, 50}, {192, 260}, {40, 0}, {0, 48}, {72, 0}),
    DiverRow(Every(15, 15, 3), {220, -32}, {250, 40}, {190, 260}, {32, 0}, {0, 20}, {64, 0}),
    TurretGridRow(At(25), 40, kJittered, kSmall),
    // Across the screen and back up, left to right at 50 and 100, right to
    // left at 75 and 125.
    DiverRow(Every(50, 50, 2), {0, -32}, {160, 100}, {320, -32}),
    DiverRow(Every(75, 50, 2), {320, -32}, {160, 68}, {0, -32}),
    TankRow(At(125), {300, -20}),
    TankRow(At(125), {20, -76}),
    TurretRow(At(125), {24, -180}, kJittered, 0),
    SwooperRow(At(275), {160, -16}),
    SwooperRow(At(375), {96, -16}),
    SwooperRow(At(375), {224, -16}),
    TurretGridRow(At(575), 200, kSmall, kJittered),
    TurretRow(At(675), {84, -32}, kJittered, 50),
    TurretRow(At(675), {124, -56}, kJittered, 75),
    TurretRow(At(775), {240, -32}, kBig, 0),
    TurretRow(At(775), {32, -100}, kBig, 0),
    TurretRow(At(1257), {160, -32}, kBig, 0),
    TurretRow(At(1257), {224, -50}, kBig, 0),
    TurretRow(At(1257), {160, -68}, kSmall, 80),
    TurretRow(At(1257), {224, -86}, kSmall, 70),
    TurretRow(At(1257), {192, -77}, kSmall, 70),
    TurretRow(At(1257), {112, -32}, kJittered, 0),
    TurretRow(At(1257), {112, -56}, kJittered, 55),
    TurretRow(At(1257), {272, -50}, kJittered, 50),
    TurretRow(At(1257), {272, -74}, kJittered, 75),
    // The swoopers at (48, -16) and then (272, -16), each before the diver
    // of its frame.
    SwooperRow(Every(1457, 50, 2), {48, -16}, {224, 0}),
    // Crossing dives, right to left at 1457 + 50n, left to right between.
    DiverRow(Every(1457, 50, 5), {220, -32}, {180, 120}, {140, 260}),
    DiverRow(Every(1482, 50, 4), {100, -32}, {140, 120}, {180, 260}),
    // Pairs mirrored about x 160: straight down and back up at x 32, then
    // down at x 64 and away over the far side.
    DiverRow(At(1739), {32, -32}, {32, 120}, {32, -32}),
    DiverRow(At(1739), {288, -32}, {288, 120}, {288, -32}),
    DiverRow(At(1771), {64, -32}, {64, 120}, {-64, -32}),
    DiverRow(At(1771), {256, -32}, {256, 120}, {384, -32}),
    TurretRow(At(1907), {48, -16}, kSmall, 50),
    TurretRow(At(1907), {24, -32}, kSmall, 50),
    TurretRow(At(1907), {48, -48}, kSmall, 25),
    TurretRow(At(1907), {272, -66}, kSmall, 50),
    TurretRow(At(1907), {296, -82}, kSmall, 50),
    TurretRow(At(1907), {272, -98}, kSmall, 25),
    TankRow(At(2107), {64, -20}),
    TankRow(At(2107), {300, -76}),
    SpreaderRow(At(2207), {160, -16}),
    SpreaderRow(At(2207), {80, -16}),
    SpreaderRow(At(2207), {240, -16}),
    // Two fans of divers, one swinging out to the right and one to the
    // left; each frame the right one first.
    DiverRow(Every(2407, 15, 3), {144, -32}, {232, 50}, {144, 260}, {40, 0}, {0, 48}, {72, 0}),
    DiverRow(Every(2407, 15, 3), {156, -32}, {88, 50}, {176, 260}, {-40, 0}, {0, 48}, {-72, 0}),
    // Nothing more: the boss comes from the stage.
};
constexpr i32 kRowCount = i32(sizeof kRows / sizeof kRows[0]);
static_assert(InFrameOrder(kRows, kRowCount), "the driver needs the rows in frame order");
static_assert(WithoutBossRow(kRows, kRowCount), "Level2Stage brings the boss; a row would bring a second");

}  // namespace

void RunLevel2Script(i32 frame) { RunScriptRows(kRows, kRowCount, frame, nullptr); }
