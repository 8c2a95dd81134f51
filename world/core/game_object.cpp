/*
 * Gives world objects their shared base: registration with the object manager, the previous and
 * current placement that drawing blends, and culling at the playfield's edges. Culling only sets
 * the dead flag and frees nothing.
 */
#include "world/core/game_object.h"

#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/object_manager.h"

// Both placements start equal, so a draw before the first Update does not slide. Register runs
// before any subclass constructor body.
GameObject::GameObject(const Vec2& position, float angle) : order(DrawOrderDefault) {
  previousPosition = position;
  this->position.Set(previousPosition);
  previousAngle = Angle(angle);
  this->angle = previousAngle;
  if (TheObjectManager != nullptr) TheObjectManager->Register(this);
}

GameObject::~GameObject() = default;

// Assigning position directly skips this mirror refresh; objects in group 0 need none.
void GameObject::SetPosition(const Vec2& p) {
  position.Set(p);
  if (group != 0 && TheObjectManager != nullptr) TheObjectManager->RefreshMirror(this);
}

void GameObject::SetShape(const CollisionShape* s) {
  shape = s;
  ShapeChanged();
}

// Also for a shape edited in place, where the pointer stays the same.
void GameObject::ShapeChanged() {
  if (group != 0 && TheObjectManager != nullptr) TheObjectManager->RefreshMirror(this);
}

// Has to run before the tick's movement, or both placements match and nothing is interpolated.
void GameObject::Update() {
  previousPosition = position;
  previousAngle = angle;
}

void GameObject::Draw(float t) { DefaultSpriteFrame.DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f); }

void GameObject::TakeDamage(int, int) {}

Vec2 GameObject::DrawPosition(float t) const { return InterpolatePosition(previousPosition, position, t); }

f32 GameObject::DrawAngle(float t) const { return InterpolateAngle(previousAngle.value, angle.value, t); }

// Margin of the culling tests for an object without a shape.
constexpr i32 kCullMarginNoShape = 32;

bool GameObject::CullIfLeaving(const Vec2& velocity, i32 margin) {
  // The radius is truncated here, so 12.5 gives a margin of 12.
  if (margin == -1) margin = shape != nullptr ? i32(shape->boundRadius) : kCullMarginNoShape;
  const f32 m = f32(margin);
  // Only an edge the object is moving towards can cull it, so one still flying in from outside
  // survives.
  if (velocity.x > 0 && position.x > PlayfieldMax.x + m) dead = true;
  if (velocity.y > 0 && position.y > PlayfieldMax.y + m) dead = true;
  if (velocity.x < 0 && position.x < PlayfieldMin.x - m) dead = true;
  if (velocity.y < 0 && position.y < PlayfieldMin.y - m) dead = true;
  return dead;
}

bool GameObject::CullIfOffscreen() {
  const f32 r = shape != nullptr ? shape->boundRadius : f32(kCullMarginNoShape);
  if (position.x > PlayfieldMax.x + r || position.y > PlayfieldMax.y + r || position.x < PlayfieldMin.x - r ||
      position.y < PlayfieldMin.y - r) {
    dead = true;
  }
  return dead;
}

// Being noexcept, a null return makes the new expression yield null without running the
// constructor.
void* GameObject::operator new(std::size_t size) noexcept {
  // Refused like a full pool, so creators need only the one null test.
  if (TheObjectManager != nullptr && !TheObjectManager->HasRoom()) {
    ++PoolRefusals;
    return nullptr;
  }
  return PoolObject::operator new(size);
}

void GameObject::operator delete(void* p) noexcept { PoolObject::operator delete(p); }

// The order changes after the base constructor has already registered the object with
// DrawOrderDefault.
Controller::Controller() : GameObject(Vec2(0, 0), 0.0f) { order = DrawOrderController; }

void Controller::Draw(float) {}

Vec2 InterpolatePosition(const Vec2& previous, const Vec2& current, float t) {
  return previous + (current - previous) * t;
}

f32 InterpolateAngle(f32 previous, f32 current, float t) {
  // Normalising before scaling by t drops whole turns, which would otherwise be swept through
  // between frames.
  const f32 turn = NormalizeAngle(f32(double(current) - double(previous)));
  const f32 part = NormalizeAngle(f32(double(turn) * double(t)));
  return NormalizeAngle(f32(double(previous) + double(part)));
}
