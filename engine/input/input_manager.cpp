/*
 * Turns SDL events into one table of input codes shared by keys, mouse buttons and joystick
 * controls, and maps actions onto those codes. HandleEvent routes an event to Press or Release,
 * directly or through SetHeld for axes and hats, and queries such as IsActionHeld read the
 * resulting state. NewFrame starts a frame by dropping its predecessor's presses while keeping
 * what is held. Joysticks have to be opened before their codes can be bound, since Bind refuses
 * codes of devices that are not there.
 */
#include "engine/input/input_manager.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

// One row per action, filled from the front; 0 marks an empty slot and ends the row. The table is
// global, so bindings outlive an InputManager.
u32 BindingTable[kNumActions][kBindingSlots];
InputManager* TheInputManager = nullptr;

namespace {

// Each byte of codes_ holds two things: bit 7 says the code is down now, the low seven bits count
// its presses in this frame.
constexpr u8 kHeldBit = 0x80;
constexpr u8 kPressMask = 0x7f;

// Default bindings, keyboard first; the joystick rows follow per joystick.
struct DefaultBinding {
  int action;
  InputCode code;
};

constexpr DefaultBinding kKeyDefaults[] = {
    {Left, SDLK_LEFT},
    {Right, SDLK_RIGHT},
    {Up, SDLK_UP},
    {Down, SDLK_DOWN},
    {Fire, SDLK_z},
    {Fire, SDLK_LCTRL},
    {Special, SDLK_x},
    {Special, SDLK_LSHIFT},
    {Pause, SDLK_p},
    {Pause, SDLK_PAUSE},
    {Pause, SDLK_ESCAPE},
};

// Code offsets within one joystick, in binding order.
constexpr DefaultBinding kJoystickDefaults[] = {
    {Left, kJoyHatLeft},
    {Right, kJoyHatRight},
    {Up, kJoyHatUp},
    {Down, kJoyHatDown},
    {Left, 0},  // axis 0 negative
    {Right, 1},
    {Up, 2},  // axis 1 negative
    {Down, 3},
    {Fire, kJoyButtonOffset + 0},
    {Special, kJoyButtonOffset + 1},
    {Special, kJoyButtonOffset + 2},
    {Fire, kJoyButtonOffset + 3},
    {Pause, kJoyButtonOffset + 4},
    {Pause, kJoyButtonOffset + 8},
    {Pause, kJoyButtonOffset + 9},
};
constexpr int kDefaultJoysticks = 4;

// Slots fill from the front, so an empty last slot means room is left.
bool HasFreeSlot(int action) { return BindingTable[action][kBindingSlots - 1] == 0; }

bool IsBoundAnywhere(InputCode code) {
  for (auto& slots : BindingTable)
    for (u32 slot : slots)
      if (slot == code) return true;
  return false;
}

// Closes the gap at slot i by moving the later slots down.
void RemoveSlot(u32* slots, int i) {
  for (; i < kBindingSlots - 1; ++i) slots[i] = slots[i + 1];
  // The cleared last slot keeps the row free of gaps: with four slots, removing slot 1 from 5, 7,
  // 9, 0 leaves 5, 9, 0, 0.
  slots[kBindingSlots - 1] = 0;
}

}  // namespace

InputManager::InputManager() {
  std::memset(codes_, 0, sizeof codes_);
  queue_.Reserve(kQueueCapacity);
  joysticks_.Reserve(kMaxJoysticks);
  axes_.Reserve(kMaxJoysticks);
}

InputManager::~InputManager() { CloseJoysticks(); }

// Has to run before the frame's events are handled, or it would wipe their presses. A byte of
// 0x83, held with three presses, becomes 0x80.
void InputManager::NewFrame() {
  queue_.Clear();
  motion_[0] = motion_[1] = 0;
  ++frameCounter_;
  queueReadIndex_ = 0;
  for (u8& c : codes_) c &= kHeldBit;
}

void InputManager::Press(InputCode code, u32 unicode, u32 modifiers) {
  if (code >= kNumInputCodes) return;
  u8& c = codes_[code];
  // heldCount_ counts codes, not presses, so a repeated press of a code that is already down
  // leaves it alone. Two presses in a row take the byte from 0x00 to 0x81 and then 0x82.
  if (!(c & kHeldBit)) ++heldCount_;
  // The count saturates rather than carry into the held bit.
  if ((c & kPressMask) < kPressMask) ++c;
  c |= kHeldBit;
  // The queue is a fixed buffer: extra presses still count, unqueued.
  if (queue_.count < kQueueCapacity) queue_.Add(InputEvent{code, unicode, modifiers});
}

void InputManager::Release(InputCode code) {
  if (code >= kNumInputCodes) return;
  u8& c = codes_[code];
  // A release without a matching press, for instance after Reset, must not lower the count.
  if (c & kHeldBit) --heldCount_;
  // The press count stays, so a tap that starts and ends within one frame is still seen by
  // PressCount.
  c &= kPressMask;
}

