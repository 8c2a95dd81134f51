// "How To Play" headless, from the command to the return to the menu: the
// scripted ship, the caption schedule, the freezes, the bombs and the
// throw, and the real buttons that end it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/sound_ids.h"
#include "engine/graphics/sprite_sets.h"
#include "frontend/tutorial/caption_panel.h"
#include "frontend/tutorial/controller_picture.h"
#include "frontend/tutorial/demo_plane.h"
#include "frontend/tutorial/simulate_input.h"
#include "frontend/tutorial/tutorial_script.h"
#include "tests/frontend/tutorial/tutorial_fixture.h"
#include "world/core/screens.h"
#include "world/effects/gem.h"
#include "world/effects/thrown_option.h"

namespace {

// Plays the whole tutorial without a window and checks it against fixed frame numbers.
// StartTutorial issues the command and runs frame 0, RunThrough ticks on and stores a snapshot
// after each script frame, and At reads those snapshots back, so a test usually runs to its last
// frame first and then looks at earlier ones. Ship sounds are logged separately by frame. An input
// the script gives in frame N moves the ship in frame N + 1, which is why many expected numbers
// are one higher than the script's. Tests that press real keys check how the show ends.
constexpr f32 kDiagonal = 0.70710677f;

// Calls NewGame directly and never ticks, so this is the state before any script frame: the
// counter is 0 and no caption is set. The fixture's own stage pointer stays null here, hence the
// local one.
TEST_F(TutorialTest, LevelStartPutsTheShipAtEightyUnderScriptedInput) {
  game().tutorialMode = 1;
  game().NewGame(-1);
  std::vector<TutorialStage*> stages = Live<TutorialStage>();
  ASSERT_EQ(stages.size(), 1u);
  TutorialStage* made = stages[0];
  EXPECT_EQ(made->order, i32(DrawOrderTutorialStage));
  EXPECT_EQ(made->running, 1);
  EXPECT_EQ(made->frameCounter, 0);
  EXPECT_EQ(made->caption, nullptr);
  EXPECT_EQ(made->captionStart, 0);
  ASSERT_NE(made->playerManager.Get(), nullptr);
  PlayerShip* ship = made->GetShip();
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->position.x, 80.0f);
  EXPECT_EQ(ship->previousPosition.x, 80.0f);
  EXPECT_EQ(ship->position.y, 200.0f);

  EXPECT_TRUE(game().scriptedInput);
  EXPECT_EQ(game().scriptedButtons, 0u);
  EXPECT_EQ(game().scriptedStick.x, 0.0f);
  EXPECT_EQ(game().scriptedStick.y, 0.0f);

  std::vector<TileScroller*> grounds = Live<TileScroller>();
  ASSERT_EQ(grounds.size(), 1u);
  EXPECT_EQ(grounds[0]->tileMap, &Level1TileMap);
  EXPECT_EQ(grounds[0]->speed, 1.5f);
  EXPECT_TRUE(grounds[0]->loop);

  // A stage whose manager has gone has no ship.
  made->playerManager = nullptr;
  EXPECT_EQ(made->GetShip(), nullptr);
}

TEST_F(TutorialTest, HowToPlayRunsTheScriptFromFrameZero) {
  ASSERT_NE(StartTutorial(), nullptr);
  EXPECT_EQ(game().level, -1);
  EXPECT_EQ(game().tutorialMode, 1);
  EXPECT_EQ(AttractCounter, 1) << "after the tutorial the attract show is a demo";
  // The tick that carried out the command also ran frame 0, so the counter already names the next
  // frame to run.
  EXPECT_EQ(stage->frameCounter, 1);
  ASSERT_NE(Ship(), nullptr);
  EXPECT_EQ(Ship()->position.x, 80.0f);
}

