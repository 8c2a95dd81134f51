#pragma once
#include "enemies/ground/wreck_piece.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"

// The part of a wreck that stands up from the ground: it starts among the
// ground decals and, once the ship has come within 40 pixels, is drawn
// above the ship for good, as if the ship flew behind it. It never moves.
class WreckCover : public WreckPiece {
 public:
  // As a WreckPiece; the speed is kept but never used.
  WreckCover(const Vec2* position, const SpriteFrame* frame, f32 speed) : WreckPiece(position, frame, speed) {}
  WreckCover(const Vec2& position, const SpriteFrame* frame, f32 speed) : WreckCover(&position, frame, speed) {}

  void Update() override;

  // True once the cover is drawn above the ship.
  bool Raised() const { return order == DrawOrderWreckCover; }
};

constexpr f32 WreckCoverReach = 40.0f;  // the ship closer than this raises it
