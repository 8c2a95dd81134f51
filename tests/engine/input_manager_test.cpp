/*
 * Feeds SDL events filled in by hand straight into HandleEvent and checks the held codes, press
 * counts and press queue that result, so no window has to exist. Joysticks are plain records made
 * by Pad, and the order in which they are added gives the device index that events refer to.
 * NewFrame marks the frame boundary: it empties the queue, the press counts and the mouse motion
 * but leaves held codes held. Bindings sit in the global BindingTable rather than in a manager, so
 * managers created inside one test share them and the fixture has to clear the table.
 */
#include "engine/input/input_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Takes the symbol as an int so that tests can pass values beyond the key table, such as 400. The
// union is zeroed first, so fields a test does not set have a known value.
SDL_Event KeyEvent(int sym, bool down, u32 mod = 0, u32 unicode = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = static_cast<SDLKey>(sym);
  e.key.keysym.mod = static_cast<SDLMod>(mod);
  e.key.keysym.unicode = static_cast<Uint16>(unicode);
  return e;
}

// SDL stores the device and axis in 8 bits and the value in 16 signed bits, so 255 is the largest
// index a test can send and -32768 to 32767 the full travel.
SDL_Event AxisEvent(int which, int axis, int value) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.which = static_cast<Uint8>(which);
  e.jaxis.axis = static_cast<Uint8>(axis);
  e.jaxis.value = static_cast<Sint16>(value);
  return e;
}

// The bits are the complete new state of the hat, not a change: SDL_HAT_RIGHTUP means up and right
// are both down, and SDL_HAT_CENTERED that nothing is.
SDL_Event HatEvent(int which, int hat, int bits) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_JOYHATMOTION;
  e.jhat.which = static_cast<Uint8>(which);
  e.jhat.hat = static_cast<Uint8>(hat);
  e.jhat.value = static_cast<Uint8>(bits);
  return e;
}

SDL_Event ButtonEvent(int which, int button, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.which = static_cast<Uint8>(which);
  e.jbutton.button = static_cast<Uint8>(button);
  return e;
}

// Sets the absolute position and leaves xrel and yrel at zero, so the motion sums expected below
// can come only from differences between positions.
SDL_Event MouseMotionEvent(int x, int y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  return e;
}

// A button event carries a position too, and the manager is expected to count the move to it as
// motion.
SDL_Event MouseButtonEvent(int button, bool down, int x, int y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = static_cast<Uint8>(button);
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  return e;
}

// Passing usable = false gives the record of a device that failed to open. It keeps its capability
// counts and still takes up a joystick index.
JoystickInfo Pad(int axes, int buttons, int hats, bool usable = true) {
  JoystickInfo info;
  info.name.Set("test pad");
  info.usable = usable;
  info.numAxes = axes;
  info.numButtons = buttons;
  info.numHats = hats;
  return info;
}

// The codes bound to an action, in slot order. Empty slots are skipped, so comparing the result
// checks content and order but does not reveal a gap between slots.
std::vector<u32> Slots(int action) {
  std::vector<u32> codes;
  for (u32 code : BindingTable[action])
    if (code != 0) codes.push_back(code);
  return codes;
}

// Each test starts from an empty binding table.
class InputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(BindingTable, 0, sizeof BindingTable); }
  // Cleared afterwards as well, so bindings do not leak into other tests that run in the same
  // process.
  void TearDown() override { std::memset(BindingTable, 0, sizeof BindingTable); }

  void Send(const SDL_Event& e) { input.HandleEvent(e); }
  std::vector<u32> QueuedCodes() const {
    std::vector<u32> codes;
    for (int i = 0; i < input.QueueCount(); ++i) codes.push_back(input.QueueEntry(i).code);
    return codes;
  }

  // gtest builds a new fixture for each test, so this manager starts with nothing held and no
  // joysticks. Tests that loop over cases needing a clean state create their own manager inside
  // the loop.
  InputManager input;
};