TEST_F(TutorialTest, CaptionsTypeOutFromTheirFramesAndClearBeforeTheNext) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(TutorialEndFrame);
  struct Shown {
    i32 frame;
    int caption;
    i32 cleared;  // the frame of the next clear; 0: shown to the end
  };
  // Captions are numbered from 1, so the table index is one less. The second row reads: caption 2
  // is set in frame 385, still stands in 584 and is cleared in 585.
  const Shown schedule[] = {
      {50, 1, 320},     {385, 2, 585},    {595, 3, 840},   {850, 4, 1137},  {1147, 5, 1357},
      {1367, 6, 1607},  {1617, 7, 1856},  {1866, 8, 2018}, {2028, 9, 2418}, {2428, 10, 2723},
      {2733, 11, 3053}, {3063, 12, 3413}, {3613, 13, 0},
  };
  for (const Shown& s : schedule) {
    SCOPED_TRACE(s.caption);
    const char* text = TutorialCaptions[s.caption - 1];
    // These compare pointers, not characters: the stage must hold the table's own string. A
    // cleared caption is an empty string, while null occurs before the first caption, as frame 49
    // shows.
    EXPECT_NE(At(s.frame - 1).caption, text);
    EXPECT_EQ(At(s.frame).caption, text);
    EXPECT_EQ(At(s.frame).captionStart, s.frame);
    if (s.cleared != 0) {
      EXPECT_EQ(At(s.cleared - 1).caption, text);
      ASSERT_NE(At(s.cleared).caption, nullptr);
      EXPECT_STREQ(At(s.cleared).caption, "");
    } else {
      EXPECT_EQ(At(TutorialEndFrame).caption, text);
    }
  }
  EXPECT_EQ(At(49).caption, nullptr);
}

TEST_F(TutorialTest, TypingGoesOnWhileTheWorldIsFrozen) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(385);
  // Drawn after the frame that set it: one character.
  EXPECT_EQ(stage->TypedCharacters(), 1);
  char shown[CaptionBufferSize];
  EXPECT_EQ(TypedCaption(stage->caption, stage->TypedCharacters(), shown), 1);
  EXPECT_STREQ(shown, "F");
  RunThrough(400);
  ASSERT_TRUE(game().frozen);
  // After frame 400 the counter is 401, and 401 - 385 = 16 characters. The line break counts as
  // one of them: 9 + 1 + 6.
  EXPECT_EQ(TypedCaption(stage->caption, stage->TypedCharacters(), shown), 16);
  EXPECT_STREQ(shown, "Fire with\njoysti");
}

TEST_F(TutorialTest, FreezesHoldTheWorldStillWhileCaptionsAreRead) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(TutorialEndFrame);
  struct Freeze {
    i32 from;
    i32 to;
  };
  // Both ends are frozen frames, so the first row lasts 484 - 385 + 1 = 100 frames. The movement
  // checks leave out the frame that sets the flag, and look for scrolling two frames after the
  // last frozen one, so the ticks that switch the freeze may go either way.
  const Freeze freezes[] = {{385, 484}, {595, 694}, {850, 1024}, {2028, 2327}, {3063, 3212}};
  for (const Freeze& f : freezes) {
    SCOPED_TRACE(f.from);
    EXPECT_EQ(At(f.from - 1).frozen, 0);
    EXPECT_EQ(At(f.from).frozen, 1);
    EXPECT_EQ(At((f.from + f.to) / 2).frozen, 1);
    EXPECT_EQ(At(f.to).frozen, 1);
    EXPECT_EQ(At(f.to + 1).frozen, 0);
    // Neither the ship nor the ground moves in between.
    EXPECT_EQ(At(f.from + 1).shipPos.x, At(f.to).shipPos.x);
    EXPECT_EQ(At(f.from + 1).shipPos.y, At(f.to).shipPos.y);
    EXPECT_EQ(At(f.from + 1).scroll, At(f.to).scroll);
    EXPECT_GT(At(f.to + 2).scroll, At(f.to).scroll);
  }
  // The last script frame freezes the world again, this time for the way back to the menu.
  EXPECT_EQ(At(TutorialEndFrame - 1).frozen, 0);
  EXPECT_EQ(At(TutorialEndFrame).frozen, 1);
}

