// The pause menu headless: kept out of the world as game creation keeps it,
// driven by the game scene through real key presses.
#include "frontend/pause_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/music.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/object_sort.h"
#include "engine/core/options.h"
#include "frontend/main_menu.h"
#include "frontend/pause_quit_item.h"
#include "frontend/resume_item.h"
#include "tests/frontend/front_end_fixture.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/music_device.h"
#include "tests/support/played_sounds.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/core/screens.h"
#include "world/effects/screen_fade.h"

namespace {

class PauseMenuTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    if (HasFatalFailure()) return;
    played.Listen();

    // As game creation does: the menu and its items leave the pending list
    // at once, sorted, and never join the world.
    menu = new PauseMenu();
    ASSERT_NE(menu, nullptr);
    for (GameObject* o : TheObjectManager->pending) ASSERT_TRUE(PauseObjects.Add(o));
    SortObjectsByDrawOrder(PauseObjects.data, PauseObjects.count);
    TheObjectManager->pending.Resize(0);
    ASSERT_EQ(PauseObjects.count, 3);
    resume = dynamic_cast<ResumeItem*>(PauseObjects[1]);
    quit = dynamic_cast<PauseQuitItem*>(PauseObjects[2]);
    ASSERT_EQ(PauseObjects[0], menu);
    ASSERT_NE(resume, nullptr);
    ASSERT_NE(quit, nullptr);

    // A game in play as a level start leaves it, without the level's own
    // objects: the ship would answer the same keys.
    game().lives = 2;
    game().pauseAllowed = 1;
    Tick();
  }

  std::vector<int> Sounds() { return played.Take(); }

  void Pause() {
    Tap(kPause);
    ASSERT_EQ(game().paused, 1);
  }

  // Paused, on "Quit to Menu" with the question open.
  void OpenQuestion() {
    Pause();
    Tap(kDown);
    Tap(kFire);
    ASSERT_EQ(quit->asking, 1);
    Sounds();
  }

  PlayedSounds played;
  PauseMenu* menu = nullptr;
  ResumeItem* resume = nullptr;
  PauseQuitItem* quit = nullptr;
};

TEST_F(PauseMenuTest, CentresItsTwoEntriesAndStaysOutOfTheWorld) {
  EXPECT_EQ(menu->items.count, 2);
  EXPECT_STREQ(resume->text, "Resume");
  EXPECT_STREQ(quit->text, "Quit to Menu");
  EXPECT_EQ(resume->position.x, 136.0f);
  EXPECT_EQ(resume->position.y, 160.0f);
  EXPECT_EQ(quit->position.x, 112.0f);
  EXPECT_EQ(quit->position.y, 176.0f);
  for (GameObject* o : PauseObjects) EXPECT_EQ(o->order, i32(DrawOrderMenu));
  EXPECT_EQ(quit->asking, 0);
  EXPECT_EQ(quit->choice, i32(PauseQuitItem::ChoiceNo));

  // Screen changes clear the world only.
  game().ShowMenu(MenuMain);
  Tick(3);
  EXPECT_TRUE(Live<PauseMenu>().empty());
  EXPECT_TRUE(Live<ResumeItem>().empty());
  EXPECT_EQ(PauseObjects.count, 3);
  EXPECT_FALSE(menu->dead);
  EXPECT_EQ(menu->ItemAt(0), resume);
  EXPECT_EQ(menu->ItemAt(1), quit);
}

// However the last pause ended, the next starts on "Resume" with the
// question closed and the menu taking input.
TEST_F(PauseMenuTest, PausingAgainStartsOnResumeWithTheQuestionClosed) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"resumed by the item, menu locked",
       [this] {
         Tap(kFire);
         EXPECT_EQ(menu->active, 0);
         EXPECT_EQ(resume->state, i32(MenuItemActivated));
       }},
      {"resumed by the pause key on the open question",
       [this] {
         Tap(kDown);
         Tap(kFire);
         Tap(kLeft);
         EXPECT_EQ(quit->asking, 1);
         Tap(kPause);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pause();
    c.leave();
    ASSERT_EQ(game().paused, 0);

    HoldOnly({kPause, kFire});  // fire held into the pause does not choose
    Tick();
    EXPECT_EQ(game().paused, 1);
    EXPECT_EQ(menu->active, 1);
    EXPECT_EQ(menu->selected, 0);
    EXPECT_EQ(resume->state, i32(MenuItemSelected));
    EXPECT_EQ(quit->state, i32(MenuItemIdle));
    EXPECT_EQ(quit->asking, 0);
    HoldOnly({kFire});
    Tick();
    EXPECT_EQ(game().paused, 1);
    HoldOnly({});
    Tap(kPause);
    ASSERT_EQ(game().paused, 0);
  }
}

