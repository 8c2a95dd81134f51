#include "world/level/level_complete.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/music.h"
#include "engine/graphics/text.h"
#include "world/core/game.h"
#include "world/core/replay.h"
#include "world/effects/screen_fade.h"
#include "world/level/pending_screens.h"

namespace {

constexpr int kFinalMusicFadeMs = 5000;

void DrawCentred(int y, const char* text) { DrawText(160 - 4 * int(std::strlen(text)), y, text, 0xffffff); }

}  // namespace

LevelComplete::LevelComplete() { order = DrawOrderController; }

LevelComplete* CreateLevelComplete() {
  LevelComplete* complete = new LevelComplete();
  if (TheGame != nullptr) {
    // A level whose LevelComplete was lost could never end: the stage or
    // boss that asked is gone, so the game keeps the request.
    TheGame->levelCompletePending = complete == nullptr;
    if (complete != nullptr) TheGame->levelFinished = 1;
  }
  return complete;
}

Vec2 LevelComplete::FlyOutStick(i32 f, Vec2 shipPos) {
  double ramp = double(f - kScriptFrom) * 0.05;
  if (ramp > 1.0) ramp = 1.0;
  // Toward the middle first, and down when high on the screen, then
  // faster and faster upward from counter 76 on.
  const double x = (160.0 - double(shipPos.x)) * 0.025 * ramp;
  double y = double(75 - f) * 0.1 * ramp;
  if (f < 70 && shipPos.y < 100.0f) y += 3.0;
  return Vec2(f32(x), f32(y));
}

void LevelComplete::Update() {
  if (TheGame == nullptr) return;
  Game& game = *TheGame;
  // A demo ends with its level: the player manager fades to the menu.
  if (game.demoPlaying) {
    dead = true;
    ReplayCursor = -1;
    return;
  }

  const i32 f = ++frameCounter;
  if (f > kScriptFrom) {
    game.scriptedInput = 1;
    game.scriptedButtons = 0;
    game.scriptedStick = FlyOutStick(f, game.playerPos);
  }
  if (f <= kActFrom) return;

  if (!IsLastLevel(game.level)) {
    if (f > kLeaveAfter && game.playerPos.y < kLeftScreenY) {
      CreateFadeOut(CommandNextLevel);
      dead = true;
    }
    return;
  }

  if (f == kBonusAt) game.AddScore(game.lives * kBonusPerLife);
  if (f > kFinalScreenAfter) {
    // Made later by the game scene when the world has no room for it now.
    CreateGameOverScreen(true);
    FadeOutMusic(kFinalMusicFadeMs);
    dead = true;
  }
}

void LevelComplete::Draw(float) {
  if (frameCounter <= kScriptFrom || TheGame == nullptr) return;
  DrawCentred(60, "Level Complete");
  if (!IsLastLevel(TheGame->level)) return;
  if (frameCounter > 150) DrawCentred(80, "Well done!");
  if (frameCounter > 200) {
    char bonus[64];
    std::snprintf(bonus, sizeof bonus, "Lives bonus: %d \x80%d \x80%d", TheGame->lives, kBonusPerLife,
                  TheGame->multiplier);
    DrawCentred(100, bonus);
  }
  if (frameCounter > 250) DrawCentred(120, "You have defeated this two level demo!");
}