// The dropped input holds fire and bomb as well as a direction, so a leak would show as a shot, as
// aiming or as movement. The run stops at 490, ahead of the script's own fire at 505, which would
// otherwise fill the shot list.
TEST_F(TutorialTest, AnInputGivenDuringAFreezeHasNoEffect) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(400);
  ASSERT_TRUE(game().frozen);
  const Vec2 before = Ship()->position;
  SimulateInput(Vec2(1, 0), ScriptedFire | ScriptedBomb);
  EXPECT_EQ(game().scriptedButtons, 0u);
  EXPECT_EQ(game().scriptedStick.x, 0.0f);
  RunThrough(484);
  // Thawed, the ship holds the last input from before the freeze.
  RunThrough(490);
  EXPECT_EQ(Ship()->position.x, before.x);
  EXPECT_EQ(Ship()->position.y, before.y);
  EXPECT_TRUE(SoundFrames(SoundShot).empty());
  EXPECT_EQ(Ship()->aimTicks, 0);
}

TEST_F(TutorialTest, TheScriptedStickMovesTheShipAsARealStickDoes) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(320);
  // Left at 190 for ten frames: the ship moves from the frame after.
  EXPECT_EQ(At(190).shipPos.x, 80.0f);
  EXPECT_EQ(At(191).shipPos.x, 80.0f - 2.75f);
  // The up-left of 240, read from frame 241 on.
  const Vec2 step = At(245).shipPos - At(244).shipPos;
  // Each axis moves 0.7071 * 2.75 = 1.94 pixels, which together make the same 2.75 as a straight
  // move.
  EXPECT_NEAR(step.x, -kDiagonal * 2.75f, 1e-5f);
  EXPECT_NEAR(step.y, -kDiagonal * 2.75f, 1e-5f);
  EXPECT_NEAR(step.Length(), 2.75f, 1e-5f);
}

TEST_F(TutorialTest, TheStickPictureFollowsTheScriptedDirections) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(560);
  struct Case {
    i32 frame;
    int stickFrame;
  };
  // The clockwise circle, then the rest.
  const Case cases[] = {
      {239, 3}, {240, 5}, {250, 3}, {260, 6}, {270, 1}, {280, 8}, {290, 4}, {300, 7}, {310, 2}, {320, 0}, {190, 2},
  };
  // The stick checks use the loaded set's own count. The fire checks below pass 20 instead, which
  // puts the four button frames at 16 to 19: 16 is fire released and 17 is fire pressed.
  const int count = ControlsSprites.count;
  for (const Case& c : cases) {
    const TutorialFrame& f = At(c.frame);
    EXPECT_EQ(ControllerFramesFor(f.stick, f.buttons, count).stick, c.stickFrame) << "frame " << c.frame;
  }
  // Fire held from 505 to 554.
  EXPECT_EQ(ControllerFramesFor(At(504).stick, At(504).buttons, 20).fire, 16);
  EXPECT_EQ(ControllerFramesFor(At(505).stick, At(505).buttons, 20).fire, 17);
  EXPECT_EQ(ControllerFramesFor(At(554).stick, At(554).buttons, 20).fire, 17);
  EXPECT_EQ(ControllerFramesFor(At(555).stick, At(555).buttons, 20).fire, 16);
  EXPECT_FALSE(SoundFrames(SoundShot).empty()) << "the held fire fires";
}

