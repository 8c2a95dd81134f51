#include "frontend/options_menu.h"

#include <cstdio>
#include <cstring>

#include "engine/audio/music.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/options.h"
#include "engine/graphics/view.h"
#include "engine/input/input_manager.h"
#include "engine/window/main_loop.h"
#include "engine/window/video.h"
#include "world/core/game.h"
#include "world/effects/screen_fade.h"

namespace {


// The page's column: AddItem's rows moved to x 64, from y 96.
constexpr f32 kColumnX = 64;
constexpr double kColumnRaise = 64.0;
constexpr i32 kSoundEffectsLine = 2;

// The old mode's last frame stays on screen while the new one is set up.
constexpr u32 kModeSwitchPauseMs = 250;

// A window size as an int, whatever the float holds.
int TruncSize(f32 v) {
  const double d = double(v);
  if (!(d > -2147483648.0 && d < 2147483648.0)) return 0;
  return int(d);
}

void PauseAndPresent() {
  WaitMs(kModeSwitchPauseMs);
  if (TheGame != nullptr && TheGame->input != nullptr) NewFrameAndWait(TheGame->input);
  HaltSoundChannels();
  PauseMusic();
}

void MusicBackOn() { ResumeMusic(); }

void StepForward(MenuItem& item, int direction) {
  // Left and right both step forward, as fire does.
  if (direction != 0) item.Execute();
}

}  // namespace

constexpr OptionsDisplayHooks DefaultOptionsDisplay = {
    HasSwapControl, GetSwapInterval, ApplyDisplayOptions, PlaceWindow, PauseAndPresent, MusicBackOn,
};
OptionsDisplayHooks OptionsDisplay = DefaultOptionsDisplay;

OptionsMenu::OptionsMenu(bool withVSync) {
  // Before its items and everything else of the page.
  order = DrawOrderOptionsMenu;
  AddItem(new DifficultyItem());
  AddItem(new MusicItem());
  AddItem(new SoundEffectsItem());
  AddItem(new FullscreenItem());
  if (withVSync) AddItem(new VSyncItem());
  AddItem(new DisplayFpsItem());
  AddItem(new WindowSizeItem());
  AddItem(new OkItem());
  for (i32 i = 0; i < items.count; ++i) {
    MenuItem* item = items[i];
    item->SetPosition(Vec2(kColumnX, f32(double(item->position.y) - kColumnRaise)));
    item->previousPosition = item->position;
  }
}

void OptionsMenu::Update() {
  if (MenuItem* line = ItemAt(kSoundEffectsLine)) {
    line->highlightColour = IsFullscreen ? kMenuGreyedColour : kMenuHighlightColour;
  }
  Menu::Update();
}

void OptionsMenu::Draw(float) {
  // The page has no picture of its own: black behind the lines.
  ClearToBlack();
}

bool OptionsMenu::OnBack() {
  PlaySound(SoundBack, kSoundVolume);
  CreateFadeOut(CommandMainMenu);
  return true;
}

OptionToggleItem::OptionToggleItem(i32* field, const char* texts, i32 valueCount)
    : MenuItem(buffer), option(field), valueTexts(texts), count(valueCount) {
  buffer[0] = '\0';
  ChooseText();
}

void OptionToggleItem::ChooseText() {
  const i32 value = *option;
  const i32 k = value < count ? value : count;
  // A value past the last text shows the empty text that ends the list, a
  // negative one the first.
  const char* p = valueTexts;
  for (i32 i = 0; i < k && *p != '\0'; ++i) p += std::strlen(p) + 1;
  std::snprintf(buffer, sizeof buffer, "%s", p);
}

void OptionToggleItem::Update() {
  MenuItem::Update();
  ChooseText();
}

bool OptionToggleItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  // A stored value outside the range starts the cycle again, and a value
  // at the top cannot overflow.
  const i32 value = *option;
  *option = (value < 0 || value >= count - 1) ? 0 : value + 1;
  return false;
}

void OptionToggleItem::OnLeftRight(int direction) { StepForward(*this, direction); }

DifficultyItem::DifficultyItem()
    : OptionToggleItem(&Options.difficulty, "Game difficulty: Normal\0Game difficulty: Hard\0", 2) {}

