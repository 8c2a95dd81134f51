#include "world/effects/floating_text.h"

#include "engine/graphics/text.h"

namespace {

constexpr i32 kGlyphWidth = 8;
constexpr double kHalfGlyphHeight = 8.0;
constexpr double kLowestLine = 232.0;  // the last text line that fits on screen
constexpr double kScreenWidth = 320.0;
constexpr i32 kBlinkFrames = 10;

double Clamp(double v, double lo, double hi) {
  const double below = v < hi ? v : hi;
  return below > lo ? below : lo;
}

}  // namespace

FloatingText::FloatingText(const char* message, const Vec2* at) : GameObject(*at, 0.0f) {
  order = DrawOrderFloatingText;
  length = 0;
  if (message != nullptr) {
    while (length < FloatingTextMaxLength && message[length] != '\0') {
      text[length] = message[length];
      ++length;
    }
  }
  text[length] = '\0';
}

void FloatingText::Update() {
  // Dead on the update that finds no frame left: 31 updates in all.
  if (framesLeft == 0) dead = true;
  --framesLeft;
}

FloatingText::Look FloatingText::CurrentLook() const {
  Look look;
  // Blinks in its last frames; odd frames flash white.
  look.visible = framesLeft > kBlinkFrames || framesLeft % 2 == 0;
  const bool odd = framesLeft % 2 != 0;
  look.colour = odd ? FloatingTextFlashColour : colour;
  // Centred on the position, kept inside the screen (the left and top
  // edges win over the right and bottom ones).
  const double y = Clamp(double(position.y) - kHalfGlyphHeight, 0.0, kLowestLine);
  const double x = Clamp(double(position.x) - double(kGlyphWidth / 2 * length), 0.0,
                         kScreenWidth - double(kGlyphWidth * length));
  look.x = i32(x);
  look.y = i32(y);
  return look;
}

void FloatingText::Draw(float) {
  const Look look = CurrentLook();
  if (look.visible) DrawText(look.x, look.y, text, look.colour);
}
