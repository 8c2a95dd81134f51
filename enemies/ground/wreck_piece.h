#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"
#include "world/core/game_object.h"

// A wreck left on the ground: one still picture drawn just above the ground
// tiles, scrolling down with them at `speed`. No shape, no group. Gone once
// the top of its picture has passed the bottom of the playfield.
class WreckPiece : public GameObject {
 public:
  // `frame` is not owned; null draws nothing.
  WreckPiece(const Vec2* position, const SpriteFrame* frame, f32 speed);
  WreckPiece(const Vec2& position, const SpriteFrame* frame, f32 speed) : WreckPiece(&position, frame, speed) {}

  void Update() override;
  void Draw(float t) override;

  const SpriteFrame* frame;
  f32 speed;  // pixels per tick, downward
};

constexpr f32 WreckPieceBottom = 240.0f;  // gone once its picture's top is below this