MusicItem::MusicItem() : OptionToggleItem(&Options.music, "Music: Off\0Music: On\0", 2) {}

SoundEffectsItem::SoundEffectsItem()
    : OptionToggleItem(&Options.soundEffects, "Sound effects: Off\0Sound effects: On\0", 2) {}

FullscreenItem::FullscreenItem() : MenuItem(nullptr) {
  text = IsFullscreen ? "Fullscreen: On" : "Fullscreen: Off";
}

void FullscreenItem::Update() {
  MenuItem::Update();
  text = IsFullscreen ? "Fullscreen: On" : "Fullscreen: Off";
}

bool FullscreenItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  if (OptionsDisplay.beginModeSwitch != nullptr) OptionsDisplay.beginModeSwitch();
  Options.fullscreen = IsFullscreen ? 0 : 1;
  if (OptionsDisplay.applyDisplayOptions != nullptr) OptionsDisplay.applyDisplayOptions();
  Update();
  if (OptionsDisplay.endModeSwitch != nullptr) OptionsDisplay.endModeSwitch();
  return false;
}

namespace {

const char* VSyncText() {
  const int interval = OptionsDisplay.getSwapInterval != nullptr ? OptionsDisplay.getSwapInterval() : -1;
  if (interval == -1) return "VSync: ???";
  return interval == 0 ? "VSync: Off" : "VSync: On";
}

}  // namespace

VSyncItem::VSyncItem() : MenuItem(nullptr) { text = VSyncText(); }

void VSyncItem::Update() {
  MenuItem::Update();
  text = VSyncText();
}

bool VSyncItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  const int interval = OptionsDisplay.getSwapInterval != nullptr ? OptionsDisplay.getSwapInterval() : -1;
  Options.vsync = interval == 0 ? 1 : 0;
  if (OptionsDisplay.applyDisplayOptions != nullptr) OptionsDisplay.applyDisplayOptions();
  return false;
}

void VSyncItem::OnLeftRight(int direction) { StepForward(*this, direction); }

DisplayFpsItem::DisplayFpsItem() : MenuItem(nullptr) {
  text = Options.displayFps != 0 ? "Display FPS: On" : "Display FPS: Off";
}

void DisplayFpsItem::Update() {
  MenuItem::Update();
  text = Options.displayFps != 0 ? "Display FPS: On" : "Display FPS: Off";
}

bool DisplayFpsItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  Options.displayFps = Options.displayFps == 0 ? 1 : 0;
  return false;
}

void DisplayFpsItem::OnLeftRight(int direction) { StepForward(*this, direction); }

WindowSizeItem::WindowSizeItem() : MenuItem(buffer) {
  buffer[0] = '\0';
  ChooseText();
}

void WindowSizeItem::ChooseText() {
  if (IsFullscreen) {
    // Greyed: the line does nothing in fullscreen.
    highlightColour = kMenuGreyedColour;
    std::snprintf(buffer, sizeof buffer, "Change window size");
  } else {
    highlightColour = kMenuHighlightColour;
    std::snprintf(buffer, sizeof buffer, "Change window size: %dx%d", TruncSize(ScreenWidth),
                  TruncSize(ScreenHeight));
  }
}

void WindowSizeItem::Update() {
  MenuItem::Update();
  ChooseText();
}

bool WindowSizeItem::Execute() {
  if (IsFullscreen) return false;
  PlaySound(SoundConfirm, kSoundVolume);
  // The next larger whole scale; the placement falls back to a size that fits.
  const int scale = TruncSize(f32(double(ScreenWidth) / 320.0 + 1.0));
  if (OptionsDisplay.placeWindow != nullptr) OptionsDisplay.placeWindow(WindowHandle, scale, 1);
  return false;
}

bool OkItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  CreateFadeOut(CommandMainMenu);
  return true;
}

OptionsMenu* CreateOptionsMenu() {
  const bool withVSync = OptionsDisplay.hasSwapControl != nullptr && OptionsDisplay.hasSwapControl();
  return new OptionsMenu(withVSync);
}