// Unlike ClearPresses this also forgets what is held: a key that is physically down reads as up
// until its next press event. The mouse position is kept.
void InputManager::Reset() {
  std::memset(codes_, 0, sizeof codes_);
  queue_.Clear();
  motion_[0] = motion_[1] = 0;
  heldCount_ = 0;
}

void InputManager::ClearPresses() {
  for (u8& c : codes_) c &= kHeldBit;
  queue_.Clear();
}

bool InputManager::IsHeld(InputCode code) const {
  return code < kNumInputCodes && (codes_[code] & kHeldBit) != 0;
}

int InputManager::PressCount(InputCode code) const {
  return code < kNumInputCodes ? codes_[code] & kPressMask : 0;
}

void InputManager::SetHeld(InputCode code, bool held) {
  // Axis and hat events report a state, not a change. Acting only on a difference makes a stick
  // that sends many values beyond the dead zone count as one press.
  if (IsHeld(code) == held) return;
  if (held)
    Press(code, 0, 0);
  else
    Release(code);
}

void InputManager::UpdateMouse(int x, int y, bool addMotion) {
  // Motion adds up over the frame: moves from 100 to 110 and on to 130 give 30. The position is
  // updated even when the step is not counted, so the next move starts from the right place.
  if (addMotion) {
    motion_[0] += static_cast<f32>(x) - mouse_[0];
    motion_[1] += static_cast<f32>(y) - mouse_[1];
  }
  mouse_[0] = static_cast<f32>(x);
  mouse_[1] = static_cast<f32>(y);
}

void InputManager::HandleAxis(int joystick, int axis, int value) {
  // Events name the SDL device index; only devices with a record count.
  if (joystick >= axes_.count || axis >= kJoystickAxes) return;
  axes_.data[joystick].value[axis] = static_cast<i16>(value);
  // Each axis drives two codes, one per direction. A jump from far negative to far positive
  // releases the first and presses the second in one call; a value exactly at the dead zone holds
  // neither.
  SetHeld(JoyAxisCode(joystick, axis, false), value < -kAxisDeadZone);
  SetHeld(JoyAxisCode(joystick, axis, true), value > kAxisDeadZone);
}

void InputManager::HandleHat(int joystick, int hat, int bits) {
  if (joystick >= kMaxJoysticks || hat != 0) return;
  // The bits give the hat's whole state, so a diagonal holds two codes at once and a centred hat,
  // with no bits set, releases all four.
  SetHeld(JoyHatCode(joystick, kJoyHatUp), (bits & SDL_HAT_UP) != 0);
  SetHeld(JoyHatCode(joystick, kJoyHatDown), (bits & SDL_HAT_DOWN) != 0);
  SetHeld(JoyHatCode(joystick, kJoyHatLeft), (bits & SDL_HAT_LEFT) != 0);
  SetHeld(JoyHatCode(joystick, kJoyHatRight), (bits & SDL_HAT_RIGHT) != 0);
}

void InputManager::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int sym = event.key.keysym.sym;
      // Press checks only against the size of the whole table; this narrower test keeps a key out
      // of the codes beyond the keyboard range.
      if (sym < 0 || sym >= static_cast<int>(kNumKeyCodes)) return;
      if (event.type == SDL_KEYDOWN)
        Press(sym, event.key.keysym.unicode, event.key.keysym.mod);
      else
        Release(sym);
      return;
    }
    case SDL_MOUSEMOTION:
      UpdateMouse(event.motion.x, event.motion.y, true);
      return;
    case SDL_MOUSEBUTTONDOWN:
      UpdateMouse(event.button.x, event.button.y, true);
      if (event.button.button >= 1 && event.button.button <= 5)
        Press(MouseButtonCode(event.button.button), 0, 0);
      return;
    case SDL_MOUSEBUTTONUP:
      UpdateMouse(event.button.x, event.button.y, false);
      if (event.button.button >= 1 && event.button.button <= 5)
        Release(MouseButtonCode(event.button.button));
      return;
    case SDL_JOYAXISMOTION:
      HandleAxis(event.jaxis.which, event.jaxis.axis, event.jaxis.value);
      return;
    case SDL_JOYHATMOTION:
      HandleHat(event.jhat.which, event.jhat.hat, event.jhat.value);
      return;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      const int j = event.jbutton.which, b = event.jbutton.button;
      // A button number past the limit would run out of this joystick's own range of codes.
      if (j >= kMaxJoysticks || b >= kJoystickButtons) return;
      if (event.type == SDL_JOYBUTTONDOWN)
        Press(JoyButtonCode(j, b), 0, 0);
      else
        Release(JoyButtonCode(j, b));
      return;
    }
    default:
      return;
  }
}

bool InputManager::IsActionHeld(int action) const {
  if (action < 0 || action >= kNumActions) return false;
  for (u32 code : BindingTable[action]) {
    // Rows have no gaps, so the first empty slot ends the search.
    if (code == 0) return false;
    if (IsHeld(code)) return true;
  }
  return false;
}

