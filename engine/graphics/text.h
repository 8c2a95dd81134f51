#pragma once
#include "engine/core/types.h"

// Bitmap-font text from FontSprites: glyph of byte b is frame b - 33, 8
// pixels a column and a line; 0x80 a multiplication sign, 0x81 the lives
// icon. Colour 0xRRGGBB, always opaque.
void DrawText(int x, int y, const char* text, u32 colour);

// Scores never show more than 12 digits; larger ones are clamped.
constexpr u64 MaxShownScore = 999999999999ull;

// The 12 digits DrawScore shows, NUL-terminated.
void FormatScoreDigits(u64 score, char (&digits)[13]);

// The last 12 digits of the score: leading zeros grey, the rest white when
// highlighted, otherwise coloured by group of three.
void DrawScore(int x, int y, u64 score, bool highlight);

// One line of the high-score table: score, rank badge (rank 0..9) and the
// three name letters. flags bit 2: the entry being edited (yellow); bit 4:
// a highlighted score. selectedLetter < 0 when no letter is being entered.
void DrawScoreRow(const char* name, i64 score, f32 x, int y, int rank, int flags, int selectedLetter);

// The same for any entry with a three-letter `name` and a `score`.
template <typename Entry>
void DrawScoreRow(const Entry& entry, f32 x, int y, int rank, int flags, int selectedLetter) {
  DrawScoreRow(entry.name, static_cast<i64>(entry.score), x, y, rank, flags, selectedLetter);
}