// Pins the code layout. Mouse button b is 323 + b. Joystick codes start at 329 with 32 per device:
// two per axis (negative, then positive) at offsets 0 to 11, buttons at 12 to 27, hat directions
// at 28 to 31.
TEST(InputCodeTest, JoystickCodesFollowDeviceAndControl) {
  struct Case {
    InputCode code;
    InputCode expected;
  };
  // For example, the positive side of axis 5 on device 2 is 329 + 2 * 32 + 5 * 2 + 1 = 404.
  const Case cases[] = {
      {MouseButtonCode(1), 324},
      {MouseButtonCode(5), 328},
      {JoyAxisCode(0, 0, false), 329},
      {JoyAxisCode(0, 0, true), 330},
      {JoyAxisCode(2, 5, true), 329 + 64 + 11},
      {JoyButtonCode(1, 0), 329 + 32 + 12},
      {JoyButtonCode(7, 15), 329 + 224 + 27},
      {JoyHatCode(3, kJoyHatUp), 329 + 96 + 28},
      {JoyHatCode(3, kJoyHatRight), 329 + 96 + 29},
      {JoyHatCode(3, kJoyHatDown), 329 + 96 + 30},
      {JoyHatCode(7, kJoyHatLeft), 584},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected);
}

TEST_F(InputManagerTest, JoystickEventsPressTheirCodes) {
  struct Case {
    SDL_Event event;
    InputCode code;
  };
  const Case cases[] = {
      {AxisEvent(0, 0, -32768), 329},
      {AxisEvent(1, 3, 32767), 329 + 32 + 7},
      {AxisEvent(2, 5, -10000), 329 + 64 + 10},
      {ButtonEvent(0, 0, true), 329 + 12},
      {ButtonEvent(5, 15, true), 329 + 160 + 27},  // buttons need no open device
      {HatEvent(2, 0, SDL_HAT_LEFT), 329 + 64 + 31},
      {HatEvent(7, 0, SDL_HAT_DOWN), 329 + 224 + 30},
  };
  for (const Case& c : cases) {
    InputManager fresh;
    // Axis events need a record for their device, so three pads cover the axis cases. The button
    // and hat cases for devices 5 and 7 have no record behind them and must still work.
    for (int j = 0; j < 3; ++j) fresh.AddTestJoystick(Pad(6, 16, 1));
    fresh.HandleEvent(c.event);
    EXPECT_TRUE(fresh.IsHeld(c.code)) << c.code;
    EXPECT_EQ(fresh.HeldCount(), 1) << c.code;
    // Fatal on purpose: the lines after it read queue entry 0, which exists only if the press was
    // queued.
    ASSERT_EQ(fresh.QueueCount(), 1) << c.code;
    EXPECT_EQ(fresh.QueueEntry(0).code, c.code);
    EXPECT_EQ(fresh.QueueEntry(0).unicode, 0u);
    EXPECT_EQ(fresh.QueueEntry(0).modifiers, 0u);
  }
}

// Uses the default bindings, where Fire has both Z and left Ctrl. The action is worked out from
// the codes that are down, so releasing one of them must not end it.
TEST_F(InputManagerTest, ChordKeepsActionHeldWhileAnyBoundCodeIsDown) {
  input.ResetBindings();
  Send(KeyEvent(SDLK_LCTRL, true, KMOD_LCTRL));
  // 26 is the control character that Ctrl+Z produces. It must reach the queue unchanged, not
  // turned back into a letter.
  Send(KeyEvent(SDLK_z, true, KMOD_LCTRL, 26));
  EXPECT_TRUE(input.IsActionHeld(Fire));
  Send(KeyEvent(SDLK_z, false, KMOD_LCTRL));
  EXPECT_TRUE(input.IsActionHeld(Fire));
  EXPECT_FALSE(input.IsHeld(SDLK_z));
  Send(KeyEvent(SDLK_LCTRL, false));
  EXPECT_FALSE(input.IsActionHeld(Fire));
  EXPECT_EQ(input.HeldCount(), 0);

  // The queue keeps what the key event carried.
  ASSERT_EQ(input.QueueCount(), 2);
  EXPECT_EQ(input.QueueEntry(1).code, static_cast<u32>(SDLK_z));
  EXPECT_EQ(input.QueueEntry(1).unicode, 26u);
  EXPECT_EQ(input.QueueEntry(1).modifiers, static_cast<u32>(KMOD_LCTRL));
}

TEST_F(InputManagerTest, ActionLookupStopsAtFirstEmptySlot) {
  BindingTable[Fire][0] = SDLK_a;
  BindingTable[Fire][2] = SDLK_b;  // behind a gap: never looked at
  Send(KeyEvent(SDLK_b, true));
  EXPECT_FALSE(input.IsActionHeld(Fire));
  Send(KeyEvent(SDLK_a, true));
  EXPECT_TRUE(input.IsActionHeld(Fire));
  // Action numbers just outside the table on either side answer false instead of reading past it.
  EXPECT_FALSE(input.IsActionHeld(-1));
  EXPECT_FALSE(input.IsActionHeld(kNumActions));
}

