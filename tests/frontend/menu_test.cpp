// The menu framework and the main menu headless: press edges, selection,
// the pages and the attract show.
#include "frontend/menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/pools.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/input/input_manager.h"
#include "frontend/main_menu.h"
#include "frontend/options_menu.h"
#include "tests/frontend/front_end_fixture.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"
#include "world/effects/screen_fade.h"

namespace {

// ---------------------------------------------------------------------------
// Menu framework

std::vector<std::string>* EventLog = nullptr;

// Writes what the menu asks of an item into EventLog, with the item's index. Fire on item 1 logs
// "fire1", right on it logs "lr1+" and left "lr1-". The result of Execute decides the lock: true
// makes the menu ignore input from then on, false leaves it running.
struct ProbeItem : MenuItem {
  ProbeItem(int i, bool locks) : MenuItem("probe"), index(i), locksMenu(locks) {}
  bool Execute() override {
    EventLog->push_back("fire" + std::to_string(index));
    return locksMenu;
  }
  void OnLeftRight(int direction) override {
    EventLog->push_back("lr" + std::to_string(index) + (direction > 0 ? "+" : "-"));
  }
  int index;
  bool locksMenu;
};

// The back button is logged too. OnBack returns false, so the menu stays usable afterwards; the
// destroyed-item test moves the selection on after a "back" and depends on that.
struct ProbeMenu : Menu {
  bool OnBack() override {
    EventLog->push_back("back");
    return false;
  }
};

// One tick of a case. The held set is the whole keyboard state for that tick, not a change to it:
// a key that stays in the set from one step to the next is held through and gives no new press.
struct EdgeStep {
  std::set<InputCode> held;
  i32 selected;       // after the tick
  const char* event;  // what the tick did, "" nothing
};

// One input script for a fresh menu of three items. Both the selection and the event are checked
// after each step.
struct EdgeCase {
  const char* name;
  std::set<InputCode> heldAtCreation;
  int lockingItem;  // -1 none
  std::vector<EdgeStep> steps;
};

class MenuEdges : public FrontEndTest, public ::testing::WithParamInterface<EdgeCase> {};

// Plays the script one tick per step, with EventLog pointing at a local vector that the probes
// fill. The menu starts at item 0, so the expected selections count from there.
TEST_P(MenuEdges, ActOncePerPressEdge) {
  const EdgeCase& c = GetParam();
  std::vector<std::string> events;
  EventLog = &events;
  // Must come before the menu is built: the cases with buttons held at creation need them down
  // already when the constructor runs.
  HoldOnly(c.heldAtCreation);
  Menu* menu = new ProbeMenu();
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(menu->AddItem(new ProbeItem(i, i == c.lockingItem)));
  TheObjectManager->MergePending();

  for (size_t s = 0; s < c.steps.size(); ++s) {
    const EdgeStep& step = c.steps[s];
    events.clear();
    HoldOnly(step.held);
    Tick();
    std::string joined;
    // Joining with commas makes a second event visible. If fire and back both acted in one tick,
    // this would read "fire0,back" and fail against the expected "fire0".
    for (const std::string& e : events) joined += (joined.empty() ? "" : ",") + e;
    EXPECT_EQ(joined, step.event) << "step " << s;
    EXPECT_EQ(menu->selected, step.selected) << "step " << s;
  }
  // The log points at a local vector, so the pointer is dropped before that vector goes out of
  // scope.
  EventLog = nullptr;
}

// Steps read as held keys, selection after the tick, event. A direction counts from the very first
// tick, as Down moving 0 to 1 shows, while fire does not. Going from Down straight to Up is a new
// edge without a release between. With a diagonal the vertical part wins: Down and Right move to
// item 1, and Right, still held, gives "lr1+" only after it was let go and pressed again.
// Selection wraps over three items, so Up from 0 gives 2 and Down from 2 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEdges,
    ::testing::Values(
        EdgeCase{"FireHeldAtCreationCountsOnlyAfterRelease",
                 {kFire},
                 -1,
                 {{{kFire}, 0, ""}, {{kFire}, 0, ""}, {{}, 0, ""}, {{kFire}, 0, "fire0"}}},
        EdgeCase{"SpecialHeldAtCreationCountsOnlyAfterRelease",
                 {kBack},
                 -1,
                 {{{kBack}, 0, ""}, {{}, 0, ""}, {{kBack}, 0, "back"}}},
        EdgeCase{"HoldingADirectionMovesOnce",
                 {},
                 -1,
                 {{{kDown}, 1, ""}, {{kDown}, 1, ""}, {{kDown}, 1, ""}, {{}, 1, ""}, {{kDown}, 2, ""}}},
        EdgeCase{"SelectionWrapsBothWays",
                 {},
                 -1,
                 {{{kUp}, 2, ""}, {{}, 2, ""}, {{kDown}, 0, ""}, {{}, 0, ""}, {{kDown}, 1, ""}}},
        EdgeCase{"UpStraightToDownIsADownEdge", {}, -1, {{{kDown}, 1, ""}, {{kUp}, 0, ""}, {{kDown}, 1, ""}}},
        EdgeCase{"DiagonalMovesOnlyVertically",
                 {},
                 -1,
                 {{{kDown, kRight}, 1, ""}, {{kRight}, 1, ""}, {{}, 1, ""}, {{kRight}, 1, "lr1+"}}},
        EdgeCase{"FirePressedWithAMoveIsLost",
                 {},
                 -1,
                 {{{kDown, kFire}, 1, ""}, {{kFire}, 1, ""}, {{}, 1, ""}, {{kFire}, 1, "fire1"}}},
        EdgeCase{"FireBeatsSpecialInTheSameTick", {}, -1, {{{}, 0, ""}, {{kFire, kBack}, 0, "fire0"}}},
        EdgeCase{"AutoFireAloneCountsAsFire", {}, -1, {{{}, 0, ""}, {{kAutoFire}, 0, "fire0"}}},
        // Even with nothing held, a new menu takes no press in its first tick.
        EdgeCase{"NoPressInTheFirstTick", {}, -1, {{{kFire}, 0, ""}, {{}, 0, ""}, {{kFire}, 0, "fire0"}}},
        EdgeCase{"LeftAndRightReachTheSelectedItem",
                 {},
                 -1,
                 {{{kLeft}, 0, "lr0-"}, {{kRight}, 0, "lr0+"}, {{kRight}, 0, ""}}},
        EdgeCase{"ALockedMenuIgnoresEverything",
                 {},
                 1,
                 {{{kDown}, 1, ""},
                  {{kFire}, 1, "fire1"},
                  {{}, 1, ""},
                  {{kFire}, 1, ""},
                  {{kDown}, 1, ""},
                  {{kBack}, 1, ""},
                  {{kLeft}, 1, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers what the edge cases leave out: where AddItem places items, the state each item shows, the
// blink of a locked choice, and Reset as the way out of the lock. Item 0 is the one that locks.
TEST_F(FrontEndTest, ItemsStackUnderEachOtherAndTheChosenOneBlinksWhileLocked) {
  std::vector<std::string> events;
  EventLog = &events;
  Menu* menu = new ProbeMenu();
  ProbeItem* items[3];
  for (int i = 0; i < 3; ++i) {
    items[i] = new ProbeItem(i, i == 0);
    ASSERT_TRUE(menu->AddItem(items[i]));
    EXPECT_EQ(items[i]->position.x, 178.0f);
    EXPECT_EQ(items[i]->position.y, 160.0f + 16.0f * i);
    EXPECT_EQ(items[i]->menu.Get(), menu);
    EXPECT_EQ(items[i]->order, i32(DrawOrderMenu));
  }
  // AddItem already marks the first item as selected; no tick has run yet.
  EXPECT_EQ(items[0]->state, i32(MenuItemSelected));
  EXPECT_EQ(items[1]->state, i32(MenuItemIdle));
  TheObjectManager->MergePending();

  // Uses up the first tick, in which a new menu takes no fire press. Without it the press below
  // would be lost.
  Tick();
  HoldOnly({kFire});
  Tick();
  EXPECT_EQ(menu->active, 0);
  EXPECT_EQ(items[0]->state, i32(MenuItemActivated));
  // Taken while locked. The Tap that follows runs two ticks, one held and one released, so the
  // counter must be exactly two higher, and the ignored Down must leave item 1 idle.
  const i32 blink = items[0]->blinkCounter;
  Tap(kDown);
  EXPECT_EQ(items[0]->state, i32(MenuItemActivated));
  EXPECT_EQ(items[1]->state, i32(MenuItemIdle));
  EXPECT_EQ(items[0]->blinkCounter, blink + 2);

  // A reset unlocks, goes back to the first item and makes the held
  // button wait for its release.
  HoldOnly({kFire});
  menu->Reset();
  EXPECT_EQ(menu->active, 1);
  // Reset leaves even the first item idle; the selected state comes back with the next tick, as
  // checked below.
  EXPECT_EQ(items[0]->state, i32(MenuItemIdle));
  // Drops the "fire0" from before the reset, so the single entry at the end can only come from the
  // press after the release.
  events.clear();
  Tick();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(items[0]->state, i32(MenuItemSelected));
  HoldOnly({});
  Tick();
  HoldOnly({kFire});
  Tick();
  EXPECT_EQ(events, std::vector<std::string>{"fire0"});
  EventLog = nullptr;
}

// An item can die while its menu lives on. Its slot stays in the list and reads null, so the other
// items keep their indices and the selection still stops on the gap.
TEST_F(FrontEndTest, ADestroyedItemReadsNullAndFireFallsThroughToBack) {
  std::vector<std::string> events;
  EventLog = &events;
  Menu* menu = new ProbeMenu();
  ProbeItem* items[3];
  for (int i = 0; i < 3; ++i) {
    items[i] = new ProbeItem(i, false);
    ASSERT_TRUE(menu->AddItem(items[i]));
  }
  TheObjectManager->MergePending();
  items[1]->dead = true;
  Tick();  // deleted at its turn
  EXPECT_EQ(menu->ItemAt(1), nullptr);

  Tap(kDown);
  EXPECT_EQ(menu->selected, 1);
  events.clear();
  // Neither fire nor right has an item to act on here, so nothing may be logged and nothing may
  // crash on the null slot.
  Tap(kFire);
  Tap(kRight);
  EXPECT_TRUE(events.empty());
  // With a live item selected fire would win over back, as the edge cases show. On the empty slot
  // fire has no taker, so back gets through in the same tick.
  HoldOnly({kFire, kBack});
  Tick();
  EXPECT_EQ(events, std::vector<std::string>{"back"});
  HoldOnly({});
  Tap(kDown);
  EXPECT_EQ(menu->selected, 2);
  EXPECT_EQ(items[2]->state, i32(MenuItemSelected));
  EventLog = nullptr;
}

// ---------------------------------------------------------------------------
// Main menu

TEST_F(FrontEndTest, MainMenuCentresItsFourEntries) {
  MainMenu* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  const char* texts[] = {"Arcade Mode", "How To Play", "Options", "Quit"};
  ASSERT_EQ(menu->items.count, 4);
  for (int i = 0; i < 4; ++i) {
    MenuItem* item = menu->ItemAt(i);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text, texts[i]);
    EXPECT_EQ(item->position.x, 224.0f);
    EXPECT_EQ(item->position.y, 92.0f + 16.0f * i);
    EXPECT_GT(item->serial, menu->serial);  // the menu updates first
  }
  EXPECT_EQ(menu->order, i32(DrawOrderMenu));
  // No tick has run since the menu was built, so page and slide still hold their starting values.
  EXPECT_EQ(menu->page, 0);
  EXPECT_EQ(menu->slideTicks, kSlideTicksAtStart);
}

// One main menu entry: how many Downs reach it, the command it gives and how many ticks its fade
// lasts.
struct ChoiceCase {
  const char* name;
  int index;
  i32 command;
  i32 duration;
};

class MainMenuChoices : public FrontEndTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Chooses an entry and follows its fade to the end. The command is posted by the tick that lies
// the fade's duration after the press, and input before that must start no second fade.
TEST_P(MainMenuChoices, FadeOutWithTheirCommandAndLock) {
  const ChoiceCase& c = GetParam();
  MainMenu* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  Tick();
  for (int i = 0; i < c.index; ++i) Tap(kDown);
  HoldOnly({kFire});
  Tick();
  ScreenFade* fade = FadeWith(c.command);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration, c.duration);
  EXPECT_EQ(menu->active, 0);
  EXPECT_EQ(menu->ItemAt(c.index)->state, i32(MenuItemActivated));

  // Locked: nothing else can be chosen while the fade runs.
  HoldOnly({});
  Tick();
  Tap(kUp);
  HoldOnly({kFire});
  // Ends one tick short of the command. After the press come 1 tick for the release, 2 for the Tap
  // and duration - 4 here, so duration - 1 in all: 39 for a 40-tick fade, 14 for a 15-tick one.
  // Fire is held throughout to test the lock.
  Tick(c.duration - 4);
  EXPECT_EQ(Live<ScreenFade>().size(), 1u);
  EXPECT_EQ(game().pendingCommand, 0);
  Tick();
  EXPECT_EQ(game().pendingCommand, c.command);
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuChoices,
                         ::testing::Values(ChoiceCase{"ArcadeMode", 0, CommandArcadeGame, 40},
                                           ChoiceCase{"HowToPlay", 1, CommandHowToPlay, 40},
                                           ChoiceCase{"Options", 2, CommandOptionsMenu, 15},
                                           ChoiceCase{"Quit", 3, CommandQuit, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// One idle run of the main menu, with at most one stretch of input.
struct AttractCase {
  const char* name;
  int inputFrom, inputTo;  // ticks with `key` held, inclusive; 0 none
  InputCode key;
  int lastTick;            // ticks to run
  int fadeAt;              // tick whose update starts the attract show; 0 never
  std::vector<int> flips;  // ticks at which the page flips
};

class AttractTiming : public FrontEndTest, public ::testing::WithParamInterface<AttractCase> {};

// The menu works in periods of 250 ticks. At the end of a period the page flips, unless that
// period was free of input and was not the first; then the fade to the show starts instead and the
// page stays. A key at tick 300 spoils 251 to 500, so 500 only flips and 750 starts the show.
TEST_P(AttractTiming, PagesFlipAndAWholeIdlePeriodStartsTheShow) {
  const AttractCase& c = GetParam();
  MainMenu* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  int page = 0;
  size_t nextFlip = 0;
  for (int t = 1; t <= c.lastTick; ++t) {
    // Ticks count from 1, so a range of 0 to 0 holds no key at all.
    HoldOnly(t >= c.inputFrom && t <= c.inputTo ? std::set<InputCode>{c.key} : std::set<InputCode>{});
    Tick();
    if (nextFlip < c.flips.size() && c.flips[nextFlip] == t) {
      page = 1 - page;
      ++nextFlip;
    }
    ASSERT_EQ(menu->page, page) << "tick " << t;
    const bool fading = FadeWith(CommandHowToPlay) != nullptr;
    // Checked on each tick, so a fade that starts early fails as surely as one that is late or
    // missing.
    ASSERT_EQ(fading, c.fadeAt != 0 && t >= c.fadeAt) << "tick " << t;
  }
  // Catches flips listed in the case that the loop did not reach.
  EXPECT_EQ(nextFlip, c.flips.size());
  if (c.fadeAt == 0) return;
  EXPECT_EQ(FadeWith(CommandHowToPlay)->duration, DefaultFadeTicks);
  EXPECT_EQ(AttractCounter, 1);
  // The fade's 15th update hands the command over; the next tick shows it.
  HoldOnly({});
  Tick(DefaultFadeTicks - (c.lastTick - c.fadeAt) - 1);
  EXPECT_EQ(game().pendingCommand, 0);
  Tick();
  EXPECT_EQ(game().pendingCommand, CommandHowToPlay);
  Tick();
  EXPECT_EQ(game().tutorialMode, 1);
  EXPECT_EQ(game().level, -1);
  EXPECT_TRUE(Live<MainMenu>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttractTiming,
    ::testing::Values(
        AttractCase{"NobodyThere", 0, 0, 0, 500, 500, {250}},
        AttractCase{"OneUnboundKeyPressAfterTheFlip", 300, 300, kUnbound, 750, 750, {250, 500}},
        AttractCase{"PauseKeyCountsToo", 499, 499, kPause, 750, 750, {250, 500}},
        AttractCase{"InputInTheFirstPeriodOnlyDoesNotDelayIt", 200, 200, kBack, 500, 500, {250}},
        AttractCase{"HeldDirectionKeepsItAway", 1, 1600, kLeft, 1600, 0, {250, 500, 750, 1000, 1250, 1500}},
        AttractCase{"HeldSpecialKeepsItAway", 1, 1100, kBack, 1100, 0, {250, 500, 750, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs five shows in a row, which takes the counter past its end and proves that the tutorial
// comes round again after the second demo.
TEST_F(FrontEndTest, AttractShowsComeInTheirOrderTutorialDemoZeroDemoOne) {
  // Two demos, told apart by their start levels.
  const std::vector<ControlState> frames(40, ControlState{});
  // Forty frames of empty input are enough, since only the start of each demo is checked. Start
  // levels 1 and 2 later show in StartedLevel which of the files was played.
  ASSERT_TRUE(SaveDemoFile("data/demo_0.dat", 1, frames.data(), i32(frames.size())));
  ASSERT_TRUE(SaveDemoFile("data/demo_1.dat", 2, frames.data(), i32(frames.size())));

  struct Show {
    i32 command;
    i32 tutorial, demo, startedLevel;
  };
  const Show shows[] = {
      {CommandHowToPlay, 1, 0, -1}, {CommandPlayDemo, 0, 1, 1}, {CommandPlayDemo, 0, 1, 2},
      {CommandHowToPlay, 1, 0, -1}, {CommandPlayDemo, 0, 1, 1},
  };
  for (const Show& s : shows) {
    SCOPED_TRACE(::testing::Message() << "show " << (&s - shows));
    ASSERT_NE(ShowMainMenu(), nullptr);
    // 500 idle ticks bring the fade and 15 more run it out, so the command is waiting but not yet
    // carried out.
    Tick(515);
    ASSERT_EQ(game().pendingCommand, s.command);
    Tick();
    EXPECT_EQ(game().tutorialMode, s.tutorial);
    EXPECT_EQ(game().demoPlaying, s.demo);
    EXPECT_EQ(StartedLevel, s.startedLevel);
  }
}

TEST_F(FrontEndTest, DemosPlayAtTheNormalDifficultyTheyWereRecordedAt) {
  const std::vector<ControlState> frames(40, ControlState{});
  ASSERT_TRUE(SaveDemoFile("data/demo_0.dat", 1, frames.data(), i32(frames.size())));
  Options.difficulty = 1;
  // Posts the command directly, skipping menu and fade; the next tick carries it out.
  game().pendingCommand = CommandPlayDemo;
  Tick();
  ASSERT_EQ(game().demoPlaying, 1);
  EXPECT_EQ(game().hardMode, 0);
  // A game of the player's own keeps the chosen difficulty.
  game().pendingCommand = CommandArcadeGame;
  Tick();
  EXPECT_EQ(game().hardMode, 1);
}

// Starting a show moves the counter on: 0 to 1, 1 to 2, 2 back to 0. Values outside that range,
// here 7 and -3, play a demo and also end at 0, so the cycle is whole again after one show.
TEST_F(FrontEndTest, AttractCounterRunsThroughThreeShowsAndRepairsItself) {
  struct Case {
    i32 before;
    i32 command;
    i32 after;
  };
  const Case cases[] = {{0, CommandHowToPlay, 1},
                        {1, CommandPlayDemo, 2},
                        {2, CommandPlayDemo, 0},
                        {7, CommandPlayDemo, 0},
                        {-3, CommandPlayDemo, 0}};
  for (const Case& c : cases) {
    ASSERT_NE(ShowMainMenu(), nullptr);
    AttractCounter = c.before;
    // Stops on the tick that starts the fade. The counter has moved by then, before the show
    // itself begins.
    Tick(500);
    EXPECT_NE(FadeWith(c.command), nullptr) << c.before;
    EXPECT_EQ(AttractCounter, c.after) << c.before;
  }
}

TEST_F(FrontEndTest, AChosenItemLocksOutTheShowButThePagesStillFlip) {
  MainMenu* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  // 245 ticks and two Taps of two ticks each make 249, which puts the fire press exactly on the
  // first mark.
  Tick(249 - 4);
  Tap(kDown);
  Tap(kDown);  // "Options", tick 249
  HoldOnly({kFire});
  Tick();  // tick 250: chosen, and the first mark flips the page
  EXPECT_EQ(menu->page, 1);
  EXPECT_EQ(menu->active, 0);
  EXPECT_EQ(menu->idlePeriods, 1);
  HoldOnly({});
  // The fade was made in tick 250 and takes 15 more ticks. After 14 of them no command may be
  // there yet.
  Tick(14);
  EXPECT_EQ(game().pendingCommand, 0);
  Tick();
  EXPECT_EQ(game().pendingCommand, CommandOptionsMenu);
  EXPECT_EQ(FadeWith(CommandHowToPlay), nullptr);
}

// Choosing a game or the tutorial before any stage exists, and a demo that
// cannot load: the commands run through and the game keeps ticking.
TEST_F(FrontEndTest, GamesWithoutStagesAndMissingDemosAreSafe) {
  struct Case {
    int index;
    i32 level, tutorial;
  };
  // The first entry starts level 1 without the tutorial; the second runs the tutorial, where the
  // level is -1.
  for (const Case& c : {Case{0, 1, 0}, Case{1, -1, 1}}) {
    ASSERT_NE(ShowMainMenu(), nullptr);
    Tick();
    for (int i = 0; i < c.index; ++i) Tap(kDown);
    HoldOnly({kFire});
    Tick();
    HoldOnly({});
    Tick(LongFadeTicks);
    ASSERT_EQ(game().pendingCommand, c.index == 0 ? CommandArcadeGame : CommandHowToPlay);
    Tick();
    EXPECT_EQ(game().level, c.level);
    EXPECT_EQ(game().tutorialMode, c.tutorial);
    EXPECT_EQ(game().lives, 2);
    EXPECT_TRUE(Live<Menu>().empty());
    // The check here is inside Tick, which asserts that each game tick reports success, before,
    // between and after the two pause presses.
    Tick(100);
    Tap(kPause);
    Tap(kPause);
    Tick(100);
  }

  // No demo file: the show asks for the main menu at once, without a fade.
  ASSERT_NE(ShowMainMenu(), nullptr);
  AttractCounter = 1;
  // 500 idle ticks, 15 of fade and one that tries to play the demo. The failed load posts the main
  // menu command within that same tick, and the next one builds the menu.
  Tick(516);
  EXPECT_EQ(game().pendingCommand, CommandMainMenu);
  EXPECT_EQ(game().demoPlaying, 0);
  Tick();
  EXPECT_EQ(game().pendingCommand, 0);
  EXPECT_EQ(Live<MainMenu>().size(), 1u);
}

TEST_F(FrontEndTest, ShowMenuBuildsTheMainMenuAndTheOptionsPage) {
  game().ShowMenu(MenuMain);
  ASSERT_EQ(Live<MainMenu>().size(), 1u);
  EXPECT_EQ(Live<MenuItem>().size(), 4u);
  // ShowMenu merges its new objects itself, unlike the fixture's helpers, which call MergePending
  // on their own.
  EXPECT_TRUE(TheObjectManager->pending.count == 0);

  fake.swapControl = false;
  game().ShowMenu(MenuOptions);
  EXPECT_TRUE(Live<MainMenu>().empty());
  ASSERT_EQ(Live<OptionsMenu>().size(), 1u);
  // Seven is the page without the VSync line, as the fake reports no swap control. The count also
  // shows that the main menu's four items are gone.
  EXPECT_EQ(Live<MenuItem>().size(), 7u);

  // Zero selects no menu: the world is cleared and left empty.
  game().ShowMenu(0);
  EXPECT_TRUE(Live<GameObject>().empty());
}

// ---------------------------------------------------------------------------
// Drawing without a GL context: nothing but the calls themselves.

TEST_F(FrontEndTest, MenusDrawWithoutAContext) {
  SpriteSet* sets[] = {&MenuTileMap, &TitleSprites, &RankSprites, &FontSprites};
  const i32 frames[] = {300, 4, 10, 110};
  SpriteSet saved[4];
  {
    // The pool setting is changed only for this block. The sets are restored at the end under the
    // same setting, so their storage is swapped in and out under equal conditions.
    ScopedPoolsEnabled heap(0);
    for (int i = 0; i < 4; ++i) {
      saved[i] = std::move(*sets[i]);
      ASSERT_TRUE(sets[i]->Resize(frames[i]));  // frames without textures draw nothing
    }
  }

  MainMenu* menu = ShowMainMenu();
  ASSERT_NE(menu, nullptr);
  // Nine rounds of 37 ticks, 333 in all. That draws the menu on both sides of the page flip at 250
  // and ends before the show at 500.
  for (int tick = 0; tick < 300; tick += 37) {
    Tick(37);
    for (GameObject* o : Live<GameObject>()) o->Draw(0.5f);
  }
  // Sets up a slide towards the second page by hand, so drawing in the middle of it does not
  // depend on where the rounds above stopped.
  menu->page = 1;
  menu->slideTicks = 3;
  menu->Draw(0.25f);
  ShowOptionsMenu(true);
  Tick();
  for (GameObject* o : Live<GameObject>()) o->Draw(0.0f);

  ScopedPoolsEnabled heap(0);
  for (int i = 0; i < 4; ++i) *sets[i] = std::move(saved[i]);
}

}  // namespace
