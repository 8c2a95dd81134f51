#pragma once
#include "engine/core/types.h"
#include "world/core/game_object.h"
#include "world/core/replay.h"

// The end of every game: "Game Over", the score put into the high-score
// table, the table sliding in, the name entry and the way back to the main
// menu. Order 90000, so it runs while the world is frozen.
//
// Phases: 0 "Game Over", 1 the table slides in, 2 name entry (passed at
// once without a new entry), 3 the finished table, 4 fading to the menu.
class GameOverScreen : public Controller {
 public:
  // The letters of a name; the last one, '<', deletes. The first letter
  // cannot be '<'.
  static constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-!?<";
  static constexpr i32 kAlphabetLength = 31;
  static constexpr i32 kFirstLetterAlphabetLength = 30;
  // Phase-0 tick that freezes the world and inserts the score.
  static constexpr i32 kInsertTick = 135;

  // final: the screen that ends a won game. It stays whatever the lives,
  // and it forbids pausing (a quit from the pause menu would lose the name
  // being entered). A screen that is not final removes itself as soon as
  // lives are 0 or more again.
  explicit GameOverScreen(bool final);

  void Update() override;
  void Draw(float t) override;

  i32 phase = 0;
  i32 phaseTicks = 0;
  i32 newEntry = -1;  // table position of the inserted score, -1 none
  i32 cursor = 0;     // letter of the name being entered, 0..2
  i32 letterIndex = 0;
  i32 repeatCounter = 0;  // ticks the stick has been held, negative for left
  // The controls of the last update. The buttons start all set, so buttons
  // held when the screen appears count only once released and pressed.
  ControlState previous = {0, 0, 0xff, 0, 0};
  i32 final = 0;

 private:
  void InsertScore();
  // One tick of the name entry; `pressed` holds the newly pressed buttons.
  void EnterName(i8 stickX, u8 pressed);
};