// Each case replays a list of Bind calls on an empty table. Two rules hold throughout: an action
// has at most eight codes, and a code belongs to at most one action.
TEST_F(InputManagerTest, BindKeepsEightCodesAndOneActionPerCode) {
  struct Step {
    int action;
    InputCode code;
    bool onlyIfUnbound;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<u32> fire;
    std::vector<u32> special;
  };
  // A ninth code pushes out the first: a to i leaves b to i. Binding a code the action already has
  // changes nothing, so a full action given 'a' again must not drop anything. The joystick button
  // among the invalid requests is refused because no pad was added, while mouse buttons need no
  // device.
  const Case cases[] = {
      {"ninth drops the oldest",
       {{Fire, 'a', false}, {Fire, 'b', false}, {Fire, 'c', false}, {Fire, 'd', false},
        {Fire, 'e', false}, {Fire, 'f', false}, {Fire, 'g', false}, {Fire, 'h', false},
        {Fire, 'i', false}},
       {'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'},
       {}},
      {"code already bound elsewhere moves",
       {{Special, 'a', false}, {Special, 'b', false}, {Special, 'c', false}, {Fire, 'b', false}},
       {'b'},
       {'a', 'c'}},
      {"only-if-unbound leaves a bound code alone",
       {{Special, 'a', false}, {Fire, 'a', true}},
       {},
       {'a'}},
      {"same code twice changes nothing",
       {{Fire, 'a', false}, {Fire, 'b', false}, {Fire, 'a', false}},
       {'a', 'b'},
       {}},
      {"full action re-bound to a held code keeps its order",
       {{Fire, 'a', false}, {Fire, 'b', false}, {Fire, 'c', false}, {Fire, 'd', false},
        {Fire, 'e', false}, {Fire, 'f', false}, {Fire, 'g', false}, {Fire, 'h', false},
        {Fire, 'a', false}},
       {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'},
       {}},
      {"invalid requests ignored",
       {{-1, 'a', false}, {kNumActions, 'a', false}, {Fire, 0, false},
        {Fire, JoyButtonCode(0, 0), false}, {Fire, kNumInputCodes, false}},
       {},
       {}},
      {"mouse buttons always bindable",
       {{Fire, MouseButtonCode(1), false}},
       {MouseButtonCode(1)},
       {}},
  };
  for (const Case& c : cases) {
    // All cases share one manager and one table, so the bindings of the previous case have to go
    // first.
    std::memset(BindingTable, 0, sizeof BindingTable);
    for (const Step& s : c.steps) input.Bind(s.action, s.code, s.onlyIfUnbound);
    EXPECT_EQ(Slots(Fire), c.fire) << c.name;
    EXPECT_EQ(Slots(Special), c.special) << c.name;
    // Every other action must stay empty, which catches a Bind that writes into the wrong row.
    for (int a = 0; a < kNumActions; ++a) {
      if (a == Fire || a == Special) continue;
      EXPECT_TRUE(Slots(a).empty()) << c.name << " action " << a;
    }
  }
}

TEST_F(InputManagerTest, ResetBindingsWithoutJoysticksBindsKeyboardOnly) {
  BindingTable[Button3][0] = 'q';  // stale entries go
  input.ResetBindings();
  // One row per action, in the order of the action numbers. The two empty rows are actions without
  // a default, and 'q' (113) appears nowhere because the reset clears old entries before it binds.
  const std::vector<u32> expected[kNumActions] = {
      {276}, {275}, {273}, {274}, {122, 306}, {}, {120, 304}, {}, {112, 19, 27},
  };
  for (int a = 0; a < kNumActions; ++a) EXPECT_EQ(Slots(a), expected[a]) << "action " << a;
}

TEST_F(InputManagerTest, ResetBindingsAddsWhatEachJoystickCanProduce) {
  // Index 0: a full pad; 1: failed to open; 2: two axes, three buttons, no hat.
  input.AddTestJoystick(Pad(2, 10, 1));
  // The failed device contributes no bindings but still occupies index 1, so the codes of the next
  // pad start at 329 + 64, not 329 + 32.
  input.AddTestJoystick(Pad(6, 16, 1, false));
  input.AddTestJoystick(Pad(2, 3, 0));
  input.ResetBindings();

  const u32 j0 = 329, j2 = 329 + 64;
  // A default is bound only if the pad has the control. The last pad has buttons 0 to 2 and no
  // hat, so Fire gets its button 0 (+12) but not button 3 (+15), and the directions get its axes
  // alone. The keys come first, then pad 0, then the last pad.
  const std::vector<u32> expected[kNumActions] = {
      {276, j0 + 31, j0 + 0, j2 + 0},
      {275, j0 + 29, j0 + 1, j2 + 1},
      {273, j0 + 28, j0 + 2, j2 + 2},
      {274, j0 + 30, j0 + 3, j2 + 3},
      {122, 306, j0 + 12, j0 + 15, j2 + 12},
      {},
      {120, 304, j0 + 13, j0 + 14, j2 + 13, j2 + 14},
      {},
      {112, 19, 27, j0 + 16, j0 + 20, j0 + 21},
  };
  for (int a = 0; a < kNumActions; ++a) EXPECT_EQ(Slots(a), expected[a]) << "action " << a;

  // The pad behind the failed one still drives its own codes.
  Send(AxisEvent(2, 0, -20000));
  EXPECT_TRUE(input.IsActionHeld(Left));
}

// Eight slots an action: with several pads the defaults overflow, and the
// keys and the first pads must be what is kept.
TEST_F(InputManagerTest, DefaultsWithManyPadsKeepTheKeysAndTheFirstPads) {
  const u32 j0 = 329, j1 = 329 + 32, j2 = 329 + 64, j3 = 329 + 96;
  struct Case {
    int pads;
    std::vector<u32> left, fire, pause;
  };
  // Defaults stop when an action is full, unlike a plain Bind, which drops the oldest code. With
  // two pads Pause has 3 keys and 3 buttons of pad 0, so just two of pad 1's three buttons fit and
  // j1 + 21 is left out. With four pads Left has 1 + 3 * 2 = 7 codes, so pad 3 adds its hat
  // direction but not its axis.
  const Case cases[] = {
      {1, {276, j0 + 31, j0 + 0}, {122, 306, j0 + 12, j0 + 15}, {112, 19, 27, j0 + 16, j0 + 20, j0 + 21}},
      {2,
       {276, j0 + 31, j0 + 0, j1 + 31, j1 + 0},
       {122, 306, j0 + 12, j0 + 15, j1 + 12, j1 + 15},
       {112, 19, 27, j0 + 16, j0 + 20, j0 + 21, j1 + 16, j1 + 20}},
      {3,
       {276, j0 + 31, j0 + 0, j1 + 31, j1 + 0, j2 + 31, j2 + 0},
       {122, 306, j0 + 12, j0 + 15, j1 + 12, j1 + 15, j2 + 12, j2 + 15},
       {112, 19, 27, j0 + 16, j0 + 20, j0 + 21, j1 + 16, j1 + 20}},
      {4,
       {276, j0 + 31, j0 + 0, j1 + 31, j1 + 0, j2 + 31, j2 + 0, j3 + 31},
       {122, 306, j0 + 12, j0 + 15, j1 + 12, j1 + 15, j2 + 12, j2 + 15},
       {112, 19, 27, j0 + 16, j0 + 20, j0 + 21, j1 + 16, j1 + 20}},
  };
  struct Control {
    int action;
    InputCode code;
  };
  const Control keys[] = {{Left, 276}, {Right, 275}, {Up, 273},     {Down, 274},   {Fire, 122}, {Fire, 306},
                          {Special, 120}, {Special, 304}, {Pause, 112}, {Pause, 19}, {Pause, 27}};
  // Every default control of pad 0.
  const Control pad0[] = {{Left, j0 + 31},    {Right, j0 + 29},   {Up, j0 + 28},      {Down, j0 + 30},
                          {Left, j0 + 0},     {Right, j0 + 1},    {Up, j0 + 2},       {Down, j0 + 3},
                          {Fire, j0 + 12},    {Special, j0 + 13}, {Special, j0 + 14}, {Fire, j0 + 15},
                          {Pause, j0 + 16},   {Pause, j0 + 20},   {Pause, j0 + 21}};
  for (const Case& c : cases) {
    InputManager m;
    for (int j = 0; j < c.pads; ++j) m.AddTestJoystick(Pad(6, 16, 1));
    std::memset(BindingTable, 0, sizeof BindingTable);
    m.ResetBindings();
    EXPECT_EQ(Slots(Left), c.left) << c.pads << " pads";
    EXPECT_EQ(Slots(Fire), c.fire) << c.pads << " pads";
    EXPECT_EQ(Slots(Pause), c.pause) << c.pads << " pads";

    // Presses one code by itself and checks that the action follows it. The check after the
    // release also proves that nothing else keeps the action held, so the next code starts from a
    // clean state.
    const auto drives = [&](const Control& k) {
      m.Press(k.code, 0, 0);
      EXPECT_TRUE(m.IsActionHeld(k.action)) << c.pads << " pads, code " << k.code;
      m.Release(k.code);
      EXPECT_FALSE(m.IsActionHeld(k.action)) << c.pads << " pads, code " << k.code;
    };
    for (const Control& k : keys) drives(k);
    for (const Control& k : pad0) drives(k);
  }
  // A left-out code of a later pad drives nothing.
  InputManager m;
  for (int j = 0; j < 4; ++j) m.AddTestJoystick(Pad(6, 16, 1));
  m.ResetBindings();
  // Button 4 of pad 3 would be a Pause default, but the eight slots were already filled by the
  // keys and pads 0 and 1.
  m.Press(JoyButtonCode(3, 4), 0, 0);
  EXPECT_FALSE(m.IsActionHeld(Pause));
}

TEST_F(InputManagerTest, CodeAvailabilityFollowsJoystickCapabilities) {
  input.AddTestJoystick(Pad(2, 4, 1));
  // Has full capability counts, so only the usable flag can make its codes unavailable.
  input.AddTestJoystick(Pad(6, 16, 1, false));
  input.AddTestJoystick(Pad(1, 0, 0));
  struct Case {
    InputCode code;
    bool available;
  };
  // Codes below the joystick range are available whatever is plugged in, even 0. For joysticks the
  // counts are exclusive limits: two axes means axes 0 and 1, four buttons means buttons 0 to 3.
  const Case cases[] = {
      {0, true},
      {322, true},
      {MouseButtonCode(5), true},
      {JoyAxisCode(0, 1, true), true},
      {JoyAxisCode(0, 2, false), false},
      {JoyButtonCode(0, 3), true},
      {JoyButtonCode(0, 4), false},
      {JoyHatCode(0, kJoyHatUp), true},
      {JoyHatCode(0, kJoyHatLeft), true},
      {JoyAxisCode(1, 0, false), false},  // failed device
      {JoyButtonCode(1, 0), false},
      {JoyAxisCode(2, 0, true), true},
      {JoyAxisCode(2, 1, false), false},
      {JoyButtonCode(2, 0), false},
      {JoyHatCode(2, kJoyHatDown), false},
      {JoyButtonCode(3, 0), false},  // no such device
      {kNumInputCodes, false},
  };
  for (const Case& c : cases) EXPECT_EQ(input.IsCodeAvailable(c.code), c.available) << c.code;
}

// Each case sends two axis positions in separate frames and looks at what the second one changed.
TEST_F(InputManagerTest, AxisHoldsADirectionOnlyBeyondTheDeadZone) {
  struct Case {
    int before, after;
    bool negative, positive;
    std::vector<u32> queued;  // presses of the second event
  };
  const u32 neg = JoyAxisCode(0, 1, false), pos = JoyAxisCode(0, 1, true);
  // The dead zone reaches up to and including 9830 on both sides. A jump from -20000 to 20000 has
  // no centre event in between, so that single event must release the negative code as well as
  // press the positive one.
  const Case cases[] = {
      {0, 9830, false, false, {}},
      {0, 9831, false, true, {pos}},
      {0, -9830, false, false, {}},
      {0, -9831, true, false, {neg}},
      {-20000, 20000, false, true, {pos}},
      {20000, -20000, true, false, {neg}},
      {20000, 30000, false, true, {}},  // still pushed: no second press
      {20000, 0, false, false, {}},
      {-32768, 32767, false, true, {pos}},
  };
  for (const Case& c : cases) {
    InputManager m;
    m.AddTestJoystick(Pad(2, 0, 0));
    m.HandleEvent(AxisEvent(0, 1, c.before));
    // Drops the presses of the first event from the queue, so that what is read later belongs to
    // the second event alone.
    m.NewFrame();
    m.HandleEvent(AxisEvent(0, 1, c.after));
    EXPECT_EQ(m.IsHeld(neg), c.negative) << c.before << " -> " << c.after;
    EXPECT_EQ(m.IsHeld(pos), c.positive) << c.before << " -> " << c.after;
    EXPECT_EQ(m.HeldCount(), int(c.negative) + int(c.positive));
    std::vector<u32> queued;
    for (int i = 0; i < m.QueueCount(); ++i) queued.push_back(m.QueueEntry(i).code);
    EXPECT_EQ(queued, c.queued) << c.before << " -> " << c.after;
    // The raw position is stored even inside the dead zone: 9830 holds no code but still reads
    // back as 9830.
    EXPECT_EQ(m.AxisValue(0, 1), c.after);
  }
}

TEST_F(InputManagerTest, HatDirectionsFollowTheirBits) {
  struct Case {
    int before, after;
    std::vector<u32> held;
    std::vector<u32> queued;  // presses of the second event, in order
  };
  const u32 up = JoyHatCode(1, kJoyHatUp), right = JoyHatCode(1, kJoyHatRight),
            down = JoyHatCode(1, kJoyHatDown), left = JoyHatCode(1, kJoyHatLeft);
  // Only newly set bits count as presses: from up to right-up, up stays held and just right is
  // queued. When two directions arrive together, the vertical one is queued first.
  const Case cases[] = {
      {SDL_HAT_UP, SDL_HAT_RIGHTUP, {up, right}, {right}},
      {SDL_HAT_RIGHTUP, SDL_HAT_RIGHT, {right}, {}},
      {SDL_HAT_CENTERED, SDL_HAT_RIGHTDOWN, {right, down}, {down, right}},
      {SDL_HAT_CENTERED, SDL_HAT_LEFTUP, {up, left}, {up, left}},
      {SDL_HAT_LEFTDOWN, SDL_HAT_CENTERED, {}, {}},
      {SDL_HAT_UP, SDL_HAT_DOWN, {down}, {down}},
  };
  for (const Case& c : cases) {
    InputManager m;
    // No pad is added here, as hat events work without a joystick record.
    m.HandleEvent(HatEvent(1, 0, c.before));
    m.NewFrame();
    m.HandleEvent(HatEvent(1, 0, c.after));
    std::vector<u32> held, queued;
    // Codes are probed in this fixed order, so right-down gives held {right, down} although its
    // presses were queued as {down, right}.
    for (u32 code : {up, right, down, left})
      if (m.IsHeld(code)) held.push_back(code);
    for (int i = 0; i < m.QueueCount(); ++i) queued.push_back(m.QueueEntry(i).code);
    EXPECT_EQ(held, c.held) << c.before << " -> " << c.after;
    EXPECT_EQ(queued, c.queued) << c.before << " -> " << c.after;
    EXPECT_EQ(m.HeldCount(), int(held.size()));
  }
}

// Eleven keys go down in one frame. The last, 'k', is held and counted but finds the queue full
// and is left out, so a full queue must not stop the held state from being updated.
TEST_F(InputManagerTest, QueueKeepsTheFirstTenPressesOfAFrame) {
  const int keys[] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'};
  for (int k : keys) Send(KeyEvent(k, true));
  for (int k : keys) EXPECT_TRUE(input.IsHeld(k)) << char(k);
  EXPECT_EQ(input.HeldCount(), 11);
  EXPECT_EQ(QueuedCodes(),
            (std::vector<u32>{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}));

  // The next frame has room again.
  input.NewFrame();
  EXPECT_EQ(input.QueueCount(), 0);
  Send(KeyEvent('l', true));
  EXPECT_EQ(QueuedCodes(), std::vector<u32>{'l'});
  EXPECT_EQ(input.QueueReadIndex(), 0);
}

// Separates the two kinds of state: the press count describes the current frame and survives a
// release, while the held state follows the key and survives NewFrame.
TEST_F(InputManagerTest, PressCountsBelongToTheFrame) {
  struct Case {
    const char* name;
    int presses;
    bool releaseAfter;
    bool held;
    int count;
  };
  // Presses without a release between them raise the count but hold the code once, so HeldCount
  // stays 1. The count stops at 127, so 300 presses read 127 rather than wrapping round.
  const Case cases[] = {
      {"press and release", 1, true, false, 1},
      {"press", 1, false, true, 1},
      {"repeated presses", 3, false, true, 3},
      {"127 presses", 127, false, true, 127},
      {"count saturates", 300, false, true, 127},
      {"saturated then released", 300, true, false, 127},
  };
  for (const Case& c : cases) {
    InputManager m;
    for (int i = 0; i < c.presses; ++i) m.HandleEvent(KeyEvent('x', true));
    if (c.releaseAfter) m.HandleEvent(KeyEvent('x', false));
    EXPECT_EQ(m.IsHeld('x'), c.held) << c.name;
    EXPECT_EQ(m.PressCount('x'), c.count) << c.name;
    EXPECT_EQ(m.HeldCount(), c.held ? 1 : 0) << c.name;
    // A neighbouring code is untouched.
    EXPECT_EQ(m.PressCount('y'), 0) << c.name;
    EXPECT_FALSE(m.IsHeld('y')) << c.name;

    const i32 frame = m.FrameCounter();
    m.NewFrame();
    EXPECT_EQ(m.FrameCounter(), frame + 1);
    EXPECT_EQ(m.PressCount('x'), 0) << c.name;
    EXPECT_EQ(m.IsHeld('x'), c.held) << c.name;
    EXPECT_EQ(m.HeldCount(), c.held ? 1 : 0) << c.name;
  }
}

TEST_F(InputManagerTest, OutOfRangeDeviceInputIsIgnored) {
  struct Case {
    const char* name;
    SDL_Event event;
  };
  // Device and control have to be checked before the code is computed, because many bad values
  // would land on a valid code. Button 16 would give offset 12 + 16 = 28, the up direction of the
  // hat; axis 6 would give 12, button 0; mouse button 6 would give 329, the first joystick axis.
  const Case cases[] = {
      {"key symbol past the table", KeyEvent(323, true)},
      {"large key symbol", KeyEvent(511, true)},
      {"button of joystick 8", ButtonEvent(8, 0, true)},
      {"button of joystick 255", ButtonEvent(255, 3, true)},
      {"button 16", ButtonEvent(0, 16, true)},
      {"button 255", ButtonEvent(7, 255, true)},
      {"hat of joystick 8", HatEvent(8, 0, SDL_HAT_UP)},
      {"hat of joystick 255", HatEvent(255, 0, SDL_HAT_LEFTDOWN)},
      {"second hat", HatEvent(0, 1, SDL_HAT_UP)},
      {"axis 6", AxisEvent(0, 6, -32768)},
      {"axis 255", AxisEvent(0, 255, 32767)},
      {"axis of a joystick with no record", AxisEvent(1, 0, 32767)},
      {"axis of joystick 255", AxisEvent(255, 0, -32768)},
      {"mouse button 0", MouseButtonEvent(0, true, 5, 5)},
      {"mouse button 6", MouseButtonEvent(6, true, 5, 5)},
  };
  for (const Case& c : cases) {
    InputManager m;
    // With this single full pad, axis 6 is the first one past its axes and device 1 the first
    // without a record.
    m.AddTestJoystick(Pad(6, 16, 1));
    m.HandleEvent(c.event);
    EXPECT_EQ(m.HeldCount(), 0) << c.name;
    EXPECT_EQ(m.QueueCount(), 0) << c.name;
    // Scans the whole code range, so an input that was mapped to a wrong code is found as well.
    for (InputCode code = 0; code < kNumInputCodes; ++code) {
      EXPECT_FALSE(m.IsHeld(code)) << c.name << " code " << code;
      EXPECT_EQ(m.PressCount(code), 0) << c.name << " code " << code;
    }
    EXPECT_EQ(m.AxisValue(0, 0), 0) << c.name;
  }
  // Releases out of range are as harmless.
  Send(KeyEvent(400, false));
  Send(ButtonEvent(200, 200, false));
  EXPECT_EQ(input.HeldCount(), 0);
  // Queries with a code past the end answer false and 0.
  EXPECT_FALSE(input.IsHeld(kNumInputCodes));
  EXPECT_EQ(input.PressCount(kNumInputCodes), 0);
}

// The held count may fall only when a held code is released. If every key-up lowered it, the three
// releases here would leave -2 after a single press.
TEST_F(InputManagerTest, ReleaseOfAnUnheldCodeKeepsTheHeldCount) {
  Send(KeyEvent('a', true));
  Send(KeyEvent('b', false));
  Send(KeyEvent('a', false));
  Send(KeyEvent('a', false));
  EXPECT_EQ(input.HeldCount(), 0);
  Send(KeyEvent('a', true));
  EXPECT_EQ(input.HeldCount(), 1);
}

TEST_F(InputManagerTest, MouseSumsMotionAndPressesButtonCodes) {
  // The position starts at (0, 0), so the two events add (10, 20) and (5, -2), giving a motion of
  // (15, 18).
  Send(MouseMotionEvent(10, 20));
  Send(MouseMotionEvent(15, 18));
  EXPECT_EQ(input.MouseX(), 15.0f);
  EXPECT_EQ(input.MouseY(), 18.0f);
  EXPECT_EQ(input.MouseMotionX(), 15.0f);
  EXPECT_EQ(input.MouseMotionY(), 18.0f);

  // Clears the summed motion but keeps the position, so the button event at (20, 10) is measured
  // from (15, 18) and adds (5, -8).
  input.NewFrame();
  EXPECT_EQ(input.MouseMotionX(), 0.0f);
  Send(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 20, 10));
  EXPECT_TRUE(input.IsHeld(MouseButtonCode(3)));
  EXPECT_EQ(input.MouseMotionX(), 5.0f);
  EXPECT_EQ(input.MouseMotionY(), -8.0f);
  Send(MouseButtonEvent(SDL_BUTTON_RIGHT, false, 20, 10));
  EXPECT_FALSE(input.IsHeld(MouseButtonCode(3)));
  EXPECT_EQ(QueuedCodes(), std::vector<u32>{MouseButtonCode(3)});
  EXPECT_EQ(input.QueueEntry(0).unicode, 0u);
}

