#pragma once
#include "enemies/base/boss_base.h"
#include "enemies/bosses/orbit_pod.h"
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"
#include "world/core/collision.h"

// A spinning body that sinks into view, grows an inner ring of four pods on
// the way down and a wider ring once it arrives, carries all eight round
// with its spin and loops a 600-tick attack: aimed pod spreads, tangential
// spray, then the body's own random and aimed shots. Built by the boss
// table, which lifts it above the screen; the builder keeps no pointer.
class OrbitBoss : public BossBase {
 public:
  static constexpr f32 kBuiltX = 160.0f;
  static constexpr f32 kBuiltY = 30.0f;
  static constexpr f32 kStartY = -24.0f;   // where the entry begins
  static constexpr f32 kArrivalY = 80.0f;  // where it ends
  static constexpr i32 kHitPoints = 1000;
  static constexpr f32 kHitRadius = 24.0f;
  static constexpr i32 kPodSlots = 8;  // 0..3 the inner ring, 4..7 the outer
  static constexpr i32 kRingSize = 4;
  static constexpr i32 kInnerRing = 0;  // first slot of each ring
  static constexpr i32 kOuterRing = 4;
  static constexpr f32 kInnerRadius = 72.0f;
  static constexpr f32 kOuterRadius = 144.0f;
  static constexpr i32 kCycleTicks = 600;

  explicit OrbitBoss(const Vec2& pos);
  ~OrbitBoss() override;

  void Draw(float t) override;
  void Think() override;

  // A new pod in every empty slot of the ring starting at `firstSlot`; a
  // slot stays empty when the world has no room.
  void FillRing(i32 firstSlot);

  Array<WeakRef<OrbitPod>> pods;  // empty references are free slots
  CollisionShape hitShape;        // the object's shape points here

 private:
  void CarryPods();
  void Sink();
  void FireWhileEntering(const Vec2& pos);
  void FireCycle(const Vec2& pos);
};