TEST_F(TutorialTest, BombTapsSetOffSmartBombsAndTheLongHoldThrows) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(TutorialEndFrame);
  // The taps: bomb held 5 and 3 frames.
  for (i32 f = 1075; f < 1080; ++f) EXPECT_EQ(At(f).buttons, u32(ScriptedBomb)) << f;
  EXPECT_EQ(At(1080).buttons, 0u);
  for (i32 f = 3018; f < 3021; ++f) EXPECT_EQ(At(f).buttons, u32(ScriptedBomb)) << f;
  EXPECT_EQ(At(3021).buttons, 0u);

  // The ship reads an input in the tick after it was given.
  const std::vector<i32> presses = SoundFrames(SoundBombPress);
  // Each press is heard one frame after the script gave it, such as 1075 and 1076. The smart bombs
  // below follow the release in the same way: the button is up in 1080 and the bomb goes off in
  // 1081.
  EXPECT_EQ(presses, (std::vector<i32>{1076, 1478, 2554, 3019}));
  const std::vector<i32> bombs = SoundFrames(SoundSmartBomb);
  EXPECT_NE(std::find(bombs.begin(), bombs.end(), 1081), bombs.end());
  EXPECT_NE(std::find(bombs.begin(), bombs.end(), 3022), bombs.end());
  EXPECT_EQ(At(1081).livePods, 0) << "the first bomb spends all three";

  // Held from 1477 to 2005: the cross-hair shows after its delay...
  EXPECT_EQ(At(1477).aimTicks, 0);
  EXPECT_FALSE(At(1486).crossHair);
  EXPECT_TRUE(At(1487).crossHair);
  EXPECT_GT(At(2006).aimTicks, 500);
  // ...moves opposite to the stick at full speed...
  EXPECT_FLOAT_EQ(At(1727).crossHairPos.x - At(1717).crossHairPos.x, 82.5f);
  EXPECT_LT(At(1727).shipPos.x, At(1717).shipPos.x);
  // 82.5 pixels in ten frames is 8.25 a frame, three times the ship's 2.75.
  EXPECT_FLOAT_EQ(At(1747).crossHairPos.x - At(1737).crossHairPos.x, -82.5f);
  // ...and the release throws the option.
  EXPECT_EQ(SoundFrames(SoundThrow), (std::vector<i32>{2007}));
  EXPECT_EQ(At(2007).aimTicks, 0);
  EXPECT_FALSE(At(2007).crossHair);
}

TEST_F(TutorialTest, TheThrownOptionTurnsTheDemoPlanesBulletsToGems) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(2006);
  EXPECT_EQ(Live<DemoPlane>().size(), 3u);
  for (Gem* g : Live<Gem>()) EXPECT_NE(g->kind, GemThrownOption);
  RunThrough(2008);
  ASSERT_EQ(Live<ThrownOption>().size(), 1u);
  // Frame 2027 is the last one before the freeze that starts at 2028, so the throw must have
  // finished by then.
  RunThrough(2027);
  EXPECT_TRUE(Live<ThrownOption>().empty());
  EXPECT_LT(Live<DemoPlane>().size(), 3u) << "the throw missed the planes";
  int converted = 0;
  for (Gem* g : Live<Gem>()) {
    if (g->kind == GemThrownOption) ++converted;
  }
  // Seven is one fan. A killed plane's own gem has this kind too and is part of the count.
  EXPECT_GT(converted, 7) << "the planes' bullets turn to gems";
}

TEST_F(TutorialTest, RegrowthIsHeldBackWhileTheShipKeepsAnOption) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(3040);
  // Before the hold a missing option regrows as usual.
  EXPECT_EQ(At(1381).livePods, 2);
  bool held = false;
  for (i32 f = TutorialHoldRegrowthFrom + 1; f < 3018; ++f) {
    const TutorialFrame& now = At(f);
    const TutorialFrame& before = At(f - 1);
    // Frames spent aiming, and the frames next to them, are left out of the comparison.
    if (now.aimTicks != 0 || before.aimTicks != 0) continue;
    if (now.livePods == 0) {
      // With no option left the count runs.
      if (before.livePods == 0) {
        EXPECT_EQ(now.regrowTimer, before.regrowTimer + 1) << f;
      }
    } else if (now.livePods < 3 && before.livePods == now.livePods) {
      EXPECT_EQ(now.regrowTimer, before.regrowTimer) << f;
      held = true;
    }
  }
  // Without this flag the loop would pass even if no frame had one or two options left.
  EXPECT_TRUE(held) << "the stretch never had a ship with a missing option";
  // After the stretch the count runs again.
  EXPECT_EQ(At(3040).regrowTimer, At(3035).regrowTimer + 5);
}