// Compares the two ways of dropping input. Both empty the queue and the press counts; Reset also
// releases held codes and clears the mouse motion, while ClearPresses leaves those alone.
TEST_F(InputManagerTest, ResetAndClearPresses) {
  struct Case {
    const char* name;
    bool reset;
  };
  const Case cases[] = {{"focus regained", true}, {"presses dropped", false}};
  for (const Case& c : cases) {
    InputManager m;
    m.HandleEvent(KeyEvent('a', true));
    m.HandleEvent(KeyEvent('b', true));
    // Released again at once, so 'b' has a press count but is not held and shows whether counts
    // are cleared for codes that are no longer down.
    m.HandleEvent(KeyEvent('b', false));
    m.HandleEvent(MouseMotionEvent(30, 40));
    if (c.reset)
      m.Reset();
    else
      m.ClearPresses();
    EXPECT_EQ(m.QueueCount(), 0) << c.name;
    EXPECT_EQ(m.PressCount('a'), 0) << c.name;
    EXPECT_EQ(m.PressCount('b'), 0) << c.name;
    EXPECT_FALSE(m.IsHeld('b')) << c.name;
    EXPECT_EQ(m.IsHeld('a'), !c.reset) << c.name;
    EXPECT_EQ(m.HeldCount(), c.reset ? 0 : 1) << c.name;
    EXPECT_EQ(m.MouseMotionX(), c.reset ? 0.0f : 30.0f) << c.name;
    // A later release must not drive the held count below zero.
    m.HandleEvent(KeyEvent('a', false));
    EXPECT_EQ(m.HeldCount(), 0) << c.name;
  }
}

