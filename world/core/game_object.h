#pragma once
#include <cstddef>

#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"

struct CollisionShape;

// Values of GameObject::order: the update order and the draw order. Lower
// values go first; equal values go by serial, older first.
enum DrawOrder : i32 {
  DrawOrderTileScroller = 1000,  // also clouds (1000 + speed x 50) and the options page's menu
  DrawOrderOptionsMenu = 1000,
  DrawOrderWreckDecal = 1001,
  DrawOrderDefault = 2000,
  DrawOrderOrbitPod = 3999,
  DrawOrderEnemy = 4000,
  DrawOrderArmPairSegment = 4001,  // 4001 to 4003
  DrawOrderGem = 5000,             // + value
  DrawOrderPlaneSwooper = 7000,
  DrawOrderPlaneDiver = 7001,
  DrawOrderOptionShot = 7499,
  DrawOrderShipOption = 7500,
  DrawOrderPlayerBullet = 8000,  // + fromOption
  DrawOrderHitSpark = 9000,      // - (Random () mod 16)
  DrawOrderDebris = 10996,       // + (Random () mod 8)
  DrawOrderExplosion = 11000,
  DrawOrderThrownOption = 19000,
  DrawOrderPlayerShip = 20000,
  DrawOrderFloatingText = 22000,
  DrawOrderBullet = 30000,  // + the bullet type's offset
  DrawOrderBlast = 40000,   // also the debris of the ship's own death
  DrawOrderPlayerHitbox = 50000,
  DrawOrderCrossHair = 50000,
  DrawOrderWreckCover = 59999,
  DrawOrderController = 60000,
  // The frozen world runs only objects at or above this order.
  DrawOrderRunsWhileFrozen = 90000,
  DrawOrderGameOverScreen = 90000,
  DrawOrderTutorialStage = 90000,
  DrawOrderMenu = 99999,
  DrawOrderScreenFade = 100099,
};

// Values of GameObject::group: the manager keeps one list per group and a
// collision query names one group.
enum CollisionGroup : u16 {
  GroupNone = 0,  // in no group list; no query finds it
  GroupPlayerShots = 1,
  GroupEnemyBullets = 2,
  GroupPlayerShip = 3,
  GroupOptions = 4,  // option pods and the thrown option
  GroupEnemies = 5,  // enemies, bosses and boss parts
  GroupUnused = 6,
  GroupGems = 7,
  GroupBlasts = 8,
};
constexpr int CollisionGroupCount = 9;

// Second argument of GameObject::TakeDamage; what it means is the
// receiver's business.
enum DamageKind : i32 {
  DamageHit = 0,           // shots, touches, gem pick-up, hits passed on to a boss
  DamageThrownOption = 1,  // the thrown option's burst
  DamageBlast = 2,         // the smart bomb's blast
};

// One coordinate of an object's position: reads as an f32, written only by
// GameObject::SetPosition, which keeps the collision mirror in step.
class ObjectCoord {
 public:
  operator f32() const { return v_; }
  ObjectCoord& operator=(const ObjectCoord&) = delete;

 private:
  friend class ObjectPosition;
  ObjectCoord() = default;
  ObjectCoord(const ObjectCoord&) = default;
  f32 v_ = 0;
};

// GameObject::position: reads like a Vec2; every write goes through
// SetPosition, so none can slip past the manager's mirror.
class ObjectPosition {
 public:
  ObjectCoord x;
  ObjectCoord y;

  operator Vec2() const { return Vec2(x.v_, y.v_); }
  Vec2 Value() const { return Vec2(x.v_, y.v_); }
  Vec2 operator+(Vec2 o) const { return Value() + o; }
  Vec2 operator-(Vec2 o) const { return Value() - o; }
  Vec2 operator*(f32 s) const { return Value() * s; }
  Vec2 operator/(f32 s) const { return Value() / s; }
  f32 LengthSquared() const { return Value().LengthSquared(); }
  f32 Length() const { return Value().Length(); }
  ObjectPosition(const ObjectPosition&) = delete;
  ObjectPosition& operator=(const ObjectPosition&) = delete;

 private:
  friend class GameObject;
  ObjectPosition() = default;
  void Set(const Vec2& v) {
    x.v_ = v.x;
    y.v_ = v.y;
  }
};

// An object's position for an interface that takes a pointer: it points at
// a copy that lasts to the end of the full expression, and cannot be
// written through.
inline const Vec2* PositionPtr(const Vec2& p) { return &p; }

// Everything in the world. Owned by the ObjectManager from its constructor
// on: no code deletes a world object, it sets `dead` and the manager deletes
// it at its turn in the next normal world step. Objects refer to one another
// only through WeakRefs.
//
// Creation: `new` yields null, and the constructor is skipped, when the pool
// class is full or the world is full (3000 objects merged plus pending); so
// every creator tests the result. An object whose group list (1000 entries)
// is full when it is merged is refused there: the merge deletes it before it
// is ever updated, and WeakRefs to it read null.
class GameObject : public Referenceable, public PoolObject {
 public:
  // Registers the object with TheObjectManager (pending until the next
  // merge). Derived constructors set order, group and shape; all three must
  // be final by that merge.
  GameObject(const Vec2& position, float angle);
  ~GameObject() override;

  // One 20 ms tick. The default copies the current state to the previous.
  virtual void Update();
  // Draws at the fraction t (0..1) from the previous to the current state.
  virtual void Draw(float t);
  // A hit of `amount` and DamageKind `kind`; the default ignores it.
  virtual void TakeDamage(int amount, int kind);

  // The interpolated state every drawer uses.
  Vec2 DrawPosition(float t) const;
  f32 DrawAngle(float t) const;

  // Sets dead once the object, moving by `velocity`, is more than `margin`
  // pixels beyond the playfield edge it is heading for; an object moving
  // toward the playfield, or standing still, is kept wherever it is.
  // margin -1: trunc of the shape's bounding radius, 32 without a shape.
  // Returns the dead flag (it may have been set before).
  bool CullIfLeaving(const Vec2& velocity, i32 margin = -1);
  // Sets dead once the object lies more than its bounding radius (32
  // without a shape) beyond any edge, whatever its motion. Returns dead.
  bool CullIfOffscreen();

  // The one way to move an object; a member of a group list has its
  // collision mirror entry refreshed too.
  void SetPosition(const Vec2& p);
  // The shape, likewise; also after the object changed its own shape's
  // bound in place.
  void SetShape(const CollisionShape* s);
  void ShapeChanged();

  // Refuses the allocation while the world is full; otherwise the pools.
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p) noexcept;  // the pair of the above
  using PoolObject::operator new;                 // placement, for rebuilding in place
  using PoolObject::operator delete;

  u32 serial = 0;
  i32 order = 0;
  ObjectPosition position;
  Vec2 previousPosition;
  Angle angle;
  Angle previousAngle;
  bool dead = false;
  // Not owned; null takes part in no query. Set through SetShape.
  const CollisionShape* shape = nullptr;
  u16 group = 0;
  u16 groupIndex = 0;  // meaningful only while listed in its group
};

// Base of the objects that run logic rather than show something: fades,
// menus, stages, level flow. Placed at (0, 0), order 60000, draws nothing.
class Controller : public GameObject {
 public:
  Controller();
  void Update() override = 0;
  void Draw(float t) override;
};

// Position p0 + (p1 - p0) t.
Vec2 InterpolatePosition(const Vec2& previous, const Vec2& current, float t);
// Turns the shorter way from previous to current: through pi, not 0, when
// that is shorter. The result is wrapped into [-pi, pi].
f32 InterpolateAngle(f32 previous, f32 current, float t);
