#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

// A short-lived text centred on a world position and kept inside the
// screen ("AUTO-BOMB", a gem chain's score): 31 updates, blinking in its
// last ten frames, alternating white and its colour. Draw order 22000, no
// collision.
class FloatingText : public GameObject {
 public:
  // Copies at most 19 characters; a null text is empty.
  FloatingText(const char* text, const Vec2* position);
  FloatingText(const char* text, const Vec2& position) : FloatingText(text, &position) {}

  void Update() override;
  void Draw(float t) override;

  // What Draw does this frame: whether the text shows, where, in which
  // colour.
  struct Look {
    bool visible;
    i32 x;
    i32 y;
    u32 colour;
  };
  Look CurrentLook() const;

  char text[20];
  i32 framesLeft = 30;
  i32 length = 0;
  u32 colour = 0xf0f000;  // yellow; a creator may change it right away
};

constexpr int FloatingTextMaxLength = 19;
constexpr u32 FloatingTextFlashColour = 0xf0f0f0;
