#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"

struct SpriteFrame;

// Told what the drawing routines draw, call by call, before they reach GL:
// lets a test see what a screen drew without reading pixels back. Frames
// without a texture draw nothing and are not reported; a score row is
// reported as one call, not as its parts. None is set in the game.
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void Text(int x, int y, const char* text, u32 colour) = 0;
  virtual void Score(int x, int y, u64 score, bool highlight) = 0;
  virtual void ScoreRow(const char* name, i64 score, f32 x, int y, int rank, int flags, int selectedLetter) = 0;
  virtual void Frame(const SpriteFrame& frame, const Vec2& position, f32 angle, f32 scale) = 0;
  virtual void Stretched(const SpriteFrame& frame, f32 x0, f32 y0, f32 x1, f32 y1) = 0;
  // The whole view covered in one colour.
  virtual void ScreenRect(f32 r, f32 g, f32 b, f32 a) = 0;
};

inline DrawObserver* ActiveDrawObserver = nullptr;
