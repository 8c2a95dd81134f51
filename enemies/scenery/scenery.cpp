#include "enemies/scenery/scenery.h"

#include "engine/graphics/sprite_sets.h"

namespace {

constexpr f32 kSlowCloudSpeed = 3.2f;  // up to here the slow cloud picture
constexpr double kOrderPerSpeed = 50.0;

}  // namespace

i32 SceneryFrameFor(f32 speed) { return speed <= kSlowCloudSpeed ? 1 : 0; }

// The product is an f32 and is truncated as such, so the slowest lane
// (2.1) comes out at 1104.
i32 SceneryOrderFor(f32 speed) {
  const f32 scaled = f32(double(speed) * kOrderPerSpeed);
  return DrawOrderTileScroller + i32(scaled);
}

Scenery::Scenery(const Vec2* at, f32 cloudSpeed) : GameObject(*at, 0.0f) {
  speed = cloudSpeed;
  frame = SceneryFrameFor(cloudSpeed);
  order = SceneryOrderFor(cloudSpeed);
}

void Scenery::Update() {
  GameObject::Update();
  SetPosition(Vec2(position.x, f32(double(position.y) + double(speed))));
  if (position.y > SceneryBottom) dead = true;
}

const SpriteFrame* Scenery::Frame() const { return FrameAt(CloudSprites, frame); }

void Scenery::Draw(float t) {
  if (position.y < SceneryTop) return;
  if (const SpriteFrame* f = Frame()) f->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}

Scenery* SpawnScenery(const Array<SceneryLane>* lanes, int index, float y) {
  // An empty table has no lane to wrap onto.
  if (lanes == nullptr || lanes->count <= 0) return nullptr;
  const i32 n = lanes->count;
  const SceneryLane& lane = lanes->data[((index % n) + n) % n];
  const Vec2 at(lane.x, y);
  return new Scenery(&at, lane.speed);
}
