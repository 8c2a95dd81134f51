#pragma once
// What a screen drew, call by call: while a DrawRecorder lives the drawing
// routines report to it, and a test compares the list with the calls the
// screen should make. Sprite frames are named by their set and index. A
// frame without a texture draws nothing and goes unreported, so the sets a
// test draws from are swapped for textured stand-ins with Provide; the font
// always is, glyphs and HUD pieces, so that text draws as in the game.
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/pools.h"
#include "engine/graphics/draw_observer.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/texture.h"

enum class DrawKind { Text, Score, ScoreRow, Frame, Stretched, ScreenRect };

// One call. Unused fields keep their defaults, so calls compare whole.
struct DrawCall {
  DrawKind kind = DrawKind::Text;
  f32 x = 0, y = 0;    // where; a stretched quad's top-left
  f32 x1 = 0, y1 = 0;  // a stretched quad's bottom-right
  std::string text;    // the text, or a row's three letters
  u32 colour = 0;      // 0xRRGGBB of a text
  i64 score = 0;
  int flags = 0;  // a score's highlight (1), a row's flags
  int rank = 0;
  int selected = -1;  // a row's selected letter
  const SpriteSet* set = nullptr;
  int frame = -1;
  f32 angle = 0, scale = 1;
  f32 r = 0, g = 0, b = 0, a = 0;  // a screen rect's colour

  bool operator==(const DrawCall& o) const {
    return kind == o.kind && x == o.x && y == o.y && x1 == o.x1 && y1 == o.y1 && text == o.text && colour == o.colour &&
           score == o.score && flags == o.flags && rank == o.rank && selected == o.selected && set == o.set &&
           frame == o.frame && angle == o.angle && scale == o.scale && r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

inline DrawCall DrawnText(int x, int y, std::string text, u32 colour) {
  DrawCall c;
  c.x = f32(x);
  c.y = f32(y);
  c.text = std::move(text);
  c.colour = colour;
  return c;
}

inline DrawCall DrawnScore(int x, int y, i64 score, bool highlight) {
  DrawCall c;
  c.kind = DrawKind::Score;
  c.x = f32(x);
  c.y = f32(y);
  c.score = score;
  c.flags = highlight ? 1 : 0;
  return c;
}

inline DrawCall DrawnRow(std::string name, i64 score, f32 x, int y, int rank, int flags, int selected) {
  DrawCall c;
  c.kind = DrawKind::ScoreRow;
  c.x = x;
  c.y = f32(y);
  c.text = std::move(name);
  c.score = score;
  c.rank = rank;
  c.flags = flags;
  c.selected = selected;
  return c;
}

inline DrawCall DrawnFrame(const SpriteSet& set, int frame, Vec2 at, f32 angle = 0.0f, f32 scale = 1.0f) {
  DrawCall c;
  c.kind = DrawKind::Frame;
  c.set = &set;
  c.frame = frame;
  c.x = at.x;
  c.y = at.y;
  c.angle = angle;
  c.scale = scale;
  return c;
}

inline DrawCall DrawnStretch(const SpriteSet& set, int frame, f32 x0, f32 y0, f32 x1, f32 y1) {
  DrawCall c;
  c.kind = DrawKind::Stretched;
  c.set = &set;
  c.frame = frame;
  c.x = x0;
  c.y = y0;
  c.x1 = x1;
  c.y1 = y1;
  return c;
}

inline DrawCall DrawnScreenRect(f32 r, f32 g, f32 b, f32 a) {
  DrawCall c;
  c.kind = DrawKind::ScreenRect;
  c.r = r;
  c.g = g;
  c.b = b;
  c.a = a;
  return c;
}

// Bytes outside printable ASCII as \xNN, so the font's signs show.
inline std::string Escaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 32 && ch < 127) {
      out += char(ch);
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", ch);
    out += hex;
    // As a C literal needs it: "\x80" "7", not "\x807".
    if (i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))) out += "\" \"";
  }
  return out;
}

