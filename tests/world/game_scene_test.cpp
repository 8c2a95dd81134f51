/*
 * Tests the game object that runs the world: turning elapsed time into ticks, carrying out
 * commands, starting levels, pausing, scoring, and its creation and destruction. Commands are left
 * in pendingCommand and taken up by the next Tick; Update calls Tick once for each whole step and
 * starts a new input frame after it. Tests that call Tick directly therefore have to advance the
 * input themselves. Much of the state is global, such as the replay cursor, the options and the
 * started level, so the tables set it up and put it back around each case. The letterbox
 * arithmetic is tested here too, without a game.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/music.h"
#include "engine/core/options.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/core/weak_ref.h"
#include "engine/graphics/letterbox.h"
#include "engine/graphics/tile_loader.h"
#include "engine/input/input_manager.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/music_device.h"
#include "tests/support/music_recorder.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"
#include "world/effects/screen_fade.h"

namespace {

// A world object that counts what the game scene does to it.
struct SceneProbe : GameObject {
  explicit SceneProbe(i32 drawOrder = DrawOrderDefault) : GameObject(Vec2(), 0.0f) { order = drawOrder; }
  void Update() override {
    GameObject::Update();
    ++updates;
  }
  void TakeDamage(int amount, int kind) override {
    ++hits;
    lastAmount = amount;
    lastKind = kind;
  }
  int updates = 0;
  int hits = 0;
  // Starts at -1 so that a call with amount 0 and kind 0, which is what the pause sends, can be
  // told from no call.
  int lastAmount = -1;
  int lastKind = -1;
};

class GameSceneTest : public GameSceneFixture {
 public:  // the case tables reach the helpers from lambdas
  GameSceneTest() : GameSceneFixture("game_scene") {}

  // A game in play, as the arcade command leaves it.
  void StartPlaying() {
    game().NewGame(1);
    // A new game fills the world with its level. Clearing it leaves the probes alone there, with
    // no ship to take replay states or react to keys.
    TheObjectManager->ClearWorld();
  }

  // A pause-menu stand-in kept out of the world, as game creation does.
  SceneProbe* AddPauseObject() {
    SceneProbe* p = new SceneProbe(DrawOrderMenu);
    EXPECT_NE(p, nullptr);
    // A new object files itself for the world. It is taken out again so that it runs with the
    // pause objects and not a second time with the world.
    EXPECT_TRUE(TheObjectManager->DropPending(p));
    EXPECT_TRUE(PauseObjects.Add(p));
    return p;
  }

  // A world object that has joined the ordered list.
  SceneProbe* AddWorldObject() {
    SceneProbe* p = new SceneProbe();
    EXPECT_NE(p, nullptr);
    TheObjectManager->MergePending();
    return p;
  }

  // Uses the first binding of the action. The key stays down across frames until ReleaseAction.
  void HoldAction(int action) { input->Press(BindingTable[action][0], 0, 0); }
  void ReleaseAction(int action) { input->Release(BindingTable[action][0]); }

  // Ticks one at a time, as Update would, with a new input frame after each.
  void TickHolding(int action, int ticks) {
    HoldAction(action);
    for (int i = 0; i < ticks; ++i) {
      // A failed assertion here leaves this helper only; the calling test carries on.
      ASSERT_TRUE(game().Tick());
      input->NewFrame();
    }
  }

  // A copy of the ordered list. Objects still pending are not in it, so a fade-in made during a
  // level start shows up here only after a merge.
  const std::vector<GameObject*> WorldObjects() const {
    return std::vector<GameObject*>(TheObjectManager->objects.begin(), TheObjectManager->objects.end());
  }
  static bool IsFadeIn(GameObject* o) {
    // A fade that carries a command is one that leads to another screen, so it does not count as a
    // fade-in.
    ScreenFade* fade = dynamic_cast<ScreenFade*>(o);
    return fade != nullptr && fade->reverse && fade->command == 0;
  }
  int FadeIns() const {
    int n = 0;
    for (GameObject* o : WorldObjects()) n += IsFadeIn(o) ? 1 : 0;
    return n;
  }
};

// Works out the expected value on a generator of its own, leaving the game's sequence untouched.
u32 FirstDrawAfterSeed(u32 seed) {
  Sfmt s;
  s.Seed(seed);
  return s.NextU32();
}

// ---------------------------------------------------------------------------
// Fixed-step update

TEST_F(GameSceneTest, ElapsedTimeBecomesWholeTicks) {
  struct Case {
    f32 startMs;
    int elapsedMs;
    int ticks;
    f32 leftMs;
  };
  // A tick is 20 ms and the sum of remainder and elapsed time is capped at 59, so one call runs at
  // most two ticks. 15 + 10 gives one tick and leaves 5; 50 + 30 becomes 59, two ticks and 19
  // left.
  const Case cases[] = {
      {0, 100, 2, 19},  // capped at 59 first
      {0, 20, 1, 0},    {0, 19, 0, 19}, {0, 59, 2, 19}, {0, 300, 2, 19},
      {15, 10, 1, 5},   {50, 30, 2, 19},  // 80 is capped to 59
      {0, 0, 0, 0},     {0, -5, 0, 0},    // time never runs backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.startMs << " elapsed " << c.elapsedMs);
    game().accumulator = c.startMs;
    const i32 worldBefore = game().worldTicks;
    const i32 framesBefore = input->FrameCounter();
    EXPECT_TRUE(game().Update(c.elapsedMs, input));
    EXPECT_EQ(game().worldTicks - worldBefore, c.ticks);
    EXPECT_EQ(input->FrameCounter() - framesBefore, c.ticks);  // one input frame per tick
    EXPECT_EQ(game().accumulator, c.leftMs);
    EXPECT_EQ(game().input, input);
  }
}

// ---------------------------------------------------------------------------
// Letterbox

TEST(Letterbox, ViewAndBarsForWindowSizes) {
  struct Case {
    f32 w, h;
    i32 viewX, viewY, viewW, viewH;
    bool bars;
  };
  // The view keeps a 4:3 shape and is centred: 1024 x 600 leaves 224 spare columns, 112 on each
  // side. A negative width counts as 0, which leaves no view and puts its y at half of 300.
  const Case cases[] = {
      {800, 600, 0, 0, 800, 600, false},   {640, 480, 0, 0, 640, 480, false},
      {1024, 600, 112, 0, 800, 600, true}, {640, 640, 0, 80, 640, 480, true},
      {1024.9f, 600.5f, 112, 0, 800, 600, true},  // fractions are dropped
      {0, 0, 0, 0, 0, 0, false},           {-50, 300, 0, 150, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const Letterbox b = ComputeLetterbox(c.w, c.h);
    EXPECT_EQ(b.viewX, c.viewX);
    EXPECT_EQ(b.viewY, c.viewY);
    EXPECT_EQ(b.viewWidth, c.viewW);
    EXPECT_EQ(b.viewHeight, c.viewH);
    EXPECT_EQ(b.hasBars, c.bars);
  }
  const Letterbox wide = ComputeLetterbox(1024, 600);
  EXPECT_EQ(wide.bars[2].Width(), 112);  // left
  EXPECT_EQ(wide.bars[3].Width(), 112);  // right
  EXPECT_TRUE(wide.bars[0].Empty());
  EXPECT_TRUE(wide.bars[1].Empty());
  const Letterbox tall = ComputeLetterbox(640, 640);
  EXPECT_EQ(tall.bars[0].Height(), 80);  // top
  EXPECT_EQ(tall.bars[1].Height(), 80);  // bottom
}

// Every window pixel is either in the view or under a bar, odd spare pixels
// included (GL puts the view's y from the bottom).
TEST(Letterbox, ViewAndBarsCoverTheWindow) {
  // Several sizes leave an odd number of spare pixels, as 1025 x 600 does with 225. Two equal bars
  // would then miss a column.
  const std::pair<int, int> sizes[] = {{800, 600}, {1024, 600}, {640, 640}, {1025, 600},
                                       {1024, 601}, {641, 481}, {333, 1001}, {7, 3}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const Letterbox b = ComputeLetterbox(f32(w), f32(h));
    // Turns the view's bottom-up y into a row counted from the top, which is how the bars are
    // given.
    const int viewTop = h - b.viewY - b.viewHeight;  // top-down rows
    int uncovered = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        bool covered = x >= b.viewX && x < b.viewX + b.viewWidth && y >= viewTop && y < viewTop + b.viewHeight;
        // The far edges x1 and y1 lie outside a bar, so neighbouring areas can share an edge value
        // without overlapping.
        for (const PixelRect& r : b.bars) covered = covered || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
        if (!covered) ++uncovered;
      }
    }
    EXPECT_EQ(uncovered, 0);
  }
}

// ---------------------------------------------------------------------------
// Commands

TEST_F(GameSceneTest, CommandTable) {
  // For each command, prepare adds to the common starting state, one Tick carries the command out,
  // and check looks at the result. Its worldKept argument tells whether an object made before the
  // tick is still alive.
  struct Case {
    const char* name;
    i32 command;
    std::function<void(GameSceneTest&)> prepare;
    std::function<void(GameSceneTest&, bool worldKept)> check;
  };
  const Case cases[] = {
      {"main menu", CommandMainMenu, nullptr,
       [](GameSceneTest& t, bool kept) {
         EXPECT_FALSE(kept);
         EXPECT_EQ(t.game().frozen, 0);
         EXPECT_EQ(t.game().pauseAllowed, 0);
         EXPECT_EQ(t.WorldObjects().size(), 6u);  // the menu, its four items, the fade-in
         EXPECT_EQ(t.FadeIns(), 1);
         EXPECT_EQ(ReplayBuffer.count, 3);  // kept: only games start recording afresh
       }},
      {"options menu", CommandOptionsMenu, nullptr,
       [](GameSceneTest& t, bool kept) {
         EXPECT_FALSE(kept);
         EXPECT_EQ(t.game().pauseAllowed, 0);
         EXPECT_EQ(t.WorldObjects().size(), 9u);  // the page, seven lines (no vsync here), the fade-in
         EXPECT_EQ(t.FadeIns(), 1);
         EXPECT_EQ(ReplayBuffer.count, 3);
       }},
      {"arcade game", CommandArcadeGame, [](GameSceneTest&) { Options.difficulty = 1; },
       [](GameSceneTest& t, bool kept) {
         EXPECT_FALSE(kept);
         // A cursor of -1 means that no recording is being played back.
         EXPECT_EQ(ReplayCursor, -1);
         EXPECT_EQ(ReplayBuffer.count, 1);  // afresh, with the new ship's state of this tick
         EXPECT_EQ(t.game().level, 1);
         EXPECT_EQ(StartedLevel, 1);
         EXPECT_EQ(t.game().score, 0);
         EXPECT_EQ(t.game().lives, 2);
         EXPECT_EQ(t.game().multiplier, 1);
         EXPECT_EQ(t.game().hardMode, 1);
         EXPECT_EQ(t.game().pauseAllowed, 1);
         EXPECT_EQ(t.game().tutorialMode, 0);
       }},
      {"how to play", CommandHowToPlay, nullptr,
       [](GameSceneTest& t, bool kept) {
         EXPECT_FALSE(kept);
         EXPECT_EQ(AttractCounter, 1);
         EXPECT_EQ(t.game().tutorialMode, 1);
         EXPECT_EQ(t.game().level, -1);
         EXPECT_EQ(ReplayBuffer.count, 1);
         EXPECT_EQ(t.game().lives, 2);
       }},
      {"demo, no file", CommandPlayDemo, nullptr,
       [](GameSceneTest& t, bool kept) {
         EXPECT_TRUE(kept);
         // Without a file the demo does nothing to the world but ask for the main menu, which is
         // why the old probe survives this tick.
         EXPECT_EQ(t.game().pendingCommand, CommandMainMenu);  // the menu opens next tick, unfaded
         EXPECT_EQ(t.game().demoPlaying, 0);
         EXPECT_EQ(ReplayCursor, -1);
       }},
      {"demo", CommandPlayDemo,
       [](GameSceneTest&) {
         // 300 states are more than the 101 taken in this tick, so the playback is still running
         // when it is checked.
         const std::vector<ControlState> states(300, ControlState{});
         ASSERT_TRUE(SaveDemoFile("data/demo_0.dat", 2, states.data(), i32(states.size())));
       },
       [](GameSceneTest& t, bool kept) {
         EXPECT_FALSE(kept);
         EXPECT_EQ(t.game().demoPlaying, 1);
         EXPECT_EQ(t.game().level, 2);
         // The ship took one state in each of the silent steps and this tick.
         EXPECT_EQ(ReplayCursor, 101);
         EXPECT_EQ(t.game().worldTicks, 101);  // 100 silent steps and this tick's own
       }},
      {"next level", CommandNextLevel, [](GameSceneTest&) { StartedLevel = 1; },
       [](GameSceneTest& t, bool kept) {
         EXPECT_FALSE(kept);
         EXPECT_EQ(t.game().level, 2);
         EXPECT_EQ(StartedLevel, 2);
         EXPECT_EQ(ReplayBuffer.count, 1);
         // The lives stay at the 1 set by the common setup; a new game would have made them 2.
         EXPECT_EQ(t.game().lives, 1);  // a level, not a new game
       }},
      {"next level after the last id", CommandNextLevel, [](GameSceneTest&) { StartedLevel = INT32_MAX; },
       [](GameSceneTest& t, bool) { EXPECT_EQ(t.game().level, INT32_MIN); }},
      {"you win", CommandYouWin, nullptr,
       [](GameSceneTest& t, bool kept) {
         EXPECT_FALSE(kept);
         EXPECT_EQ(t.game().lives, -1);
         EXPECT_EQ(t.game().pauseAllowed, 0);
         EXPECT_EQ(t.game().paused, 0);
         EXPECT_EQ(ReplayBuffer.count, 3);
       }},
      {"beyond the table", 9, nullptr, [](GameSceneTest&, bool kept) { EXPECT_TRUE(kept); }},
      {"negative", -4, nullptr, [](GameSceneTest&, bool kept) { EXPECT_TRUE(kept); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPlaying();
    // These values differ from what most commands should leave behind, so a field that a command
    // forgets to set shows up in its check.
    game().lives = 1;
    game().demoPlaying = 1;
    game().tutorialMode = 1;
    game().frozen = 1;
    game().worldTicks = 0;
    {
      ScopedPoolsEnabled heap(0);
      // Three recorded states serve as a marker: a count of 3 afterwards means the recording was
      // kept, 1 means it was started afresh.
      ASSERT_TRUE(ReplayBuffer.Resize(3));
    }
    // The weak reference turns null when its object is destroyed, so it can be asked after the
    // world may have been cleared.
    WeakRef<SceneProbe> before(AddWorldObject());
    // Runs after the common setup, so its values are the ones the tick sees.
    if (c.prepare) c.prepare(*this);
    game().pendingCommand = c.command;

    EXPECT_TRUE(game().Tick());
    EXPECT_EQ(game().tutorialMode, c.command == CommandHowToPlay ? 1 : 0);
    // Playing a demo is the exception to both checks: with a file it sets demoPlaying again, and
    // without one it leaves the menu command pending. Numbers outside the table are used up like
    // any other command.
    if (c.command != CommandPlayDemo) {
      EXPECT_EQ(game().pendingCommand, 0);
      EXPECT_EQ(game().demoPlaying, 0);
    }
    c.check(*this, before.Get() != nullptr);
    // Put back here because these values and the file outlive the case; a demo file left behind
    // would be found by later tests.
    std::remove("data/demo_0.dat");
    DemoFileIndex = 0;
    StartedLevel = 0;
    Options.difficulty = 0;
  }
}

TEST_F(GameSceneTest, QuitEndsTheRunBeforeTheNextInputFrame) {
  game().pendingCommand = CommandQuit;
  const i32 frames = input->FrameCounter();
  // Quitting makes Tick return false before the world is counted, and Update stops at once, so
  // neither the input frame nor the second tick happens.
  EXPECT_FALSE(game().Update(45, input));  // room for two ticks; the first ends it
  EXPECT_EQ(input->FrameCounter(), frames);
  EXPECT_EQ(game().worldTicks, 0);
  EXPECT_EQ(game().pendingCommand, 0);

  game().pendingCommand = CommandQuit;
  EXPECT_FALSE(game().Tick());
}

TEST_F(GameSceneTest, LevelStartResetsTheLevelAndSeedsTheGenerator) {
  struct Case {
    i32 level;
  };
  // Two ordinary levels, the tutorial at -1, and 21, which starts at its boss.
  for (const Case c : {Case{1}, Case{2}, Case{-1}, Case{21}}) {
    SCOPED_TRACE(c.level);
    // Moves the generator away from any fixed place, so the seeds below match only if the level
    // start really seeds it.
    for (int i = 0; i < 7; ++i) Random();  // whatever happened before
    // From here on each field gets a value that the level start must replace, apart from the
    // score, which has to survive.
    game().playerPos = Vec2(3, 4);
    game().levelFinished = 1;
    game().liveShips = 2;
    game().worldTicks = 99;
    game().accumulator = 13;
    game().frozen = 1;
    game().paused = 1;
    game().pauseAllowed = 0;
    game().scriptedInput = 1;
    game().scriptedButtons = 5;
    game().scriptedStick = Vec2(1, 1);
    game().score = 1234;
    WeakRef<SceneProbe> old(AddWorldObject());

    game().StartLevel(c.level);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(StartedLevel, c.level);
    EXPECT_EQ(game().level, c.level);
    // Ids 20..39 start at their boss, which reseeds from the sync seed.
    const u32 levelSeed = FirstDrawAfterSeed(u32(c.level));
    // For level 21 the seeding happens twice: the first draw after seeding with 21 is itself used
    // as a seed, and the first draw after that is the sync seed. Whole division gives 0 for 1, 2
    // and -1, so those are seeded once.
    EXPECT_EQ(game().syncSeed, c.level / 20 == 1 ? FirstDrawAfterSeed(levelSeed) : levelSeed);
    // The level's first ship already stands at its start.
    EXPECT_EQ(game().playerPos.x, 160);
    EXPECT_EQ(game().playerPos.y, 200);
    EXPECT_EQ(game().levelFinished, 0);
    // The count was 2 before, so 1 shows that it was reset and then raised by the level's own
    // ship.
    EXPECT_EQ(game().liveShips, 1);
    EXPECT_EQ(game().worldTicks, 0);
    EXPECT_EQ(game().accumulator, 0);
    EXPECT_EQ(game().frozen, 0);
    EXPECT_EQ(game().paused, 0);
    EXPECT_EQ(game().pauseAllowed, 1);
    // The tutorial takes the ship under scripted input, at rest.
    EXPECT_EQ(game().scriptedInput, c.level == -1 ? 1 : 0);
    EXPECT_EQ(game().scriptedButtons, 0u);
    EXPECT_EQ(game().scriptedStick.x, 0);
    EXPECT_EQ(game().scriptedStick.y, 0);
    EXPECT_EQ(game().score, 1234);  // the run goes on
    // The fade-in, made last, waits for the next merge.
    ASSERT_GE(TheObjectManager->pending.count, 1);
    GameObject* newest = TheObjectManager->pending[TheObjectManager->pending.count - 1];
    EXPECT_TRUE(IsFadeIn(newest));
    // Its serial is the last one given out, so nothing was created after the fade-in.
    EXPECT_EQ(newest->serial, TheObjectManager->nextSerial - 1);
  }
}

// With the music option on a level sets the music's volume, then plays the
// game's tune without end; with it off the music is left alone.
TEST_F(GameSceneTest, LevelStartPlaysTheTuneOnLoopWhenTheMusicIsOn) {
  MusicDevice device;
  std::string why;
  // Without a usable audio device the test is skipped, before the global music pointer is touched.
  if (!device.Open(why)) GTEST_SKIP() << why;
  GameMusic = device.Music();
  struct Case {
    const char* name;
    i32 music;
    std::vector<MusicCall> calls;
  };
  // The volume is set before the tune starts, and -1 asks for endless repeats.
  const Case cases[] = {
      {"on", 1, {MusicVolume(45), MusicPlay(-1)}},
      {"off", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the previous case's tune before the recorder exists, so this call does not appear
    // among the recorded ones.
    HaltMusic();
    Options.music = c.music;
    MusicRecorder music;
    game().StartLevel(1);
    EXPECT_EQ(music.Take(), c.calls);
    EXPECT_EQ(device.Playing(), c.music != 0);
  }
  // The device goes away with this test, and the global must not keep pointing at its music.
  GameMusic = nullptr;
}

TEST_F(GameSceneTest, MenuClearsTheWorldAndThePauseState) {
  StartPlaying();
  game().frozen = 1;
  game().paused = 1;
  WeakRef<SceneProbe> old(AddWorldObject());
  game().ShowMenu(MenuMain);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(game().frozen, 0);
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(game().pauseAllowed, 0);
  // Numbering restarted with the cleared world: the menu and its four items.
  EXPECT_EQ(TheObjectManager->nextSerial, 6u);
}

// ---------------------------------------------------------------------------
// Pause

TEST_F(GameSceneTest, HeldPauseTogglesOnce) {
  StartPlaying();
  SceneProbe* menu = AddPauseObject();
  SceneProbe* world = AddWorldObject();

  TickHolding(Pause, 6);
  EXPECT_EQ(game().paused, 1);
  EXPECT_EQ(menu->hits, 1);  // reset once, as the pause began
  EXPECT_EQ(menu->lastAmount, 0);
  EXPECT_EQ(menu->lastKind, 0);
  // The tick that starts the pause already runs the pause objects, which makes it six and not
  // five.
  EXPECT_EQ(menu->updates, 6);  // the pause objects run instead of the world
  EXPECT_EQ(world->updates, 0);

  ReleaseAction(Pause);
  // One tick with the key up lets the game see the release. It is still paused, and this is the
  // menu's seventh update.
  ASSERT_TRUE(game().Tick());
  input->NewFrame();
  EXPECT_EQ(game().paused, 1);

  TickHolding(Pause, 3);
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(menu->hits, 1);  // no reset on resuming
  EXPECT_EQ(menu->updates, 7);
  // The tick that resumes already runs the world, so three held ticks give three updates.
  EXPECT_EQ(world->updates, 3);
}

TEST_F(GameSceneTest, PauseIsRefusedWhereItDoesNotBelong) {
  struct Case {
    const char* name;
    std::function<void(Game&)> setUp;
  };
  const Case cases[] = {
      {"demo", [](Game& g) { g.demoPlaying = 1; }},
      {"tutorial", [](Game& g) { g.tutorialMode = 1; }},
      {"game over", [](Game& g) { g.lives = -1; }},
      {"menu", [](Game& g) { g.ShowMenu(MenuMain); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartPlaying();
    c.setUp(game());
    // A toggle would set this to zero, so finding 7 again shows that none took place.
    game().accumulator = 7;
    TickHolding(Pause, 1);
    EXPECT_EQ(game().paused, 0);
    EXPECT_EQ(game().accumulator, 7);
    // The key counts as seen even where pausing is refused. Otherwise holding it until pausing is
    // allowed would open the pause without a new press.
    EXPECT_EQ(PrevPauseWord, 1u);  // remembered all the same
    ReleaseAction(Pause);
    // A tick with the key up clears that memory, so the next case begins with a fresh press.
    game().Tick();
    input->NewFrame();
    game().demoPlaying = 0;
    game().tutorialMode = 0;
  }
}

TEST_F(GameSceneTest, EveryToggleZeroesTheAccumulator) {
  StartPlaying();
  HoldAction(Pause);
  game().accumulator = 10;
  // 40 ms would be two ticks. The first one pauses and empties the accumulator, so the second
  // never runs and the world stays at 0 ticks.
  EXPECT_TRUE(game().Update(30, input));  // 40 ms: the first tick pauses, nothing is left
  EXPECT_EQ(game().paused, 1);
  EXPECT_EQ(game().accumulator, 0);
  EXPECT_EQ(game().worldTicks, 0);

  ReleaseAction(Pause);
  // A paused game still ticks: 25 ms is one tick, which sees the release, and the 5 ms left over
  // go into the next sum.
  EXPECT_TRUE(game().Update(25, input));
  HoldAction(Pause);
  EXPECT_TRUE(game().Update(39, input));  // 44 ms: the first tick resumes
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(game().accumulator, 0);
}

// A pause does not outlast its grounds: one tick without any key press ends it when the lives are
// at -1 or pausing is no longer allowed.
TEST_F(GameSceneTest, PauseEndsWhenTheGameIsOverOrPausingIsWithdrawn) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    StartPlaying();
    game().paused = 1;
    if (way == 0) game().lives = -1;
    if (way == 1) game().pauseAllowed = 0;
    ASSERT_TRUE(game().Tick());
    EXPECT_EQ(game().paused, 0);
  }
}

TEST_F(GameSceneTest, ButtonsOrPauseDuringADemoEndThePlayback) {
  struct Case {
    int action;
    bool ends;
  };
  // The two buttons and the pause key stop the playback; steering does not. The pause key is used
  // up by this and does not pause as well.
  const Case cases[] = {{Fire, true}, {Special, true}, {Pause, true}, {Left, false}, {Up, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    StartPlaying();
    game().demoPlaying = 1;
    // Any place in the recording will do. No ship is in the cleared world to advance it, so it
    // stays at 5 unless the playback is ended.
    ReplayCursor = 5;
    TickHolding(c.action, 1);
    EXPECT_EQ(ReplayCursor, c.ends ? -1 : 5);
    EXPECT_EQ(game().paused, 0);
    ReleaseAction(c.action);
  }
}

// ---------------------------------------------------------------------------
// Score

TEST_F(GameSceneTest, AddScore) {
  struct Case {
    i64 score;
    i32 multiplier;
    i32 lives;
    i32 points;
    i64 expected;
  };
  // Points times multiplier is worked out in 64 bits and added, so 100000 x 100000 gives its full
  // 10000000000. A result outside 0 to MaxScore, on either side, becomes MaxScore: 5 - 10 is below
  // zero and ends at the top.
  const Case cases[] = {
      {0, 3, 2, 20, 60},
      {100, 3, -1, 20, 100},                    // game over: nothing changes
      {MaxScore - 10, 1, 0, 100, MaxScore},     // capped exactly
      {0, 100000, 2, 100000, 10000000000LL},    // the product does not fit 32 bits
      {MaxScore, INT32_MAX, 2, INT32_MAX, MaxScore},
      {0, INT32_MIN, 2, INT32_MIN, MaxScore},   // widened, then capped
      {5, 1, 2, -10, MaxScore},                 // below zero counts as out of range
      {MaxScore + 5, 1, -1, 0, MaxScore},       // capped even after game over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " + " << c.points << " x " << c.multiplier);
    game().score = c.score;
    game().multiplier = c.multiplier;
    game().lives = c.lives;
    game().AddScore(c.points);
    EXPECT_EQ(game().score, c.expected);
  }
}

TEST_F(GameSceneTest, NewGameResetsTheRun) {
  game().score = 500;
  game().lives = -1;
  game().multiplier = 9;
  // The difficulty option is read when the run starts and turns up as hardMode.
  Options.difficulty = 1;
  game().NewGame(2);
  EXPECT_EQ(game().score, 0);
  EXPECT_EQ(game().lives, 2);
  EXPECT_EQ(game().multiplier, 1);
  EXPECT_EQ(game().hardMode, 1);
  EXPECT_EQ(game().level, 2);
}

// ---------------------------------------------------------------------------
// Lifetime

TEST_F(GameSceneTest, ConstructionReadsTheHighScoresAndDestructionSavesTheOptions) {
  {
    HighScoreTable table;
    // Fills the table with its default entries first, so the file written below is a complete one
    // with a single recognisable score.
    table.Reset();
    table.entries[0].score = 777777;
    table.LoadSave(HighScoreTable::kPath, "wb");
  }
  // With the old file gone, finding one at the end proves that the destructor wrote it.
  std::remove("data/options.dat");
  testing::internal::CaptureStdout();
  // A second game beside the fixture's own, so it can be destroyed here without ending the one the
  // other tests use.
  Game* g = new Game();
  const std::string created = testing::internal::GetCapturedStdout();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(created, "Reading highscore...\n");
  ASSERT_EQ(g->highScores.entries.count, HighScoreTable::kEntryCount);
  EXPECT_EQ(g->highScores.entries[0].score, 777777);
  EXPECT_EQ(g->score, 0);
  EXPECT_EQ(g->pendingCommand, 0);
  EXPECT_EQ(g->input, nullptr);
  EXPECT_TRUE(g->CanQuit());

  {
    ScopedPoolsEnabled heap(0);
    // Gives the destructor a loader to destroy; it must also set the global pointer back to null.
    TheTileLoader = new TileLoader();
  }
  testing::internal::CaptureStdout();
  delete g;
  const std::string destroyed = testing::internal::GetCapturedStdout();
  // The options are written first; their own log line comes with them.
  const std::string tail = "Destroying tileloader...\nDestroying tileloader... done\n";
  ASSERT_GE(destroyed.size(), tail.size());
  // Compares the end of the output only, because the text that comes with saving the options
  // stands before it.
  EXPECT_EQ(destroyed.substr(destroyed.size() - tail.size()), tail);
  EXPECT_EQ(TheTileLoader, nullptr);
  EXPECT_TRUE(std::filesystem::exists("data/options.dat"));
  EXPECT_NE(TheGame, nullptr);  // another game's pointer stays
}

}  // namespace
