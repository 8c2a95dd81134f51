#include "world/level/game_over_screen.h"

#include <cstring>

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/text.h"
#include "world/core/game.h"
#include "world/core/high_score_table.h"
#include "world/effects/screen_fade.h"

namespace {

constexpr i32 kHighScoreShowTicks = 500;  // phase 0 moves on by itself here
constexpr i32 kSlideTicks = 60;
constexpr i32 kTableShowTicks = 300;
constexpr i32 kRepeatDelay = 25;  // a held stick repeats from its 30th tick on
constexpr i32 kRepeatEvery = 5;
constexpr u8 kAnyButton = ButtonFire | ButtonSpecial;

i32 AlphabetPosition(char c, i32 length) {
  for (i32 i = 0; i < length; ++i) {
    if (GameOverScreen::kAlphabet[i] == c) return i;
  }
  return 0;
}

void DrawCentred(int y, const char* text) { DrawText(160 - 4 * int(std::strlen(text)), y, text, 0xffffff); }

}  // namespace

GameOverScreen::GameOverScreen(bool isFinal) {
  order = DrawOrderGameOverScreen;
  final = isFinal ? 1 : 0;
  if (final && TheGame != nullptr) TheGame->pauseAllowed = 0;
}

void GameOverScreen::Update() {
  if (TheGame == nullptr) return;
  Game& game = *TheGame;
  const ControlState live = LiveControlState(game.input, true);
  const u8 pressed = u8(live.buttons & ~previous.buttons);

  // Lives at 0 or more again: the game goes on without this screen.
  if (!final && game.lives >= 0) {
    game.frozen = 0;
    dead = true;
    return;
  }

  const i32 n = ++phaseTicks;
  if (phase == 0) {
    if (n == kInsertTick) {
      game.frozen = 1;
      InsertScore();
    }
    // The press that ends "Game Over" only opens the sliding table: the
    // phases after it see the next press, not this one.
    if (n == kHighScoreShowTicks || (game.frozen && (pressed & kAnyButton) != 0)) {
      phase = 1;
      phaseTicks = 0;
    }
  } else {
    // From here one update may pass through several phases: a phase entered
    // this update starts with phase ticks 0, which is what the name entry's
    // set-up and the table's "a later press" test look at.
    if (phase == 1 && (phaseTicks >= kSlideTicks || (newEntry < 0 && (pressed & kAnyButton) != 0))) {
      phase = 2;
      phaseTicks = 0;
    }
    if (phase == 2) {
      if (newEntry < 0) {
        phase = 3;
      } else {
        EnterName(live.stickX, pressed);
      }
    }
    if (phase == 3 && (phaseTicks > kTableShowTicks || (phaseTicks > 0 && (pressed & kAnyButton) != 0))) {
      CreateFadeOut(CommandMainMenu);
      phase = 4;
    }
  }
  previous = live;
}

void GameOverScreen::InsertScore() {
  Array<HighScoreEntry>& entries = TheGame->highScores.entries;
  newEntry = -1;
  for (i32 i = 0; i < entries.count; ++i) {
    // Strictly lower: an equal score keeps its place ahead of the new one.
    if (entries[i].score < TheGame->score) {
      for (i32 j = entries.count - 1; j > i; --j) entries[j] = entries[j - 1];
      entries[i] = HighScoreEntry("   ", u8(i), TheGame->score);
      newEntry = i;
      return;
    }
  }
}

void GameOverScreen::EnterName(i8 stickX, u8 pressed) {
  char* name = TheGame->highScores.entries[newEntry].name;
  if (phaseTicks == 0) {
    cursor = 0;
    name[0] = 'A';
  }

  if (stickX < 0) {
    repeatCounter = repeatCounter - 1 < -1 ? repeatCounter - 1 : -1;
  } else if (stickX > 0) {
    repeatCounter = repeatCounter + 1 > 1 ? repeatCounter + 1 : 1;
  } else {
    repeatCounter = 0;
  }
  if (repeatCounter == 1 || repeatCounter == -1) {
    letterIndex += repeatCounter;
    PlaySound(SoundMove, kSoundVolume);
  } else if ((repeatCounter > kRepeatDelay || repeatCounter < -kRepeatDelay) && repeatCounter % kRepeatEvery == 0) {
    letterIndex += repeatCounter > 0 ? 1 : -1;
    PlaySound(SoundRepeat, kSoundVolume);
  }

  const i32 length = cursor == 0 ? kFirstLetterAlphabetLength : kAlphabetLength;
  letterIndex = ((letterIndex % length) + length) % length;
  if (cursor >= 0 && cursor < 3) name[cursor] = kAlphabet[letterIndex];

  const bool fire = (pressed & ButtonFire) != 0;
  const bool special = (pressed & ButtonSpecial) != 0;
  const bool onDelete = letterIndex == kAlphabetLength - 1;
  if ((fire && onDelete) || special) {
    // Nothing before the first letter to go back to.
    if (cursor > 0) {
      PlaySound(SoundBack, kSoundVolume);
      name[cursor] = ' ';
      --cursor;
      letterIndex = AlphabetPosition(name[cursor], kAlphabetLength);
    }
  } else if (fire) {
    PlaySound(SoundConfirm, kSoundVolume);
    ++cursor;
  }

  if (cursor == 3) {
    TheGame->highScores.LoadSave("wb");
    phase = 3;
    phaseTicks = 0;
    newEntry = -1;
  }
}

void GameOverScreen::Draw(float t) {
  if (TheGame == nullptr) return;
  const Array<HighScoreEntry>& entries = TheGame->highScores.entries;

  if (phase == 0) {
    const i32 n = phaseTicks;
    if (n > 90) {
      const f32 dim = f32(n - 90) / 70.0f;
      DrawScreenRect(0.25f, 0.25f, 0.25f, dim < 0.65f ? dim : 0.65f);
    }
    if (n > 30) DrawCentred(116, "Game Over");
    if (n > 160 && newEntry >= 0) {
      DrawCentred(132, "New High Score!");
      if (const SpriteFrame* badge = FrameAt(RankSprites, newEntry)) badge->DrawPlain(Vec2(152, 142), 0.0f, 1.0f);
    }
    return;
  }

  DrawScreenRect(0.25f, 0.25f, 0.25f, 0.65f);
  for (i32 i = 0; i < entries.count; ++i) {
    // Rows arrive alternately from the right and the left, row i in place
    // at 10 + 5 i ticks.
    f32 d = 0.0f;
    if (phase == 1) {
      d = f32((double(phaseTicks) + double(t) - 5.0 * i) * 16.0 - 160.0);
      if (d > 0.0f) d = 0.0f;
    }
    const f32 x = (i % 2 == 0) ? 160.0f - d : 160.0f + d;
    const bool edited = i == newEntry;
    DrawScoreRow(entries[i], x, 32 + 20 * i, i, edited ? phaseTicks : 0, edited && phase == 2 ? cursor : -1);
  }
}
