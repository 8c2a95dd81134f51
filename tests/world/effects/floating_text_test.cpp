/*
 * Checks the short-lived text that pops up in the world: how its string is cut and placed when it
 * is made, how long it lasts, and how it looks at a given moment. Each test makes the object
 * directly and steps it by hand, so it is never merged into the world's ordered list. CurrentLook
 * turns the stored position and framesLeft into what would be drawn, which lets the tests set
 * framesLeft and read the result without drawing.
 */
#include "world/effects/floating_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/world/effects/effects_fixture.h"

namespace {

using TextWorld = EffectsWorld;

TEST_F(TextWorld, TextIsCutToNineteenAndKeptOnScreen) {
  struct Case {
    const char* name;
    const char* text;
    Vec2 at;
    const char* kept;
    i32 x;
    i32 y;
  };
  // A character counts as 8 wide and the text as 16 high, centred on the point. Nine characters at
  // x 160 start at 160 - 36 = 124. Near the right edge the start is held at 320 - 72 = 248, near
  // the bottom at 240 - 16 = 232.
  const Case cases[] = {
      {"centred", "AUTO-BOMB", Vec2(160, 120), "AUTO-BOMB", 124, 112},
      {"25 characters", "ABCDEFGHIJKLMNOPQRSTUVWXY", Vec2(160, 120), "ABCDEFGHIJKLMNOPQRS", 84, 112},
      {"left edge", "AUTO-BOMB", Vec2(5, 120), "AUTO-BOMB", 0, 112},
      {"right edge", "AUTO-BOMB", Vec2(318, 120), "AUTO-BOMB", 248, 112},
      {"below the screen", "+12", Vec2(160, 300), "+12", 148, 232},
      {"above the screen", "+12", Vec2(160, 3), "+12", 148, 0},
      {"fraction truncated", "+1", Vec2(100.75f, 50.5f), "+1", 92, 42},
      {"no text", nullptr, Vec2(160, 120), "", 160, 112},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FloatingText* text = new FloatingText(c.text, Vec2(c.at));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->text, c.kept);
    EXPECT_EQ(text->length, i32(std::strlen(c.kept)));
    const FloatingText::Look look = text->CurrentLook();
    EXPECT_EQ(look.x, c.x);
    EXPECT_EQ(look.y, c.y);
    EXPECT_EQ(text->order, DrawOrderFloatingText);
    EXPECT_EQ(text->group, GroupNone);
    EXPECT_EQ(text->shape, nullptr);
  }
}

TEST_F(TextWorld, TextLivesThirtyOneUpdatesAndStaysPut) {
  FloatingText* text = new FloatingText("+5", Vec2(50, 60));
  for (int u = 1; u <= 30; ++u) {
    text->Update();
    ASSERT_FALSE(text->dead) << u;
  }
  // Zero is still a living frame; the update that finds the counter at 0 is the one that ends the
  // text.
  EXPECT_EQ(text->framesLeft, 0);
  text->Update();
  EXPECT_TRUE(text->dead);
  EXPECT_EQ(text->position.x, 50.0f);
  EXPECT_EQ(text->position.y, 60.0f);
}

TEST_F(TextWorld, TextBlinksAtTheEndAndAlternatesWithWhite) {
  struct Case {
    i32 framesLeft;
    bool visible;
    bool white;  // else the text's own colour
  };
  // Odd counts are white and even ones keep the colour. Below 10 the odd counts are hidden too, so
  // 9 is invisible while 11 still shows.
  const Case cases[] = {{30, true, false}, {29, true, true}, {11, true, true}, {10, true, false},
                        {9, false, true},  {8, true, false}, {1, false, true}, {0, true, false}};
  const u32 colours[] = {0xf0f000u, 0x20f020u};  // the default, a gem chain's
  for (u32 colour : colours) {
    FloatingText* text = new FloatingText("+5", Vec2(50, 60));
    EXPECT_EQ(text->colour, 0xf0f000u);
    text->colour = colour;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.framesLeft);
      text->framesLeft = c.framesLeft;
      const FloatingText::Look look = text->CurrentLook();
      EXPECT_EQ(look.visible, c.visible);
      EXPECT_EQ(look.colour, c.white ? 0xf0f0f0u : colour);
    }
  }
}

}  // namespace
