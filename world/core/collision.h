#pragma once
#include "engine/core/angle.h"
#include "engine/core/array.h"
#include "engine/core/pools.h"
#include "engine/core/types.h"
#include "engine/core/vec2.h"

class GameObject;

struct CollisionCircle {
  Vec2 centre;  // in the shape's own, unrotated frame
  f32 radius = 0;
};

// A hit shape in its owner's frame: circles plus at most one convex polygon,
// placed by the owner's position and turned by its angle. Plain data with no
// owner: the shared shapes below live for the whole run, an object with a
// shape of its own keeps it as a member.
struct CollisionShape : public PoolObject {
  // Contains the whole shape about its origin; the cheap first test.
  f32 boundRadius = 0;
  // Exactly one circle at the origin of radius boundRadius.
  bool circleOnly = true;
  Array<CollisionCircle> circles;
  // Clockwise on the y-down screen; empty when the shape has none.
  Array<Vec2> polygon;

  // One circle of radius 0 at the origin, a placeholder that the first
  // AddCircle replaces.
  CollisionShape();
  explicit CollisionShape(float r);

  // The single circle {(0, 0), r}; the polygon stays as it is.
  void SetCircle(float r);
  // A polygon-only box, corners (x1, y1), (x2, y1), (x2, y2), (x1, y2).
  void SetBox(float x1, float y1, float x2, float y2);
  void AddCircle(const Vec2& centre, float r);

  // offset = other owner's position - this owner's position. Polygons are
  // tested only against circles: two polygon-only shapes never collide.
  // Touching counts as overlapping.
  bool Intersects(const CollisionShape* other, const Vec2* offset, const Angle* myAngle,
                  const Angle* otherAngle) const;
};

// Everything in the polygon's frame. Only the first edge with the centre
// outside decides; a centre inside touches whatever the radius.
bool CircleTouchesPolygon(const Vec2* centre, float r, const Array<Vec2>* polygon);

struct CollisionPair {
  GameObject* self = nullptr;  // the querying object; null for a shape query
  GameObject* other = nullptr;
};

// The one result list every query clears and fills (ObjectManager::Query,
// QueryObject, QueryShape in world/object_manager.h). Its storage is taken
// once before main, large enough for any query, so queries never allocate.
// Valid until the next query starts: finish with the pairs first.
extern Array<CollisionPair> CollisionResults;
constexpr i32 CollisionResultsReserved = 4000;  // one full group list + a full pending list

// Shared shapes, built before main and never freed; null when their
// allocation failed, which leaves their users without a shape.
extern CollisionShape* PlayerShape;
extern CollisionShape* OptionShape;
extern CollisionShape* ThrownOptionShape;
extern CollisionShape* GemShape;
extern CollisionShape* Circle12Shape;
extern CollisionShape* Circle16Shape;
extern CollisionShape* Circle24Shape;
extern CollisionShape* Circle32Shape;
extern CollisionShape* Box24Shape;
extern CollisionShape* Box48Shape;
extern CollisionShape* TankShape;
extern CollisionShape* PlaneBoxShape;
extern CollisionShape* Level2BoxShape;
