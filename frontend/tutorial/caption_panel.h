#pragma once
#include "engine/core/types.h"

// The right half of the tutorial's screen: a dark panel, the title and the
// caption typing itself out, one character a frame.
constexpr int CaptionLineLength = 18;
constexpr int CaptionBufferSize = 152;  // the longest caption, 151 characters, and its NUL
constexpr int CaptionX = 168;
constexpr int CaptionY = 48;

// Breaks text into lines of at most 18 characters, in place: a line ends
// at a newline within its first 18 characters, else at its last space
// before the 19th. A word too long for a line runs on to its next space.
void WrapCaption(char* text);

// The caption as shown `typed` characters into its typing: wrapped, then
// cut to that many characters (newlines count). Returns the length shown.
// A null caption shows nothing; a longer one than the buffer is cut.
int TypedCaption(const char* caption, i32 typed, char (&out)[CaptionBufferSize]);

// Panel, title and the caption `typed` characters in (null: none).
void DrawCaptionPanel(const char* caption, i32 typed);
