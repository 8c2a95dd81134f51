// The caption panel's text: word wrap to the panel's width and the typing,
// one character a frame.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "frontend/tutorial/caption_panel.h"
#include "frontend/tutorial/tutorial_script.h"

namespace {

// Everything here goes through TypedCaption, which writes the first so many characters of a
// wrapped caption into a buffer and returns how many it wrote. This helper asks for as many
// characters as the buffer has places, so the typing does not hold back a caption that fits and
// the tests can look at the wrapping alone. The remaining tests pin the script's captions, check
// that each one fits the panel, and then vary the typed count and the caption length.
std::string Wrapped(const char* text) {
  char buffer[CaptionBufferSize];
  TypedCaption(text, CaptionBufferSize, buffer);
  return buffer;
}

// In "exactly eighteen c more" the first 18 characters end at "c" and the space after it is the
// 19th, too late to break at. The line therefore breaks at the space before "c", its 17th
// character.
TEST(CaptionPanel, WrapsAtTheLastSpaceOfEachLine) {
  struct Case {
    const char* text;
    const char* wrapped;
  };
  const Case cases[] = {
      {"Use a joystick or cursor keys to move around.", "Use a joystick or\ncursor keys to\nmove around."},
      {"Now, just do your best!", "Now, just do your\nbest!"},
      // A newline within the first 18 characters ends the line there.
      {"Lost options\nregenerate with time.", "Lost options\nregenerate with\ntime."},
      // The last line may hold 18 characters; a line before it breaks at a
      // space before its 19th character, so a space that is the 19th does
      // not count.
      {"exactly eighteen c", "exactly eighteen c"},
      {"exactly eighteen c more", "exactly eighteen\nc more"},
      // No space to break at: the long word runs on to its end.
      {"abcdefghijklmnopqrstuvwxyz ok", "abcdefghijklmnopqrstuvwxyz\nok"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapped(c.text), c.wrapped) << c.text;
}

TEST(CaptionPanel, CaptionsInTheOrderShown) {
  const char* const expected[] = {
      "Use a joystick or cursor keys to move around.",
      "Fire with joystick button 1 or 4. ('Z' on the keyboard.)",
      "Collect gems to increase score multiplier.",
      "In a pinch, tap joystick button 2 or 3. ('X' on the keyboard.)\n\nThis uses all your options to activate a "
      "smart bomb.",
      "Lost options regenerate with time.",
      "Throw options at enemies by holding down the bomb button until a cross-hair appears.",
      "The cross-hair moves in the opposite manner to your ship.",
      "Release the bomb button to launch the option.",
      "Any bullets belonging to enemies killed with the thrown option turn to gems.\n\nAlso, the gems will be "
      "collected automatically.\n\nUse this for big scores!",
      "If you are hit while aiming, the smart bomb will automatically trigger, saving you.",
      "Bombing is less powerful if you have fewer options, and is not available at all whilst you have none.",
      "Of course, your main fire power is also reduced with less options helping you.",
      "Now, just do your best!",
  };
  // Keeps the loop below inside `expected`: adding or removing a caption in the script stops the
  // build until this list follows.
  static_assert(std::size(expected) == TutorialCaptionCount);
  for (int i = 0; i < TutorialCaptionCount; ++i) EXPECT_STREQ(TutorialCaptions[i], expected[i]) << "caption " << i + 1;
}

TEST(CaptionPanel, EveryCaptionFitsThePanel) {
  size_t longest = 0;
  for (const char* caption : TutorialCaptions) {
    SCOPED_TRACE(caption);
    const std::string text = caption;
    longest = std::max(longest, text.size());
    const std::string wrapped = Wrapped(caption);
    // Wrapping only turns spaces into line breaks.
    ASSERT_EQ(wrapped.size(), text.size());
    // The sizes were asserted equal first, because this loop uses one index for both strings.
    for (size_t i = 0; i < text.size(); ++i) {
      if (wrapped[i] != text[i]) {
        EXPECT_TRUE(text[i] == ' ' && wrapped[i] == '\n') << "at " << i;
      }
    }
    size_t lineStart = 0;
    // Runs one step past the last character, so that the final line, which has no newline after
    // it, is measured too. A blank line between paragraphs counts as length 0.
    for (size_t i = 0; i <= wrapped.size(); ++i) {
      if (i == wrapped.size() || wrapped[i] == '\n') {
        EXPECT_LE(i - lineStart, size_t(CaptionLineLength)) << wrapped.substr(lineStart, i - lineStart);
        lineStart = i + 1;
      }
    }
  }
  EXPECT_EQ(longest, 151u);
  // Strictly less, because the terminator needs a place as well: 151 characters take 152.
  EXPECT_LT(longest, size_t(CaptionBufferSize));
}

// A line break counts as one typed character: 17 shows "Use a joystick or", 18 adds the newline
// and 19 the "c". The break is there at 18, before the next word is typed, so a word never starts
// on one line and jumps to the next. Counts below zero act as 0, and counts past the end stop at
// the full 45 characters.
TEST(CaptionPanel, TypesOneCharacterAFrameNewlinesIncluded) {
  const char* c1 = TutorialCaptions[0];
  char shown[CaptionBufferSize];
  struct Case {
    i32 typed;
    const char* shown;
  };
  const Case cases[] = {
      {-3, ""},
      {0, ""},
      {1, "U"},
      {17, "Use a joystick or"},
      {18, "Use a joystick or\n"},
      {19, "Use a joystick or\nc"},
      {45, "Use a joystick or\ncursor keys to\nmove around."},
      {1000000, "Use a joystick or\ncursor keys to\nmove around."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedCaption(c1, c.typed, shown), i32(std::strlen(c.shown))) << c.typed;
    EXPECT_STREQ(shown, c.shown) << c.typed;
  }
  // No caption, or an empty one, shows nothing.
  EXPECT_EQ(TypedCaption(nullptr, 10, shown), 0);
  // The buffer still held the full caption from the last case, so a null caption has to empty it,
  // not just return 0.
  EXPECT_STREQ(shown, "");
  EXPECT_EQ(TypedCaption("", 10, shown), 0);
}

// With 400 characters and no space to break at, the text stops one short of the buffer size, which
// leaves the last place for the terminator.
TEST(CaptionPanel, ACaptionLongerThanTheBufferIsCut) {
  const std::string longText(400, 'a');
  char shown[CaptionBufferSize];
  EXPECT_EQ(TypedCaption(longText.c_str(), 1000, shown), CaptionBufferSize - 1);
}

}  // namespace