inline std::ostream& operator<<(std::ostream& os, const DrawCall& c) {
  switch (c.kind) {
    case DrawKind::Text:
      return os << "Text(" << c.x << ", " << c.y << ", \"" << Escaped(c.text) << "\", 0x" << std::hex << c.colour
                << std::dec << ")";
    case DrawKind::Score:
      return os << "Score(" << c.x << ", " << c.y << ", " << c.score << (c.flags ? ", lit)" : ")");
    case DrawKind::ScoreRow:
      return os << "Row(\"" << c.text << "\", " << c.score << ", " << c.x << ", " << c.y << ", rank " << c.rank
                << ", flags " << c.flags << ", letter " << c.selected << ")";
    case DrawKind::Frame:
      return os << "Frame(" << (c.set ? SpriteSetName(c.set) : "?") << " " << c.frame << ", " << c.x << ", " << c.y
                << ", angle " << c.angle << ", scale " << c.scale << ")";
    case DrawKind::Stretched:
      return os << "Stretched(" << (c.set ? SpriteSetName(c.set) : "?") << " " << c.frame << ", " << c.x << ", " << c.y
                << " to " << c.x1 << ", " << c.y1 << ")";
    case DrawKind::ScreenRect:
      return os << "ScreenRect(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  }
  return os;
}

class DrawRecorder : public DrawObserver {
 public:
  DrawRecorder() : saved_(ActiveDrawObserver) {
    // Without a GL name binding it does nothing, in a context or not.
    texture_.FreeName();
    ActiveDrawObserver = this;
    Provide(FontSprites, kFontFrames);
  }
  ~DrawRecorder() override {
    ActiveDrawObserver = saved_;
    ScopedPoolsEnabled heap(0);
    for (auto it = swapped_.rbegin(); it != swapped_.rend(); ++it) *it->first = std::move(it->second);
  }
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;

  // `set` holds `frames` textured frames until the recorder goes.
  void Provide(SpriteSet& set, int frames) {
    ScopedPoolsEnabled heap(0);
    swapped_.emplace_back(&set, std::move(set));
    set.Resize(frames);
    for (SpriteFrame& f : set) f.texture = &texture_;
  }

  // The calls since the last Take.
  std::vector<DrawCall> Take() { return std::exchange(calls_, {}); }

  void Text(int x, int y, const char* text, u32 colour) override { calls_.push_back(DrawnText(x, y, text, colour)); }
  void Score(int x, int y, u64 score, bool highlight) override {
    calls_.push_back(DrawnScore(x, y, i64(score), highlight));
  }
  void ScoreRow(const char* name, i64 score, f32 x, int y, int rank, int flags, int selectedLetter) override {
    calls_.push_back(DrawnRow(name ? std::string(name, 3) : "", score, x, y, rank, flags, selectedLetter));
  }
  void Frame(const SpriteFrame& frame, const Vec2& position, f32 angle, f32 scale) override {
    const auto [set, index] = Locate(frame);
    calls_.push_back(DrawnFrame(*set, index, position, angle, scale));
  }
  void Stretched(const SpriteFrame& frame, f32 x0, f32 y0, f32 x1, f32 y1) override {
    const auto [set, index] = Locate(frame);
    calls_.push_back(DrawnStretch(*set, index, x0, y0, x1, y1));
  }
  void ScreenRect(f32 r, f32 g, f32 b, f32 a) override { calls_.push_back(DrawnScreenRect(r, g, b, a)); }

 private:
  static constexpr int kFontFrames = 110;

  // The set that holds the frame and its index; a frame of no set is
  // reported as frame -1 of `unknown_`.
  std::pair<const SpriteSet*, int> Locate(const SpriteFrame& frame) const {
    for (int i = 0; i < SpriteSetCount; ++i) {
      const SpriteSet* set = SpriteSetAt(i);
      if (set != nullptr && set->count > 0 && &frame >= set->data && &frame < set->data + set->count) {
        return {set, int(&frame - set->data)};
      }
    }
    return {&unknown_, -1};
  }

  DrawObserver* saved_;
  PixelTexture texture_;
  std::vector<std::pair<SpriteSet*, SpriteSet>> swapped_;
  std::vector<DrawCall> calls_;
  SpriteSet unknown_;
};
