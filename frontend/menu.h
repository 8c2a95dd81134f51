#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/weak_ref.h"
#include "world/core/game_object.h"
#include "world/core/replay.h"

class Menu;

enum MenuItemState : i32 {
  MenuItemIdle = 0,
  MenuItemSelected = 1,
  MenuItemActivated = 2,
};

constexpr u32 kMenuHighlightColour = 0xFFFFFF;
constexpr u32 kMenuDimColour = 0x608F60;     // an unselected line
constexpr u32 kMenuGreyedColour = 0x808080;  // a line that cannot act now

// The controls as every menu reads them: the held actions of the game's
// input manager, with AutoFire counting as fire.
ControlState ReadMenuControls();

// One line of a menu. The item draws itself; its menu decides when its
// operations run. Owned by the ObjectManager like every world object.
class MenuItem : public Controller {
 public:
  // `label` is not owned: a literal, or a buffer the subclass keeps.
  explicit MenuItem(const char* label);

  // Counts the blink phase only: items are drawn where they stand, without
  // interpolation.
  void Update() override;
  void Draw(float t) override;
  void TakeDamage(int, int) override {}

  // The action of a fire press; true locks the menu.
  virtual bool Execute() = 0;
  virtual void SetSelected(bool on);
  virtual void Activate();
  // direction -1 or +1.
  virtual void OnLeftRight(int direction);

  WeakRef<Menu> menu;  // set by Menu::AddItem
  u32 highlightColour = kMenuHighlightColour;
  i32 blinkCounter = 0;
  const char* text = nullptr;
  i32 state = MenuItemIdle;
};

// A column of items driven by press edges of the controls. A menu never
// changes the screen itself: an item that leaves asks for a GameCommand
// through a fade and locks the menu, so nothing else can be chosen while
// the fade runs.
class Menu : public Controller {
 public:
  Menu();

  // Reads the controls and navigates.
  void Update() override;
  void Draw(float) override {}
  void TakeDamage(int, int) override {}

  // Unlocks, selects the first item, deselects every item, and makes the
  // buttons held right now count only after they are released.
  virtual void Reset();
  // The Special (back) button; true locks the menu.
  virtual bool OnBack();

  // Lists the item, places it at (178, 160 + 16 x index) and gives it its
  // selection state. False when the list cannot grow: the item is then
  // marked dead rather than left on screen unreachable. A null item (one
  // that found no room) is refused too.
  bool AddItem(MenuItem* item);
  // Null for an entry whose item was destroyed or an index outside the list.
  MenuItem* ItemAt(i32 index) const;

  u8 active = 1;  // 0: locked, no input is handled
  i32 selected = 0;
  Array<WeakRef<MenuItem>> items;
  bool lineRefused = false;  // an AddItem failed: the menu lacks a line
  ControlState current{};
  ControlState previous{};

 protected:
  // previous = current; current = the controls now.
  void ReadControls();
  // Edges, then the one action they make, then the selection states;
  // nothing while locked.
  void Navigate();
};
