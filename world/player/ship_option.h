#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/game_object.h"

struct SpriteFrame;

// One of the ship's three option pods. Its ship drives it entirely: places
// it on the orbit, tilts it and lets it fire. Group 4 with OptionShape,
// which nothing queries; draw order 7500.
class ShipOption : public GameObject {
 public:
  static constexpr i32 FullRadius = 32;  // orbit radius once grown
  static constexpr i32 FirePeriod = 6;
  static constexpr i32 BurstLength = 6;

  // orbitAngle starts at 2 pi slot / 3, so a full set starts spread out.
  ShipOption(const Vec2& pos, i32 slot);

  // Driven by the ship, never on its own.
  void Update() override {}
  void Draw(float t) override;
  static const SpriteFrame* Frame();

  // One tick, before the ship places the pod: ages it, tilts it from where
  // it stands (clamped into the firing area) and fires while allowed.
  void UpdateOption(const Vec2& shipPos, bool fire);

  // Orbit radius age^2 / 32 (integer) up to 32: the pod grows out from the
  // ship over its first 32 updates.
  i32 OrbitRadius() const;

  f32 orbitAngle = 0;  // radians, wrapped; 0 right of the ship, clockwise on screen
  i32 slot = 0;        // the ship slot 0..2 it was made for
  i32 age = 0;         // UpdateOption calls since creation
  i32 firePeriod = FirePeriod;
  i32 burstLength = BurstLength;
  i32 shotTimer = 0;  // ticks since the last shot
  i32 burstLeft = 0;  // ticks in which the pod may still fire
};
