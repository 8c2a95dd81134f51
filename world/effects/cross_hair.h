#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

struct SpriteFrame;

// The aiming marker: a pulsing centre and two rings of four brackets that
// close in on it. The ship moves it; it only counts its age. Draw order
// 50000, no collision.
class CrossHair : public GameObject {
 public:
  explicit CrossHair(const Vec2& pos);

  void Update() override;
  void Draw(float t) override;

  // One sprite of the drawing: a frame of ShipSprites at a position and
  // angle, scale 1.
  struct Piece {
    i32 frame;
    Vec2 position;
    f32 angle;
  };
  static constexpr int MaxPieces = 9;  // the centre and two rings of four
  // The sprites Draw shows at the frame fraction t; returns their count.
  int Pieces(float t, Piece (&out)[MaxPieces]) const;

  i32 age = 0;
};
