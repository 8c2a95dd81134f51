#pragma once
#include "enemies/scenery/scenery_lane.h"
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/graphics/sprite_frame.h"
#include "world/core/game_object.h"

// A cloud of level 1 drifting down over the ground. Faster clouds are
// drawn over slower ones, all of them between the ground and the enemies.
// No shape, no group; gone once it has passed y 304.
class Scenery : public GameObject {
 public:
  Scenery(const Vec2* position, f32 speed);
  Scenery(const Vec2& position, f32 speed) : Scenery(&position, speed) {}

  void Update() override;
  void Draw(float t) override;
  // CloudSprites frame of this cloud; null when the set lacks it.
  const SpriteFrame* Frame() const;

  f32 speed;  // pixels per tick, downward
  i32 frame;  // CloudSprites index: the slow cloud picture up to 3.2
};

constexpr f32 SceneryBottom = 304.0f;  // gone below this
constexpr f32 SceneryTop = -64.0f;     // not drawn above this

// Frame and draw order a cloud of `speed` gets.
i32 SceneryFrameFor(f32 speed);
i32 SceneryOrderFor(f32 speed);

// One cloud from lane `index` (wrapped round the table) at (lane x, y).
// Null when the table is empty or the cloud could not be made.
Scenery* SpawnScenery(const Array<SceneryLane>* lanes, int index, float y);