void InputManager::Bind(int action, InputCode code, bool onlyIfUnbound) {
  // A joystick code is accepted only while an opened device has that control, so pad bindings have
  // to be made after OpenJoysticks.
  if (action < 0 || action >= kNumActions || code < 1 || !IsCodeAvailable(code)) return;
  if (onlyIfUnbound && IsBoundAnywhere(code)) return;

  u32* slots = BindingTable[action];
  int i = 0;
  while (i < kBindingSlots && slots[i] != 0 && slots[i] != code) ++i;
  // Binding a code again to the same action changes nothing, not even its place in the order of
  // age.
  if (i < kBindingSlots && slots[i] == code) return;
  if (i == kBindingSlots) {
    // Full: the oldest binding makes room.
    RemoveSlot(slots, 0);
    // With four slots, a full row a, b, c, d has become b, c, d, 0, and the new code goes last.
    i = kBindingSlots - 1;
  }
  slots[i] = code;

  // A code drives one action only.
  for (int other = 0; other < kNumActions; ++other) {
    if (other == action) continue;
    u32* o = BindingTable[other];
    // Removal moves the next code into slot s, so s steps back to look at the same slot again.
    for (int s = 0; s < kBindingSlots; ++s)
      if (o[s] == code) RemoveSlot(o, s--);
  }
}

void InputManager::ResetBindings() {
  // Clearing comes first because the defaults are bound only if unbound, and a code left in the
  // table would be refused.
  std::memset(BindingTable, 0, sizeof BindingTable);
  for (const DefaultBinding& d : kKeyDefaults) Bind(d.action, d.code, true);
  // A pad's code that finds its action full is left out instead of pushing
  // the oldest binding out: with several pads the keyboard would otherwise
  // stop working, and the first pad keeps its controls over later ones.
  for (int j = 0; j < kDefaultJoysticks; ++j)
    for (const DefaultBinding& d : kJoystickDefaults)
      if (HasFreeSlot(d.action)) Bind(d.action, JoystickCode(j, d.code), true);
}

// Within a joystick's block the axis codes come first, two per axis, then the buttons, then the
// hat. The tests go from the highest offset down, so each one only needs a lower bound.
bool InputManager::IsCodeAvailable(InputCode code) const {
  if (code < kJoystickCodeBase) return true;
  if (code >= kNumInputCodes) return false;
  const int j = (code - kJoystickCodeBase) / kCodesPerJoystick;
  const int k = (code - kJoystickCodeBase) % kCodesPerJoystick;
  if (j >= joysticks_.count) return false;
  const JoystickInfo& info = joysticks_.data[j];
  if (!info.usable) return false;
  if (k >= kJoyHatUp) return info.numHats >= 1;
  if (k >= kJoyButtonOffset) return info.numButtons > k - kJoyButtonOffset;
  // Offset 3 is the positive side of axis 1, as 3 / 2 = 1, and needs a device with at least two
  // axes.
  return info.numAxes > k / 2;
}

void InputManager::OpenJoysticks() {
  // Handles have to be closed before the subsystem goes down, as they do not survive it. The
  // restart makes SDL look for devices afresh.
  CloseJoysticks();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  SDL_JoystickEventState(SDL_ENABLE);

  const int n = SDL_NumJoysticks();
  Log("Num Joysticks: %d\n", n);
  for (int i = 0; i < n && i < kMaxJoysticks; ++i) {
    const char* name = SDL_JoystickName(i);
    if (!name) name = "";
    Log("  %d: %s\n", i, name);
    JoystickInfo info;
    info.name.Set(name);
    info.handle = SDL_JoystickOpen(i);
    if (info.handle) {
      info.usable = true;
      info.numAxes = SDL_JoystickNumAxes(info.handle);
      info.numButtons = SDL_JoystickNumButtons(info.handle);
      info.numHats = SDL_JoystickNumHats(info.handle);
    }
    Log("       (%d axis, %d buttons)\n", info.numAxes, info.numButtons);
    // A device that failed to open keeps its slot, so the codes of the
    // later ones still match the device index their events carry.
    if (!joysticks_.Add(info) && info.handle) SDL_JoystickClose(info.handle);
  }
  std::fflush(stdout);
  // One axis record per device slot; HandleAxis uses this count to decide which events to accept.
  axes_.Resize(joysticks_.count);
}

// The entry behaves like an opened device for bindings and axis events, provided info.usable is
// set. With a null handle, CloseJoysticks drops it without calling SDL.
void InputManager::AddTestJoystick(const JoystickInfo& info) {
  if (joysticks_.count >= kMaxJoysticks) return;
  if (!joysticks_.Add(info)) return;
  joysticks_.data[joysticks_.count - 1].handle = nullptr;  // never handed to SDL
  axes_.Resize(joysticks_.count);
}

void InputManager::CloseJoysticks() {
  while (joysticks_.count > 0) {
    SDL_Joystick* handle = joysticks_.data[joysticks_.count - 1].handle;
    if (handle) SDL_JoystickClose(handle);
    joysticks_.PopBack();
  }
  // With no records left, axis events still arriving are ignored.
  axes_.Resize(0);
}
