#pragma once
#include "enemies/base/enemy.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"

// Values of the carrier's Enemy::state.
enum CarrierPhase : i32 {
  CarrierDescending = 0,
  CarrierFiringOne = 1,  // phase s fires s x s rings
  CarrierFiringTwo = 2,
  CarrierFiringThree = 3,
  CarrierLeaving = 4,
};

// A four-pod gun platform: descends to y 100, fires 1, 4 and 9 rings in
// three phases of 151 ticks, then climbs out of the top. 70 hit points,
// gem value 10.
class Carrier : public Enemy {
 public:
  explicit Carrier(const Vec2* pos);
  explicit Carrier(const Vec2& pos) : Carrier(&pos) {}

  void Think() override;
  void Draw(float t) override;
  // Plane2Sprites, or Plane2FlashSprites while the hit flash runs.
  const SpriteSet& Sprites() const;
  // The pods' spin at the fraction t of this tick.
  f32 Spin(float t) const;

  i32 drawCounter = 0;  // +1 every Think; turns the pods
  f32 aim = 0;          // at the ship, taken at the start of each firing phase
};

constexpr f32 CarrierStopY = 100.0f;
constexpr i32 CarrierPhaseTicks = 151;
constexpr int CarrierPodFrame = 3;
constexpr int CarrierCoreFrame = 4;
