/*
 * Shows a caption as it is typed, over a half-transparent panel. DrawCaptionPanel has TypedCaption
 * copy the text into a local buffer, where WrapCaption breaks it before it is cut to the typed
 * length, so the source text is never written to.
 */
#include "frontend/tutorial/caption_panel.h"

#include <cstring>

#include "engine/graphics/render_state.h"
#include "engine/graphics/text.h"
#include "engine/graphics/view.h"

namespace {

constexpr const char* kTitle = "How to play";
constexpr int kTitleCentreX = 240;
constexpr int kTitleY = 16;
constexpr u32 kWhite = 0xFFFFFF;
constexpr f32 kPanelLeft = 160;
constexpr f32 kPanelAlpha = 0.5f;

}  // namespace

// A break replaces a space, so the length stays the same. In "Use a joystick or cursor keys" the
// scan down from index 17 finds a space there, and the next line starts at "cursor".
void WrapCaption(char* text) {
  char* line = text;
  for (;;) {
    const size_t rest = std::strlen(line);
    if (rest <= size_t(CaptionLineLength)) return;
    if (char* newline = static_cast<char*>(std::memchr(line, '\n', CaptionLineLength))) {
      line = newline + 1;
      continue;
    }
    char* space = nullptr;
    for (int i = CaptionLineLength - 1; i >= 1; --i) {
      if (line[i] == ' ') {
        space = line + i;
        break;
      }
    }
    if (space == nullptr) {
      // No place to break within the line: it runs on to the word's end.
      space = std::strpbrk(line + CaptionLineLength, " \n");
      if (space == nullptr) return;
    }
    *space = '\n';
    line = space + 1;
  }
}

int TypedCaption(const char* caption, i32 typed, char (&out)[CaptionBufferSize]) {
  out[0] = '\0';
  if (caption == nullptr || typed <= 0) return 0;
  std::strncpy(out, caption, CaptionBufferSize - 1);
  out[CaptionBufferSize - 1] = '\0';
  // Wrapping comes before the cut: a word half typed already stands on its final line and does not
  // jump down as it grows.
  WrapCaption(out);
  const i32 length = i32(std::strlen(out));
  const i32 shown = typed < length ? typed : length;
  out[shown] = '\0';
  return shown;
}

void DrawCaptionPanel(const char* caption, i32 typed) {
  SetRenderState(Blend | BlendAlpha);
  SetColour(0.0f, 0.0f, 0.0f, kPanelAlpha);
  DrawFilledRect(kPanelLeft, 0.0f, 320.0f, 240.0f);
  // Centred at 4 pixels a character: 11 characters give x = 240 - 44 = 196.
  DrawText(kTitleCentreX - 4 * int(std::strlen(kTitle)), kTitleY, kTitle, kWhite);

  char shown[CaptionBufferSize];
  if (TypedCaption(caption, typed, shown) > 0) DrawText(CaptionX, CaptionY, shown, kWhite);
}
