#pragma once
// The tutorial as "How To Play" starts it, headless: the game scene of the
// front-end tests, the command carried out by a real tick, and a record of
// every script frame as it ran.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "frontend/tutorial/tutorial_stage.h"
#include "tests/frontend/front_end_fixture.h"
#include "world/effects/cross_hair.h"
#include "world/level/tile_scroller.h"
#include "world/player/player_manager.h"
#include "world/player/player_ship.h"
#include "world/player/ship_option.h"

inline constexpr InputCode kThird = 'c';  // Button3 has no default key

// The state after the script's frame ran (the ship moved by the input of
// the frame before).
struct TutorialFrame {
  const char* caption = nullptr;
  i32 captionStart = 0;
  i32 frozen = 0;
  u32 buttons = 0;
  Vec2 stick;
  bool ship = false;
  Vec2 shipPos;
  i32 aimTicks = 0;
  i32 regrowTimer = 0;
  int livePods = 0;
  Vec2 crossHairPos;
  bool crossHair = false;
  f32 scroll = 0;  // the background's scroll distance
};

// Sounds the ship played, by the frame of the tick they were played in.
inline std::multimap<i32, int>* TutorialSounds = nullptr;
inline TutorialStage* SoundClock = nullptr;
inline void RecordTutorialSound(int id, int) {
  if (TutorialSounds != nullptr && SoundClock != nullptr) TutorialSounds->emplace(SoundClock->frameCounter, id);
}

class TutorialTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    if (HasFatalFailure()) return;
    input->Bind(Button3, kThird, false);
    savedPlayer = ShipSoundPlayer;
    ShipSoundPlayer = RecordTutorialSound;
    TutorialSounds = &sounds;
  }
  void TearDown() override {
    TutorialSounds = nullptr;
    SoundClock = nullptr;
    ShipSoundPlayer = savedPlayer;
    FrontEndTest::TearDown();
  }

  // "How To Play" carried out by the tick that also runs frame 0.
  TutorialStage* StartTutorial() {
    game().pendingCommand = CommandHowToPlay;
    Tick();
    std::vector<TutorialStage*> stages = Live<TutorialStage>();
    stage = stages.size() == 1 ? stages[0] : nullptr;
    std::vector<TileScroller*> scrollers = Live<TileScroller>();
    scroller = scrollers.size() == 1 ? scrollers[0] : nullptr;
    SoundClock = stage;
    if (stage != nullptr) Record();
    return stage;
  }

  // Ticks until the script has run `frame` (or the tutorial stopped).
  void RunThrough(i32 frame) {
    ASSERT_NE(stage, nullptr);
    while (stage->running && stage->frameCounter <= frame) {
      Tick();
      if (HasFatalFailure()) return;
      Record();
    }
  }

  PlayerShip* Ship() const { return stage != nullptr ? stage->GetShip() : nullptr; }

  const TutorialFrame& At(i32 frame) {
    static const TutorialFrame none;
    auto it = frames.find(frame);
    EXPECT_NE(it, frames.end()) << "frame " << frame << " was not run";
    return it == frames.end() ? none : it->second;
  }

  // The ticks (by frame) in which the ship played `id`.
  std::vector<i32> SoundFrames(int id) const {
    std::vector<i32> found;
    for (const auto& [frame, sound] : sounds)
      if (sound == id) found.push_back(frame);
    return found;
  }

  void Record() {
    TutorialFrame f;
    f.caption = stage->caption;
    f.captionStart = stage->captionStart;
    f.frozen = game().frozen;
    f.buttons = game().scriptedButtons;
    f.stick = game().scriptedStick;
    if (PlayerShip* ship = Ship()) {
      f.ship = true;
      f.shipPos = ship->position;
      f.aimTicks = ship->aimTicks;
      f.regrowTimer = ship->optionRegrowTimer;
      f.livePods = ship->LiveOptionCount();
      f.crossHairPos = ship->crossHairPos;
      f.crossHair = ship->crossHair.Get() != nullptr;
    }
    if (scroller != nullptr) f.scroll = scroller->position.y;
    frames[stage->frameCounter - 1] = f;
  }

  TutorialStage* stage = nullptr;
  TileScroller* scroller = nullptr;  // lives as long as the tutorial's world
  std::map<i32, TutorialFrame> frames;
  std::multimap<i32, int> sounds;
  void (*savedPlayer)(int, int) = nullptr;
};
