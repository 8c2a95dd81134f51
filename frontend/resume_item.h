#pragma once
#include "frontend/menu.h"

// Ends the pause; the world steps again from the next tick.
class ResumeItem : public MenuItem {
 public:
  ResumeItem() : MenuItem("Resume") {}
  bool Execute() override;
};