TEST_F(TutorialTest, ItEndsAtItsLastFrameAndReturnsToTheMenu) {
  ASSERT_NE(StartTutorial(), nullptr);
  RunThrough(TutorialEndFrame - 1);
  EXPECT_TRUE(stage->running);
  RunThrough(TutorialEndFrame);
  EXPECT_FALSE(stage->running);
  EXPECT_TRUE(game().frozen);
  ASSERT_NE(FadeWith(CommandMainMenu), nullptr);
  EXPECT_EQ(FadeWith(CommandMainMenu)->duration, DefaultFadeTicks);
  // Read while the fade still runs and the stage exists. Once the menu is up the stage is gone, so
  // the checks after the second wait go through Live instead of this pointer.
  const i32 stoppedAt = stage->frameCounter;
  Tick(5);
  EXPECT_EQ(stage->frameCounter, stoppedAt);
  Tick(DefaultFadeTicks);
  EXPECT_EQ(Live<MainMenu>().size(), 1u);
  EXPECT_TRUE(Live<TutorialStage>().empty());
  EXPECT_EQ(game().tutorialMode, 0);
}

TEST_F(TutorialTest, AnyRealButtonEndsItButTheStickDoesNot) {
  const InputCode buttons[] = {kFire, kBack, kThird, kAutoFire, kPause};
  for (InputCode button : buttons) {
    SCOPED_TRACE(button);
    ASSERT_NE(StartTutorial(), nullptr);
    // Frame 600 lies inside the freeze from 595 to 694, so the buttons are tried while the world
    // stands still.
    RunThrough(600);
    // Moving alone keeps it going.
    HoldOnly({kLeft, kUp});
    Tick(20);
    Record();
    EXPECT_TRUE(stage->running);
    HoldOnly({button});
    Tick();
    EXPECT_FALSE(stage->running);
    EXPECT_TRUE(game().frozen);
    EXPECT_FALSE(game().paused) << "the tutorial cannot be paused";
    EXPECT_NE(FadeWith(CommandMainMenu), nullptr);
    // The button has to be up before the next round, since one held at the start ends the tutorial
    // in its first tick.
    HoldOnly({});
    Tick(DefaultFadeTicks + 1);
    EXPECT_EQ(Live<MainMenu>().size(), 1u);
    frames.clear();
  }
}

TEST_F(TutorialTest, FireHeldAtTheStartEndsItAtItsFirstTick) {
  HoldOnly({kFire});
  ASSERT_NE(StartTutorial(), nullptr);
  EXPECT_FALSE(stage->running);
  EXPECT_TRUE(game().frozen);
  EXPECT_NE(FadeWith(CommandMainMenu), nullptr);
  // Frame 0 is still counted and recorded although the show stopped in that same tick.
  EXPECT_EQ(At(0).caption, nullptr);
}

TEST_F(TutorialTest, DrawsWithoutAContext) {
  SpriteSet* sets[] = {&ControlsSprites, &FontSprites};
  SpriteSet saved[2];
  {
    ScopedPoolsEnabled heap(0);
    for (int i = 0; i < 2; ++i) {
      saved[i] = std::move(*sets[i]);
      ASSERT_TRUE(sets[i]->Resize(120));  // frames without textures draw nothing
    }
  }
  ASSERT_NE(StartTutorial(), nullptr);
  // The frames cover no caption yet, a caption partly typed (61 - 50 = 11 characters), and two
  // different freezes.
  for (i32 f : {10, 60, 400, 2100}) {
    RunThrough(f);
    stage->Draw(0.5f);
  }
  ScopedPoolsEnabled heap(0);
  for (int i = 0; i < 2; ++i) *sets[i] = std::move(saved[i]);
}

}  // namespace