TEST_F(PauseMenuTest, FireOnQuitOnlyOpensTheQuestionWithNo) {
  Pause();
  Tap(kDown);
  Sounds();
  quit->choice = PauseQuitItem::ChoiceYes;  // left over from before
  Tap(kFire);
  EXPECT_EQ(quit->asking, 1);
  EXPECT_EQ(quit->choice, i32(PauseQuitItem::ChoiceNo));
  EXPECT_EQ(Sounds(), std::vector<int>{SoundConfirm});
  EXPECT_EQ(menu->active, 1);
  EXPECT_EQ(quit->state, i32(MenuItemSelected));  // not blinking
  EXPECT_EQ(game().paused, 1);
  EXPECT_EQ(FadeWith(CommandMainMenu), nullptr);

  // Fire on No only closes it.
  Tap(kFire);
  EXPECT_EQ(quit->asking, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{SoundConfirm});
  EXPECT_EQ(game().paused, 1);
  EXPECT_EQ(FadeWith(CommandMainMenu), nullptr);

  // Moving to "Resume" closes it too.
  Tap(kFire);
  ASSERT_EQ(quit->asking, 1);
  Tap(kUp);
  EXPECT_EQ(quit->asking, 0);
  EXPECT_EQ(game().paused, 1);
}

TEST_F(PauseMenuTest, LeftAndRightMoveBetweenTheAnswers) {
  struct Step {
    InputCode key;
    i32 choice;
    std::vector<int> sounds;
  };
  const Step steps[] = {
      {kRight, PauseQuitItem::ChoiceNo, {}},  // already there: no sound
      {kLeft, PauseQuitItem::ChoiceYes, {SoundMove}},
      {kLeft, PauseQuitItem::ChoiceYes, {}},
      {kRight, PauseQuitItem::ChoiceNo, {SoundMove}},
      {kLeft, PauseQuitItem::ChoiceYes, {SoundMove}},
  };
  OpenQuestion();
  for (size_t i = 0; i < std::size(steps); ++i) {
    Tap(steps[i].key);
    EXPECT_EQ(quit->choice, steps[i].choice) << "step " << i;
    EXPECT_EQ(Sounds(), steps[i].sounds) << "step " << i;
    EXPECT_EQ(quit->asking, 1) << "step " << i;
  }
  EXPECT_EQ(menu->selected, 1);
}

TEST_F(PauseMenuTest, HoldingSpecialClosesTheQuestion) {
  Pause();
  Tap(kDown);
  Sounds();
  // Closed: Special does nothing here.
  Tap(kBack);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(menu->active, 1);
  EXPECT_EQ(game().paused, 1);

  Tap(kFire);
  Sounds();
  const i32 blink = quit->blinkCounter;
  Tick(2);
  EXPECT_EQ(quit->blinkCounter, blink + 2);  // runs only while asking

  HoldOnly({kBack});
  Tick(3);
  EXPECT_EQ(quit->asking, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{SoundBack});
  EXPECT_EQ(quit->blinkCounter, blink + 3);
  EXPECT_EQ(menu->active, 1);
  EXPECT_EQ(menu->selected, 1);
  EXPECT_EQ(game().paused, 1);
}

TEST_F(PauseMenuTest, YesFadesToTheMainMenuWithTheWorldFrozen) {
  OpenQuestion();
  Tap(kLeft);
  Sounds();
  HoldOnly({kFire});
  Tick();
  EXPECT_EQ(Sounds(), std::vector<int>{SoundConfirm});
  ScreenFade* fade = FadeWith(CommandMainMenu);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration, DefaultFadeTicks);
  EXPECT_EQ(game().frozen, 1);
  EXPECT_EQ(game().pauseAllowed, 0);
  EXPECT_EQ(game().paused, 0);  // the pause picture goes at once
  EXPECT_EQ(quit->asking, 0);
  EXPECT_EQ(menu->active, 0);
  EXPECT_EQ(quit->state, i32(MenuItemActivated));

  // The pause key does nothing during the fade.
  HoldOnly({});
  Tap(kPause);
  EXPECT_EQ(game().paused, 0);
  EXPECT_TRUE(Live<MainMenu>().empty());

  for (int i = 0; i < 20 && Live<MainMenu>().empty(); ++i) Tick();
  EXPECT_EQ(Live<MainMenu>().size(), 1u);
  EXPECT_EQ(game().frozen, 0);
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(PauseObjects.count, 3);
}

TEST_F(PauseMenuTest, ResumeRunsOnFromTheNextTickWithoutAResetOfTheAccumulator) {
  Pause();
  const i32 steps = game().worldTicks;
  HoldOnly({kFire});
  ASSERT_TRUE(game().Update(25, input));  // one tick, 5 ms left over
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(game().accumulator, 5.0f);
  EXPECT_EQ(game().worldTicks, steps);  // that tick still belonged to the pause
  EXPECT_EQ(menu->active, 0);

  const i32 updates = resume->blinkCounter;
  HoldOnly({});
  Tick();
  EXPECT_EQ(game().worldTicks, steps + 1);
  EXPECT_EQ(resume->blinkCounter, updates);  // no longer updated
}

