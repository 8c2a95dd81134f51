#pragma once
#include "engine/core/angle.h"
#include "engine/core/array.h"
#include "engine/core/vec2.h"
#include "world/core/collision.h"

class GameObject;
class ObjectManager;

// The collision rules written the plain way: every candidate of the group
// list in turn, the bound circles, then the exact test with a rotation per
// step and a square root per deciding edge. The fast path in collision.cpp
// must give exactly these answers, pairs and order; tests and benchmarks
// hold it against this one. Fills CollisionResults like the fast query.
Array<CollisionPair>& ReferenceQuery(ObjectManager& manager, GameObject* self, const CollisionShape* shape,
                                     const Vec2* position, const Angle* angle, int group, bool alsoPending,
                                     int maxHits);
bool ReferenceIntersects(const CollisionShape& mine, const CollisionShape* other, const Vec2* offset,
                         const Angle* myAngle, const Angle* otherAngle);
bool ReferenceCircleTouchesPolygon(const Vec2* centre, float r, const Array<Vec2>* polygon);