// Closing must drop the axis records together with the joysticks, or a late axis event would still
// press a code.
TEST_F(InputManagerTest, CloseJoysticksDropsRecordsAndAxes) {
  input.AddTestJoystick(Pad(2, 4, 1));
  input.AddTestJoystick(Pad(2, 4, 1));
  Send(AxisEvent(1, 0, 20000));
  EXPECT_EQ(input.AxisValue(1, 0), 20000);
  EXPECT_EQ(input.Joysticks().count, 2);
  EXPECT_STREQ(input.Joysticks()[1].name.CStr(), "test pad");
  // A record added by a test has no SDL device behind it, so its handle stays null.
  EXPECT_EQ(input.Joysticks()[1].handle, nullptr);

  input.CloseJoysticks();
  EXPECT_EQ(input.Joysticks().count, 0);
  EXPECT_FALSE(input.IsCodeAvailable(JoyHatCode(0, kJoyHatUp)));
  input.NewFrame();
  Send(AxisEvent(0, 0, -20000));  // no axis record any more
  EXPECT_EQ(input.QueueCount(), 0);

  // Adding beyond the limit is ignored and the list stops at kMaxJoysticks.
  for (int j = 0; j < 9; ++j) input.AddTestJoystick(Pad(1, 1, 1));
  EXPECT_EQ(input.Joysticks().count, kMaxJoysticks);
}

// Opens whatever devices the machine has, possibly none, so the expected count is computed at run
// time.
TEST_F(InputManagerTest, OpenJoysticksReplacesRecordsWithTheDevicesFound) {
  input.AddTestJoystick(Pad(6, 16, 1));
  input.AddTestJoystick(Pad(6, 16, 1));
  input.OpenJoysticks();
  // Asked after OpenJoysticks, since SDL can count devices only while its joystick subsystem is
  // running.
  const int devices = SDL_NumJoysticks();
  const int expected = devices < kMaxJoysticks ? devices : kMaxJoysticks;
  EXPECT_EQ(input.Joysticks().count, expected);
  // A device that could not be opened still has a record, marked unusable and with a null handle,
  // which keeps the indices of later devices in line with SDL's.
  for (const JoystickInfo& info : input.Joysticks())
    EXPECT_EQ(info.usable, info.handle != nullptr);
  input.CloseJoysticks();
  // Comes after CloseJoysticks, because handles have to be closed while the subsystem is still up.
  // Shutting it down keeps this test from leaving joystick support running for the ones that
  // follow.
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
