/*
 * Builds the two-line pause menu and draws its shade and title, while navigation comes from Menu
 * and the items draw themselves.
 */
#include "frontend/pause_menu.h"

#include <cstring>

#include "engine/graphics/text.h"
#include "frontend/pause_quit_item.h"
#include "frontend/resume_item.h"
#include "world/effects/screen_fade.h"

namespace {

constexpr double kCentreX = 160.0;
constexpr double kHalfGlyph = 4.0;  // glyphs are 8 pixels wide
constexpr float kShade = 0.65f;
constexpr char kTitle[] = "Paused";

}  // namespace

PauseMenu::PauseMenu() {
  AddItem(new ResumeItem());
  AddItem(new PauseQuitItem());
  for (i32 i = 0; i < items.count; ++i) {
    MenuItem* item = ItemAt(i);
    if (item == nullptr) continue;
    const double width = item->text != nullptr ? double(std::strlen(item->text)) : 0.0;
    // Half a glyph to the left for each character: a six-letter label starts at x 136. The row's y
    // stays as AddItem set it.
    item->SetPosition(Vec2(f32(kCentreX - kHalfGlyph * width), item->position.y));
    item->previousPosition = item->position;
  }
}

void PauseMenu::Draw(float) {
  DrawScreenRect(0.0f, 0.0f, 0.0f, kShade);
  DrawText(int(kCentreX - kHalfGlyph * double(sizeof kTitle - 1)), 116, kTitle, kMenuHighlightColour);
}

// Reset deselects both items, and that is what closes an open quit question.
void PauseMenu::TakeDamage(int, int) { Reset(); }