struct RefusedCase {
  const char* name;
  void (*arrange)(Game&);
};

class PauseRefused : public PauseMenuTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PauseRefused, LeavesTheMenuUntouched) {
  menu->selected = 1;
  const i32 blink = resume->blinkCounter;
  GetParam().arrange(game());
  Tap(kPause);
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(menu->selected, 1);  // no reset
  EXPECT_EQ(resume->blinkCounter, blink);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseRefused,
                         ::testing::Values(RefusedCase{"Demo", [](Game& g) { g.demoPlaying = 1; }},
                                           RefusedCase{"Tutorial", [](Game& g) { g.tutorialMode = 1; }},
                                           RefusedCase{"GameOver", [](Game& g) { g.lives = -1; }},
                                           RefusedCase{"Menu", [](Game& g) { g.ShowMenu(MenuMain); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The music pauses with the game, goes on after "Resume" and stops on a
// confirmed quit.
TEST_F(PauseMenuTest, MusicFollowsThePause) {
  MusicDevice device;
  std::string why;
  if (!device.Open(why)) GTEST_SKIP() << why;
  ASSERT_EQ(StartMusic(device.Music(), -1), 0);

  Pause();
  EXPECT_TRUE(device.Paused());
  Tap(kFire);
  EXPECT_EQ(game().paused, 0);
  EXPECT_FALSE(device.Paused());
  EXPECT_TRUE(device.Playing());

  OpenQuestion();
  EXPECT_TRUE(device.Paused());
  Tap(kLeft);
  Tap(kFire);
  EXPECT_EQ(game().paused, 0);
  EXPECT_FALSE(device.Playing());
}

// The darkened view and "Paused", then the items in their order: the
// selected one lit with its cursor, the other dim; the open question puts
// its answers under "Quit to Menu", the chosen one flashing yellow every
// two ticks, the other grey.
TEST_F(PauseMenuTest, DrawsWithoutAContext) {
  DrawRecorder drawn;  // its font's glyphs go on to GL, which has no context here
  const u32 white = 0xffffff, yellow = 0xffff00, grey = 0x808080, dim = 0x608f60;
  const std::vector<DrawCall> menuPicture = {DrawnScreenRect(0, 0, 0, 0.65f), DrawnText(136, 116, "Paused", white)};
  const std::vector<DrawCall> resumeLit = {DrawnText(120, 160, ">", white), DrawnText(136, 160, "Resume", white)};
  const std::vector<DrawCall> resumeDim = {DrawnText(136, 160, "Resume", dim)};
  const std::vector<DrawCall> quitLit = {DrawnText(96, 176, ">", white), DrawnText(112, 176, "Quit to Menu", white)};
  const std::vector<DrawCall> quitDim = {DrawnText(112, 176, "Quit to Menu", dim)};
  auto answers = [](u32 yes, u32 no) {
    return std::vector<DrawCall>{DrawnText(112, 186, "Yes", yes), DrawnText(112, 186, "          No", no)};
  };
  struct Case {
    const char* name;
    std::function<void()> arrange;
    i32 blink;  // of the quit item
    std::vector<std::vector<DrawCall>> parts;
  };
  const Case cases[] = {
      {"on Resume", [this] { Pause(); }, 0, {menuPicture, resumeLit, quitDim}},
      {"on Quit to Menu",
       [this] {
         Pause();
         Tap(kDown);
       },
       2,
       {menuPicture, resumeDim, quitLit}},
      {"No chosen, flash off", [this] { OpenQuestion(); }, 1, {menuPicture, resumeDim, answers(grey, white), quitLit}},
      {"No chosen, flash on", [this] { OpenQuestion(); }, 2, {menuPicture, resumeDim, answers(grey, yellow), quitLit}},
      {"Yes chosen, flash on",
       [this] {
         OpenQuestion();
         Tap(kLeft);
       },
       7,
       {menuPicture, resumeDim, answers(yellow, grey), quitLit}},
      {"Yes chosen, flash off",
       [this] {
         OpenQuestion();
         Tap(kLeft);
       },
       4,
       {menuPicture, resumeDim, answers(white, grey), quitLit}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    quit->blinkCounter = c.blink;
    drawn.Take();
    for (GameObject* o : PauseObjects) o->Draw(1.0f);
    std::vector<DrawCall> expected;
    for (const std::vector<DrawCall>& part : c.parts) expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(drawn.Take(), expected);
    Tap(kPause);
    ASSERT_EQ(game().paused, 0);
  }
}

}  // namespace
