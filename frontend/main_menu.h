#pragma once
#include "engine/core/types.h"
#include "frontend/menu.h"

// The screen the game starts in and returns to. It flips every 250 ticks
// between the title page and the high-score page; a whole period without
// any input starts the attract show instead of the flip.
constexpr i32 kPagePeriodTicks = 250;
constexpr i32 kSlideTicksAtStart = 1000;  // no slide on the first page

class MainMenu : public Menu {
 public:
  MainMenu() = default;

  void Update() override;
  void Draw(float t) override;

  // The two pages, moved down by yOffset.
  void DrawTitle(float yOffset);
  void DrawHighScores(float yOffset);

  i32 idlePeriods = 0;  // 250-tick marks passed since the last input
  i32 ticks = 0;
  i32 page = 0;  // 0 title, 1 high scores
  i32 slideTicks = kSlideTicksAtStart;

 private:
  bool SawInput() const;
};

class ArcadeModeItem : public MenuItem {
 public:
  ArcadeModeItem() : MenuItem("Arcade Mode") {}
  bool Execute() override;
};

class HowToPlayItem : public MenuItem {
 public:
  HowToPlayItem() : MenuItem("How To Play") {}
  bool Execute() override;
};

class OptionsItem : public MenuItem {
 public:
  OptionsItem() : MenuItem("Options") {}
  bool Execute() override;
};

class QuitItem : public MenuItem {
 public:
  QuitItem() : MenuItem("Quit") {}
  bool Execute() override;
};

// The main menu and its four entries, the column centred on y 120 at
// x 224. Null when the menu could not be made (no entries are made then).
// The caller merges the pending objects.
MainMenu* CreateMainMenu();

// Current GL colour from 0xAARRGGBB.
void SetColor(u32 argb);
