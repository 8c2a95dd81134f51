/*
 * Runs a column of menu items from the controls, turning the difference between two ticks into at
 * most one action. ReadControls has to come before Navigate in each tick, since Navigate compares
 * the two states it leaves. The items keep their own state and draw from it, while Navigate
 * decides which one is selected. An action that returns true locks the menu, and Navigate then
 * does nothing until Reset.
 */
#include "frontend/menu.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/graphics/text.h"
#include "world/core/game.h"

namespace {

constexpr f32 kItemX = 178;
constexpr f32 kFirstItemY = 160;
constexpr f32 kItemSpacing = 16;

// -1, 0 or +1: a direction counts once, when its axis takes that sign;
// going from one side straight to the other counts too.
int StickEdge(i8 now, i8 before) {
  if (now < 0 && before >= 0) return -1;
  if (now > 0 && before <= 0) return 1;
  return 0;
}

int Trunc(f32 v) { return int(v); }

}  // namespace

ControlState ReadMenuControls() { return LiveControlState(TheGame != nullptr ? TheGame->input : nullptr, true); }

MenuItem::MenuItem(const char* label) : text(label) { order = DrawOrderMenu; }

void MenuItem::Update() { ++blinkCounter; }

void MenuItem::Draw(float) {
  const int x = Trunc(position.x);
  const int y = Trunc(position.y);
  // An activated item blinks, lit on odd counts, so it changes with each Update.
  const bool lit = state == MenuItemSelected || (state == MenuItemActivated && (blinkCounter & 1) != 0);
  if (lit) {
    DrawText(Trunc(f32(double(position.x) - 16.0)), y, ">", highlightColour);
    DrawText(x, y, text, highlightColour);
  } else {
    DrawText(x, y, text, kMenuDimColour);
  }
}

void MenuItem::SetSelected(bool on) {
  // Selecting an activated item changes nothing, so its blinking goes on.
  if (on && state == MenuItemIdle) {
    state = MenuItemSelected;
  } else if (!on && state != MenuItemIdle) {
    // An activated item goes back to idle too.
    state = MenuItemIdle;
  }
}

void MenuItem::Activate() { state = MenuItemActivated; }

void MenuItem::OnLeftRight(int) {}

Menu::Menu() {
  order = DrawOrderMenu;
  // In a constructor this runs Menu's own Reset, not a subclass's override, and the list is still
  // empty.
  Reset();
}

void Menu::Reset() {
  active = 1;
  selected = 0;
  // A button held now makes no edge until it is released and pressed again.
  current.buttons = 0xFF;
  for (i32 i = 0; i < items.count; ++i) {
    if (MenuItem* item = ItemAt(i)) item->SetSelected(false);
  }
}

bool Menu::OnBack() { return false; }

bool Menu::AddItem(MenuItem* item) {
  if (item == nullptr) {
    lineRefused = true;
    return false;
  }
  const i32 index = items.count;
  if (!items.Add(WeakRef<MenuItem>(item))) {
    item->dead = true;
    lineRefused = true;
    return false;
  }
  item->menu = this;
  item->SetPosition(Vec2(kItemX, f32(double(kFirstItemY) + double(kItemSpacing) * index)));
  item->previousPosition = item->position;
  // With selected at 0, the first item added is lit at once.
  item->SetSelected(index == selected);
  return true;
}

MenuItem* Menu::ItemAt(i32 index) const {
  if (index < 0 || index >= items.count) return nullptr;
  MenuItem* item = items[index].Get();
  // A destroyed item keeps its slot, so the indexes of the others do not shift.
  if (item == nullptr || item->dead) return nullptr;
  return item;
}

void Menu::Update() {
  ReadControls();
  Navigate();
}

void Menu::ReadControls() {
  // Saved before the new read; a second call in the same tick would lose the edges.
  previous = current;
  current = ReadMenuControls();
}

void Menu::Navigate() {
  if (!active) return;
  const int dy = StickEdge(current.stickY, previous.stickY);
  const int dx = StickEdge(current.stickX, previous.stickX);
  // Bits down now that were up before: 01 followed by 11 gives 10, so a held button acts once.
  const u8 pressed = u8(current.buttons & ~previous.buttons);
  const i32 count = items.count;

  // One action a tick, the first that applies: a fire press in the same
  // tick as a move is lost.
  if (dy < 0 && count > 0) {
    PlaySound(SoundMove, kSoundVolume);
    // Up from the first line wraps to the last: with 4 items, 0 gives 3. An index outside the list
    // also lands on the last.
    selected = (selected <= 0 || selected >= count ? count : selected) - 1;
  } else if (dy > 0 && count > 0) {
    PlaySound(SoundMove, kSoundVolume);
    // Down from the last line, or from an index outside the list, goes to the first.
    selected = (selected < 0 || selected >= count - 1) ? 0 : selected + 1;
  } else if ((pressed & ButtonFire) != 0 && ItemAt(selected) != nullptr) {
    MenuItem* item = ItemAt(selected);
    // False leaves the menu open, as for an option that only changes its value.
    if (item->Execute()) {
      item->Activate();
      active = 0;
    }
  } else if ((pressed & ButtonSpecial) != 0) {
    if (OnBack()) active = 0;
  } else if (dx != 0) {
    if (MenuItem* item = ItemAt(selected)) item->OnLeftRight(dx);
  }

  if (!active) return;
  // Set afresh after the action, so the line just left goes idle in the same tick.
  for (i32 i = 0; i < items.count; ++i) {
    if (MenuItem* item = ItemAt(i)) item->SetSelected(i == selected);
  }
}
