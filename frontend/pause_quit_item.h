#pragma once
#include "engine/core/types.h"
#include "frontend/menu.h"

// Leaves the game for the main menu, but only after a Yes to the question
// it opens under itself (No chosen at first).
class PauseQuitItem : public MenuItem {
 public:
  enum Choice : i32 { ChoiceYes = 0, ChoiceNo = 1 };

  PauseQuitItem() : MenuItem("Quit to Menu") {}

  // While asking: the blink phase of the answers, and Special held closes
  // the question.
  void Update() override;
  void Draw(float t) override;
  bool Execute() override;
  // Deselecting closes the question too.
  void SetSelected(bool on) override;
  void OnLeftRight(int direction) override;

  u8 asking = 0;
  i32 choice = ChoiceNo;
};
