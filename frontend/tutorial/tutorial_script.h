#pragma once
#include "engine/core/types.h"

// What one row of the tutorial's script does.
enum TutorialAction : u8 {
  TutorialShowCaption,  // arg: caption number, 1..13
  TutorialClearCaption,
  TutorialFreeze,
  TutorialThaw,
  TutorialInput,       // (x, y) the stick, arg the ScriptedButton bits
  TutorialSmallPlane,  // a target that never fires, down the column x 80
  TutorialBigPlanes,   // the four big planes that stop and aim
  TutorialDemoPlane,   // x: the column
  TutorialEnd,
};

struct TutorialEvent {
  i32 frame;
  TutorialAction action;
  f32 x;
  f32 y;
  i32 arg;
};

// The whole show, in frame order; rows of one frame run in listed order.
extern const TutorialEvent TutorialScript[];
extern const int TutorialScriptLength;

constexpr int TutorialCaptionCount = 13;
// Caption n (1..13) is TutorialCaptions[n - 1].
extern const char* const TutorialCaptions[TutorialCaptionCount];

constexpr i32 TutorialEndFrame = 3763;
// While caption 11 explains that bombing weakens with fewer options, a
// missing option does not come back as long as one is left.
constexpr i32 TutorialHoldRegrowthFrom = 2733;
constexpr i32 TutorialHoldRegrowthTo = 3032;  // inclusive
