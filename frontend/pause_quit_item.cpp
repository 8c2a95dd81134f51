/*
 * Runs the quit line's yes/no question: the first fire opens it, the second acts on the choice.
 * Yes starts the fade to the main menu and stops the music; No, the Special button or losing the
 * selection closes the question.
 */
#include "frontend/pause_quit_item.h"

#include "engine/audio/music.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/graphics/text.h"
#include "world/core/game.h"
#include "world/core/replay.h"
#include "world/effects/screen_fade.h"

namespace {

constexpr u32 kChosenFlashColour = 0xFFFF00;
constexpr u32 kChosenColour = 0xFFFFFF;
constexpr u32 kOtherAnswerColour = 0x808080;
constexpr double kAnswerLineDrop = 10.0;

}  // namespace

void PauseQuitItem::Update() {
  // MenuItem::Update is not called, so the blink phase moves only while the question is open.
  if (!asking) return;
  ++blinkCounter;
  // Held, not pressed: the bomb button still down from play closes it too.
  if ((ReadMenuControls().buttons & ButtonSpecial) != 0) {
    asking = 0;
    PlaySound(SoundBack, kSoundVolume);
  }
}

void PauseQuitItem::Draw(float t) {
  if (asking) {
    const int x = int(position.x);
    const int y = int(double(position.y) + kAnswerLineDrop);
    // The chosen answer flashes every two ticks.
    const u32 chosen = (blinkCounter & 2) != 0 ? kChosenFlashColour : kChosenColour;
    DrawText(x, y, "Yes", choice == ChoiceYes ? chosen : kOtherAnswerColour);
    // The ten leading spaces set this answer to the right of "Yes" from the same x.
    DrawText(x, y, "          No", choice == ChoiceNo ? chosen : kOtherAnswerColour);
  }
  MenuItem::Draw(t);
}

bool PauseQuitItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  if (!asking) {
    asking = 1;
    // Set at each opening, so an earlier choice cannot carry over.
    choice = ChoiceNo;
    return false;
  }
  asking = 0;
  if (choice != ChoiceYes) return false;

  CreateFadeOut(CommandMainMenu);
  if (TheGame != nullptr) {
    // Only the fade runs on; nothing may pause the game again before it ends.
    TheGame->frozen = 1;
    TheGame->pauseAllowed = 0;
    TheGame->paused = 0;
  }
  HaltMusic();
  // True makes Navigate lock the menu, so "Resume" cannot be chosen during the fade.
  return true;
}

void PauseQuitItem::SetSelected(bool on) {
  MenuItem::SetSelected(on);
  if (!on) asking = 0;
}

void PauseQuitItem::OnLeftRight(int direction) {
  const i32 before = choice;
  if (direction < 0) {
    // The choice stops at either end instead of wrapping, and a push against the end makes no
    // sound.
    choice = choice - 1 > ChoiceYes ? choice - 1 : ChoiceYes;
  } else if (direction > 0) {
    choice = choice + 1 < ChoiceNo ? choice + 1 : ChoiceNo;
  }
  if (choice != before) PlaySound(SoundMove, kSoundVolume);
}
