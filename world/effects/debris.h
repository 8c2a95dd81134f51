#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

struct SpriteFrame;

// A tumbling chunk of a destroyed plane: flies out, slows down, sinks and
// is gone at age 80. No shape, no group; its creator sets the draw order,
// the angle, the starting age, the phase and the spin.
class Debris : public GameObject {
 public:
  Debris(const Vec2& position, const Vec2& velocity, int kind);

  void Update() override;
  // At the interpolated position but the current angle.
  void Draw(float t) override;
  // The frame and scale Draw uses now; null when the sprite set lacks it.
  const SpriteFrame* Frame() const;
  f32 Scale() const;

  Vec2 velocity;  // pixels per tick
  i32 age = 0;    // ticks; gone at 80
  i32 kind = 0;   // column of DebrisSprites
  f32 phase = 0;  // its whole part picks the animation row
  f32 spin = 0;   // phase change per tick, negative the other way round
};

constexpr i32 DebrisLifeTicks = 80;

// A ring of 3 x size inner and outer pieces (size 1: three inner, two
// outer). The random draws of each piece, in order, happen only when the
// piece could be allocated.
void SpawnDebrisRing(const Vec2* position, int size);
inline void SpawnDebrisRing(const Vec2& position, int size) { SpawnDebrisRing(&position, size); }
