/*
 * Holds the tutorial as data: the caption texts and a table of timed rows, which
 * TutorialStage::RunScript reads against its frame counter. The small constexpr helpers only fill
 * in the fields a row's action uses. Rows must stay in frame order, because the reader stops at
 * the first row later than the current frame: a row for frame 300 listed after one for 310 would
 * never run.
 */
#include "frontend/tutorial/tutorial_script.h"

#include "frontend/tutorial/simulate_input.h"

// Each text may have at most 151 characters, newlines included, or TypedCaption cuts its end;
// caption 9 has exactly 151. A doubled newline leaves a blank line in the panel. Single line
// breaks are left to WrapCaption.
const char* const TutorialCaptions[TutorialCaptionCount] = {
    "Use a joystick or cursor keys to move around.",
    "Fire with joystick button 1 or 4. ('Z' on the keyboard.)",
    "Collect gems to increase score multiplier.",
    "In a pinch, tap joystick button 2 or 3. ('X' on the keyboard.)\n\nThis uses all your options to activate a "
    "smart bomb.",
    "Lost options regenerate with time.",
    "Throw options at enemies by holding down the bomb button until a cross-hair appears.",
    "The cross-hair moves in the opposite manner to your ship.",
    "Release the bomb button to launch the option.",
    "Any bullets belonging to enemies killed with the thrown option turn to gems.\n\nAlso, the gems will be "
    "collected automatically.\n\nUse this for big scores!",
    "If you are hit while aiming, the smart bomb will automatically trigger, saving you.",
    "Bombing is less powerful if you have fewer options, and is not available at all whilst you have none.",
    "Of course, your main fire power is also reduced with less options helping you.",
    "Now, just do your best!",
};

namespace {

constexpr u32 kFire = ScriptedFire;
constexpr u32 kBomb = ScriptedBomb;

// Typing takes a frame per character, so a caption needs at least its length in frames before its
// Clear. Caption 1 has 45 characters and starts at 50, so it is complete well before the first
// move at 190.
constexpr TutorialEvent Caption(i32 frame, i32 n) { return {frame, TutorialShowCaption, 0, 0, n}; }
constexpr TutorialEvent Clear(i32 frame) { return {frame, TutorialClearCaption, 0, 0, 0}; }
// A freeze lasts until a Thaw row, so the two come in pairs. The stage's frame count goes on
// meanwhile: the freeze at 385 ends at 485, after 100 frames.
constexpr TutorialEvent Freeze(i32 frame) { return {frame, TutorialFreeze, 0, 0, 0}; }
constexpr TutorialEvent Thaw(i32 frame) { return {frame, TutorialThaw, 0, 0, 0}; }
// An input holds until the next Input row, so a tap takes two: kBomb at 1075 and no buttons at
// 1080 hold the bomb for five frames. A row that only moves the stick must repeat a held button or
// it is released. Input is dropped while the world is frozen, so in a shared frame the Thaw row
// has to come first, as at 485.
constexpr TutorialEvent Input(i32 frame, f32 x, f32 y, u32 buttons = 0) {
  return {frame, TutorialInput, x, y, i32(buttons)};
}
// The frame is tied to later rows: the plane needs its fire delay of 100 ticks before its fans are
// in the air for the thrown option. Move the bomb's release at 2006 along with the planes of 1866
// to 1886.
constexpr TutorialEvent DemoPlaneAt(i32 frame, f32 x) { return {frame, TutorialDemoPlane, x, 0, 0}; }

}  // namespace

// Directions are y-down: up is (0, -1).
const TutorialEvent TutorialScript[] = {
    // Moving.
    Caption(50, 1),
    Input(190, -1, 0),
    Input(200, 1, 0),
    Input(220, -1, 0),
    Input(230, 0, -1),
    // A clockwise circle.
    Input(240, -1, -1),
    Input(250, 0, -1),
    Input(260, 1, -1),
    Input(270, 1, 0),
    Input(280, 1, 1),
    Input(290, 0, 1),
    {295, TutorialSmallPlane, 0, 0, 0},
    Input(300, -1, 1),
    Input(310, -1, 0),
    Input(320, 0, 0),
    Clear(320),
    // Firing.
    Caption(385, 2),
    Freeze(385),
    Thaw(485),
    Input(485, 0, 0),
    Input(505, 0, 0, kFire),
    Input(555, 0, 0),
    Clear(585),
    // Gems.
    Caption(595, 3),
    Freeze(595),
    Thaw(695),
    Input(695, 0, 0),
    Input(720, 0, -1),
    Input(745, 0, 1),
    Input(770, 0, 0),
    {780, TutorialBigPlanes, 0, 0, 0},
    Clear(840),
    // The smart bomb: a five-frame tap.
    Caption(850, 4),
    Freeze(850),
    Thaw(1025),
    Input(1030, 0, -1),
    Input(1045, 0, 0),
    Input(1075, 0, 0, kBomb),
    Input(1080, 0, 0),
    Input(1090, 0, 1),
    Input(1110, -1, 1),
    Input(1122, 1, 0),
    Input(1137, 0, 0),
    Clear(1137),
    // Regrowth.
    Caption(1147, 5),
    Input(1297, -1, 0),
    Input(1312, 0, -1),
    Input(1327, 0, 0),
    Clear(1357),
    // The throw: the bomb stays held from 1477 to 2005.
    Caption(1367, 6),
    Input(1477, 0, 1, kBomb),
    Input(1492, 0, 0, kBomb),
    Clear(1607),
    Caption(1617, 7),
    Input(1717, -1, 0, kBomb),
    Input(1727, 0, 0, kBomb),
    Input(1737, 1, 0, kBomb),
    Input(1747, 0, 0, kBomb),
    Input(1757, -1, -1, kBomb),
    Input(1771, 0, 0, kBomb),
    Input(1781, 1, 0, kBomb),
    Input(1791, 0, 0, kBomb),
    Input(1801, 0, 1, kBomb),
    Input(1816, 0, 0, kBomb),
    Clear(1856),
    DemoPlaneAt(1866, 68),
    Caption(1866, 8),
    DemoPlaneAt(1876, 28),
    DemoPlaneAt(1886, 108),
    Input(2006, 0, 0),
    Clear(2018),
    // Bullets into gems.
    Caption(2028, 9),
    Freeze(2028),
    Thaw(2328),
    Input(2331, 0, 0),
    Clear(2418),
    // The automatic bomb.
    Caption(2428, 10),
    DemoPlaneAt(2503, 89),
    Input(2553, 0, 1, kBomb),
    Input(2583, 0, -1, kBomb),
    Input(2587, 0, 0, kBomb),
    Clear(2723),
    // Fewer options, weaker bombs: a three-frame tap.
    Input(2733, 0, 0),
    Caption(2733, 11),
    DemoPlaneAt(2883, 77),
    Input(3018, 0, 0, kBomb),
    Input(3021, 0, 0),
    Clear(3053),
    // Fewer options, less fire.
    Caption(3063, 12),
    Freeze(3063),
    Thaw(3213),
    Input(3223, 0, -1, kFire),
    Input(3233, 0, 0, kFire),
    Clear(3413),
    Caption(3613, 13),
    Input(3663, 0, 0),
    {TutorialEndFrame, TutorialEnd, 0, 0, 0},
};

// Counted here because the header declares the array without a size; a new row needs no other
// change.
const int TutorialScriptLength = int(sizeof TutorialScript / sizeof TutorialScript[0]);
