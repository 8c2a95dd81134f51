#pragma once
#include "engine/core/types.h"
#include "frontend/menu.h"

// The options page: edits the live Options record in place and applies the
// display settings at once. Nothing is saved here; the record is written
// when the game shuts down.
class OptionsMenu : public Menu {
 public:
  // withVSync: the driver has swap control, so the vsync line is shown.
  explicit OptionsMenu(bool withVSync);

  void Update() override;
  void Draw(float t) override;
  bool OnBack() override;
};

// Cycles an i32 field of the Options record through `count` value texts.
class OptionToggleItem : public MenuItem {
 public:
  // texts: `count` NUL-ended texts one after the other, then an empty text.
  OptionToggleItem(i32* option, const char* texts, i32 count);

  void Update() override;
  bool Execute() override;
  void OnLeftRight(int direction) override;

  char buffer[64];
  i32* option;
  const char* valueTexts;
  i32 count;

 private:
  void ChooseText();
};

class DifficultyItem : public OptionToggleItem {
 public:
  DifficultyItem();
};

class MusicItem : public OptionToggleItem {
 public:
  MusicItem();
};

class SoundEffectsItem : public OptionToggleItem {
 public:
  SoundEffectsItem();
};

class FullscreenItem : public MenuItem {
 public:
  FullscreenItem();
  void Update() override;
  bool Execute() override;
};

class VSyncItem : public MenuItem {
 public:
  VSyncItem();
  void Update() override;
  bool Execute() override;
  void OnLeftRight(int direction) override;
};

class DisplayFpsItem : public MenuItem {
 public:
  DisplayFpsItem();
  void Update() override;
  bool Execute() override;
  void OnLeftRight(int direction) override;
};

class WindowSizeItem : public MenuItem {
 public:
  WindowSizeItem();
  void Update() override;
  bool Execute() override;

  char buffer[64];

 private:
  void ChooseText();
};

class OkItem : public MenuItem {
 public:
  OkItem() : MenuItem("OK") {}
  bool Execute() override;
};

// What the display lines do to the machine besides changing the settings.
// The defaults drive the real window, swap control and mixer; a run without
// a window (the tests) puts stand-ins here.
struct OptionsDisplayHooks {
  bool (*hasSwapControl)();
  int (*getSwapInterval)();  // -1 without swap control
  // The swap interval, the mode and the window size from the settings.
  void (*applyDisplayOptions)();
  void (*placeWindow)(unsigned long handle, int scale, int mode);
  // Around a fullscreen switch: first a pause and a presented frame with
  // the sound stopped, afterwards the music back on.
  void (*beginModeSwitch)();
  void (*endModeSwitch)();
};
extern OptionsDisplayHooks OptionsDisplay;
extern const OptionsDisplayHooks DefaultOptionsDisplay;

// The options page with its lines at x 64 from y 96; the vsync line only
// when the driver has swap control. Null when the page could not be made.
// The caller merges the pending objects.
OptionsMenu* CreateOptionsMenu();
