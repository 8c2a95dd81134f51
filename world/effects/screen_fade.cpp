/*
 * Turns a tick count into the opacity of a full-screen rectangle and, once the count reaches the
 * duration, posts the fade's command to the game through pendingCommand.
 */
#include "world/effects/screen_fade.h"

#include "engine/graphics/draw_observer.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/view.h"
#include "world/core/game.h"

ScreenFade::ScreenFade(i32 fadeCommand, bool reversed) {
  command = fadeCommand;
  reverse = reversed;
  order = DrawOrderScreenFade;
}

void ScreenFade::Update() {
  ++ticks;
  // At or past the end: a creator that shortened the fade to nothing still
  // gets its command handed over, once.
  if (ticks >= duration) {
    if (command != 0 && TheGame != nullptr) TheGame->pendingCommand = command;
    // Cleared because the next update enters this branch too: with duration 15, update 15 posts
    // the command and update 16 only marks the fade dead.
    command = 0;
  }
  if (ticks > duration) dead = true;
}

void ScreenFade::Draw(float t) {
  f32 alpha = 1.0f;
  // t adds a fraction of a tick: 7 ticks, t 0.5 and duration 15 give 0.5. A duration of 0 skips
  // the division and keeps alpha at 1.
  if (duration > 0) alpha = f32((double(ticks) + double(t)) / double(duration));
  if (alpha < 0.0f) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;
  if (reverse) alpha = 1.0f - alpha;
  DrawOverlay(alpha);
}

void FadeToBlack::DrawOverlay(float alpha) { DrawScreenRect(0.0f, 0.0f, 0.0f, alpha); }

ScreenFade* CreateFadeOut(int command) {
  ScreenFade* fade = new FadeToBlack(command, false);
  if (fade == nullptr && command != 0 && TheGame != nullptr) TheGame->pendingCommand = command;
  return fade;
}

ScreenFade* CreateFadeIn() { return new FadeToBlack(0, true); }

void DrawScreenRect(float r, float g, float b, float a) {
  if (ActiveDrawObserver != nullptr) ActiveDrawObserver->ScreenRect(r, g, b, a);
  SetRenderState(Blend | BlendAlpha);
  SetColour(r, g, b, a);
  DrawFilledRect(0.0f, 0.0f, 320.0f, 240.0f);
}

void CopyDefaultSpriteFrame() {
  if (const SpriteFrame* frame = FrameAt(OldEnemiesSprites, 2)) DefaultSpriteFrame = *frame;
}
