#pragma once
#include "enemies/base/enemy.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"

// Values of GroundTurret::type.
enum GroundTurretType : i32 {
  GroundTurretSmall = 0,     // two aimed spreads, once in its life
  GroundTurretJittered = 1,  // one aimed shot and a jittered burst, once
  GroundTurretBig = 2,       // four guns: rings by age, and a twin spiral
};

// A gun emplacement of level 2, riding the scrolling ground down the
// screen. Above its entry line it has no shape and its age stands still,
// so it can neither be hit nor fire before it is on screen. Leaves a wreck
// when destroyed; removed without score below y 258.
//
// Small turrets: 5 hit points, gem value 3; the big one: 50 and 20. A
// creator may start `age` above 0 so that a group does not fire in step.
class GroundTurret : public Enemy {
 public:
  GroundTurret(const Vec2* position, i32 type);
  GroundTurret(const Vec2& position, i32 type) : GroundTurret(&position, type) {}

  void Think() override;
  void Draw(float t) override;
  // The wreck, then the usual kill.
  void Die(int kind) override;

  // The y from which the turret is on screen, and the shape it has there.
  f32 EntryLine() const;
  const CollisionShape* EntryShape() const;
  // GroundTurretSprites frame of the body, and of the hatch over it (-1:
  // none; the big turret has no hatch).
  int BodyFrame() const;
  int HatchFrame() const;

  i32 type;

 private:
  void ThinkBig();
  void ThinkSmall();
};

constexpr f32 GroundTurretSmallEntryLine = -14.0f;
constexpr f32 GroundTurretBigEntryLine = -30.0f;
constexpr f32 GroundTurretBottom = 258.0f;  // removed, unscored, below this
constexpr i32 GroundTurretShotAge = 150;    // a small turret's one volley
// Ages of the big turret's spiral; its rings stop at or below y 140.
constexpr i32 GroundTurretSpiralFirst = 100;
constexpr i32 GroundTurretSpiralLast = 150;
constexpr f32 GroundTurretRingFloor = 140.0f;
