/*
 * Draws text, scores and high-score rows as glyph quads from FontSprites. DrawText and DrawScore
 * report to ActiveDrawObserver, then set texturing and colour themselves, because DrawFrameQuad
 * leaves both to its caller. DrawScoreRow builds on these two and adds the rank badge through
 * SpriteFrame::Draw.
 */
#include "engine/graphics/text.h"

#include <GL/gl.h>

#include <cstdio>

#include "engine/graphics/draw_observer.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_sets.h"

namespace {

void SetColour(u32 rgb) {
  // Each cast keeps the low byte: 0xffe0c0 gives 255, 224, 192.
  glColor4ub(static_cast<GLubyte>(rgb >> 16), static_cast<GLubyte>(rgb >> 8), static_cast<GLubyte>(rgb), 255);
}

// A glyph with its pivot on (x, y): the axis-aligned path of
// SpriteFrame::Draw, without a call through the matrix stack.
void DrawGlyph(int index, int x, int y) {
  const SpriteFrame* frame = FrameAt(FontSprites, index);
  if (frame == nullptr) return;
  DrawFrameQuad(*frame, SnapToPixelGrid(static_cast<f32>(x)), SnapToPixelGrid(static_cast<f32>(y)));
}

// Colours of the three-digit groups, from the left.
const u32 kScoreGroupColours[4] = {0xffe0c0, 0xf0ffc0, 0xc0f0e0, 0xc0c0ff};
constexpr u32 kLeadingZeroColour = 0x808080;

}  // namespace

void DrawText(int x, int y, const char* text, u32 colour) {
  if (text == nullptr) return;
  if (ActiveDrawObserver != nullptr) ActiveDrawObserver->Text(x, y, text, colour);
  SetRenderState(Texture);
  SetColour(colour);
  int column = 0;
  // Read as unsigned, since bytes from 0x80 up could be negative as plain char and fail the test
  // against the space; 0x80 selects frame 95.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    const unsigned char b = *p;
    if (b == '\n') {
      y += 8;
      column = 0;
      continue;
    }
    // Spaces and control bytes other than a newline draw nothing but still take up a column.
    if (b > ' ') DrawGlyph(b - 33, x + 8 * column + 1, y + 1);
    ++column;
  }
}

void FormatScoreDigits(u64 score, char (&digits)[13]) {
  if (score > MaxShownScore) score = MaxShownScore;
  // Two halves of eight digits; the clamp keeps the high half to four.
  char both[40];
  std::snprintf(both, sizeof both, "%08u%08u", static_cast<unsigned>(score / 100000000u),
                static_cast<unsigned>(score % 100000000u));
  // Skipping the first four of sixteen digits leaves twelve: 12345 is printed as 0000000000012345
  // and becomes 000000012345.
  for (int i = 0; i < 12; ++i) digits[i] = both[4 + i];
  digits[12] = '\0';
}

void DrawScore(int x, int y, u64 score, bool highlight) {
  if (ActiveDrawObserver != nullptr) ActiveDrawObserver->Score(x, y, score, highlight);
  char digits[13];
  FormatScoreDigits(score, digits);
  SetRenderState(Texture);
  bool leading = true;
  for (int i = 0; i < 12; ++i) {
    // The last digit never counts as leading, so a score of 0 still ends in one lit zero. For
    // 12345 the first seven digits are grey, 1 and 2 take the third group's colour and 345 the
    // fourth's.
    if (digits[i] != '0' || i == 11) leading = false;
    if (leading) {
      SetColour(kLeadingZeroColour);
    } else if (highlight) {
      SetColour(0xffffff);
    } else {
      SetColour(kScoreGroupColours[i / 3]);
    }
    DrawGlyph(digits[i] - 33, x + 8 * i, y);
  }
}

namespace {

void DrawScoreRowParts(const char* name, i64 score, f32 x, int y, int rank, int flags, int selectedLetter) {
  const f32 xs = x + 48.0f;
  // A negative score shows as 0; cast straight to u64 it would be huge and clamp to twelve nines.
  DrawScore(static_cast<int>(xs - 104.0f), y, score < 0 ? 0u : static_cast<u64>(score), (flags & 4) != 0);

  if (const SpriteFrame* badge = FrameAt(RankSprites, rank)) {
    SetRenderState(Texture);
    glColor4ub(0, 0, 0, 255);
    // The black copy goes first, one pixel right and down, so the coloured badge covers all but
    // its shadow.
    badge->Draw(Vec2(xs - 136.0f + 1.0f, static_cast<f32>(y - 3)), 0.0f, 1.0f);
    if (flags & 2) {
      glColor4ub(255, 255, 0, 255);
    } else {
      glColor4ub(255, 255, 255, 255);
    }
    badge->Draw(Vec2(xs - 136.0f, static_cast<f32>(y - 4)), 0.0f, 1.0f);
  }

  if (name == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    u32 colour = 0xffffff;
    if (selectedLetter >= 0) {
      if (i == selectedLetter) {
        colour = (flags & 2) ? 0xffff00 : 0xffffff;
      } else {
        colour = 0x808080;
      }
    }
    char letter[8];
    // Reads name[0] to name[2] whatever they hold, so the name needs three readable characters but
    // no terminator.
    std::snprintf(letter, sizeof letter, "%c", name[i]);
    DrawText(static_cast<int>(xs + 8.0f + 10.0f * i), y, letter, colour);
  }
}

}  // namespace

void DrawScoreRow(const char* name, i64 score, f32 x, int y, int rank, int flags, int selectedLetter) {
  DrawObserver* const observer = ActiveDrawObserver;
  if (observer != nullptr) observer->ScoreRow(name, score, x, y, rank, flags, selectedLetter);
  // The row is one call to an observer, not its score, badge and letters.
  ActiveDrawObserver = nullptr;
  DrawScoreRowParts(name, score, x, y, rank, flags, selectedLetter);
  // The drawing sits in a function of its own, so its early return for a null name still leads
  // here and the observer is put back.
  ActiveDrawObserver = observer;
}
