#include "enemies/ground/wreck_piece.h"

WreckPiece::WreckPiece(const Vec2* at, const SpriteFrame* shown, f32 pieceSpeed) : GameObject(*at, 0.0f) {
  frame = shown;
  speed = pieceSpeed;
  order = DrawOrderWreckDecal;
}

void WreckPiece::Update() {
  GameObject::Update();
  SetPosition(Vec2(position.x, position.y + speed));
  // Kept until the whole picture has left, not just its pivot.
  const f32 pivot = frame != nullptr ? frame->pivotY : 0.0f;
  if (position.y - pivot > WreckPieceBottom) dead = true;
}

void WreckPiece::Draw(float t) {
  if (frame != nullptr) frame->DrawPlain(DrawPosition(t), 0.0f, 1.0f);
}
