#pragma once
#include "engine/core/types.h"
#include "world/core/game_object.h"

constexpr i32 DefaultFadeTicks = 15;
constexpr i32 LongFadeTicks = 40;     // "Arcade Mode" and "How To Play" from the main menu
constexpr i32 StartupFadeTicks = 30;  // the fade-in of game creation

// A full-screen overlay from clear to opaque (or back, reversed), and the
// carrier of every screen change: a fade-out hands its GameCommand to the
// Game scene when it has gone black. Order 100099, so it runs while the
// world is frozen too. Lives duration + 1 updates.
class ScreenFade : public Controller {
 public:
  ScreenFade(i32 command, bool reverse);

  void Update() override;
  void Draw(float t) override;
  // alpha 0 clear .. 1 opaque.
  virtual void DrawOverlay(float alpha) = 0;

  i32 command = 0;  // GameCommand to hand over when complete; 0 none
  bool reverse = false;
  i32 ticks = 0;                    // updates so far
  i32 duration = DefaultFadeTicks;  // creators may change it right after creation
};

// The one kind of fade the game makes.
class FadeToBlack : public ScreenFade {
 public:
  using ScreenFade::ScreenFade;
  void DrawOverlay(float alpha) override;
};

// A 15-tick fade to black that hands `command` over at its end. Null when
// no fade could be made; the command is then handed over at once, so a
// full world can never strand the game on its screen.
ScreenFade* CreateFadeOut(int command);
// A 15-tick fade from black; null when it could not be made (the new
// screen then simply appears).
ScreenFade* CreateFadeIn();

// One translucent rectangle over the whole 320 x 240 playfield.
void DrawScreenRect(float r, float g, float b, float a);

// DefaultSpriteFrame becomes frame 2 of OldEnemiesSprites; once, after the
// graphics are loaded. A store without that frame keeps the old one.
void CopyDefaultSpriteFrame();
