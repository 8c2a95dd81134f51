#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"

// Game code reads actions only; it need not see SDL.
union SDL_Event;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

// One flat space of input codes:
//   0 .. 322          SDL key symbols
//   323 + b           mouse button b (1 .. 5)
//   329 + 32 j + k    joystick j (0 .. 7), k as below
using InputCode = u32;

constexpr InputCode kNumKeyCodes = 323;
constexpr InputCode kMouseCodeBase = 323;
constexpr InputCode kJoystickCodeBase = 329;
constexpr int kMaxJoysticks = 8;
constexpr int kCodesPerJoystick = 32;
constexpr int kJoystickAxes = 6;
constexpr int kJoystickButtons = 16;
constexpr InputCode kNumInputCodes =
    kJoystickCodeBase + kMaxJoysticks * kCodesPerJoystick;  // 585
static_assert(kNumInputCodes == 585, "code space");

// An axis counts as pushed only beyond this magnitude (30% of full travel).
constexpr int kAxisDeadZone = 9830;

// Offsets k within a joystick's 32 codes.
constexpr int kJoyButtonOffset = 12;  // 12 + button
constexpr int kJoyHatUp = 28;
constexpr int kJoyHatRight = 29;
constexpr int kJoyHatDown = 30;
constexpr int kJoyHatLeft = 31;

constexpr InputCode MouseButtonCode(int button) { return kMouseCodeBase + button; }
constexpr InputCode JoystickCode(int joystick, int k) {
  return kJoystickCodeBase + kCodesPerJoystick * joystick + k;
}
constexpr InputCode JoyAxisCode(int joystick, int axis, bool positive) {
  return JoystickCode(joystick, 2 * axis + (positive ? 1 : 0));
}
constexpr InputCode JoyButtonCode(int joystick, int button) {
  return JoystickCode(joystick, kJoyButtonOffset + button);
}
constexpr InputCode JoyHatCode(int joystick, int direction) {
  return JoystickCode(joystick, direction);  // direction: kJoyHatUp .. kJoyHatLeft
}

enum Action { Left, Right, Up, Down, Fire, AutoFire, Special, Button3, Pause };
constexpr int kNumActions = 9;
constexpr int kBindingSlots = 8;

// Codes bound to each action, filled from the front; 0 marks an empty slot.
extern u32 BindingTable[kNumActions][kBindingSlots];

struct JoystickInfo {
  String name;
  SDL_Joystick* handle = nullptr;  // null when the device did not open
  // The device opened; a test record is usable without a handle.
  bool usable = false;
  int numAxes = 0;
  int numButtons = 0;
  int numHats = 0;
};

struct JoyAxes {
  i16 value[kJoystickAxes] = {};
};

struct InputEvent {
  u32 code;
  u32 unicode;
  u32 modifiers;
};

class InputManager {
 public:
  static constexpr int kQueueCapacity = 10;

  InputManager();
  ~InputManager();
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  void NewFrame();
  void Press(InputCode code, u32 unicode, u32 modifiers);
  void Release(InputCode code);
  void HandleEvent(const SDL_Event& event);

  // Window focus came back: nothing may stay held from before.
  void Reset();
  // Drops the presses of the current frame; held codes stay held.
  void ClearPresses();

  bool IsActionHeld(int action) const;
  // A code for a full action drops the action's oldest code.
  void Bind(int action, InputCode code, bool onlyIfUnbound);
  // The default keys, then what pads 0 .. 3 can produce, each code only
  // while its action has a free slot: the keys are never pushed out.
  void ResetBindings();
  bool IsCodeAvailable(InputCode code) const;

  void OpenJoysticks();
  void CloseJoysticks();
  // Appends a device record with no SDL handle behind it at the next
  // index, so tests can stand in for devices of given capabilities.
  void AddTestJoystick(const JoystickInfo& info);

  bool IsHeld(InputCode code) const;
  int PressCount(InputCode code) const;
  int HeldCount() const { return heldCount_; }
  i32 FrameCounter() const { return frameCounter_; }
  int QueueReadIndex() const { return queueReadIndex_; }
  int QueueCount() const { return queue_.count; }
  const InputEvent& QueueEntry(int i) const { return queue_.data[i]; }
  f32 MouseX() const { return mouse_[0]; }
  f32 MouseY() const { return mouse_[1]; }
  f32 MouseMotionX() const { return motion_[0]; }
  f32 MouseMotionY() const { return motion_[1]; }
  const Array<JoystickInfo>& Joysticks() const { return joysticks_; }
  int AxisValue(int joystick, int axis) const { return axes_.data[joystick].value[axis]; }

 private:
  // Brings a code's held state in line with the device's state.
  void SetHeld(InputCode code, bool held);
  void UpdateMouse(int x, int y, bool addMotion);
  void HandleAxis(int joystick, int axis, int value);
  void HandleHat(int joystick, int hat, int bits);

  u8 codes_[kNumInputCodes];  // bit 7 held, bits 0..6 presses this frame
  i32 frameCounter_ = 0;
  i32 heldCount_ = 0;
  i32 queueReadIndex_ = 0;
  f32 mouse_[2] = {0, 0};
  f32 motion_[2] = {0, 0};
  Array<JoystickInfo> joysticks_;  // one record per SDL device index
  Array<JoyAxes> axes_;
  Array<InputEvent> queue_;
};

extern InputManager* TheInputManager;
