/*
 * Collects the objects of one collision group that overlap a placed shape. ReferenceQuery drops
 * candidates whose bound circles are apart and hands the rest to ReferenceIntersects, which tries
 * circles against polygons both ways round, then circles against circles. The pairs go to the
 * shared CollisionResults, so each call discards those of the call before.
 */
#include "world/core/collision_reference.h"

#include <cmath>

#include "world/core/game_object.h"
#include "world/core/object_manager.h"

namespace {

// Squared distance against squared reach, in double from the f32 inputs.
bool WithinReach(const Vec2& d, f32 reach) {
  const double dx = d.x;
  const double dy = d.y;
  const double r = reach;
  return dx * dx + dy * dy <= r * r;
}

f64 Square(f64 v) { return v * v; }

// Turns the offset back by the polygon's angle, so the circles move into its frame and the
// vertices stay unrotated.
bool CirclesTouchPolygon(const CollisionShape* circlesOf, const Vec2& offset, const Angle& circlesAngle,
                         const Angle& polygonAngle, const Array<Vec2>& polygon) {
  const Angle back = -polygonAngle;
  const Vec2 p = back.Rotate(offset);
  if (!ReferenceCircleTouchesPolygon(&p, circlesOf->boundRadius, &polygon)) return false;
  if (circlesOf->circleOnly) return true;
  for (const CollisionCircle& c : circlesOf->circles) {
    const Vec2 q = back.Rotate(offset + circlesAngle.Rotate(c.centre));
    if (ReferenceCircleTouchesPolygon(&q, c.radius, &polygon)) return true;
  }
  return false;
}

}  // namespace

bool ReferenceIntersects(const CollisionShape& mine, const CollisionShape* other, const Vec2* offset,
                         const Angle* myAngle, const Angle* otherAngle) {
  const Vec2 d = *offset;
  // Relies on the caller having found the bound circles overlapping; without that test, two
  // circles at any distance would count as a hit.
  if (mine.circleOnly && other->circleOnly) return true;
  if (mine.polygon.count > 0 && CirclesTouchPolygon(other, d, *otherAngle, *myAngle, mine.polygon)) return true;
  if (other->polygon.count > 0) {
    // The offset leads from mine to other, so mine's circles seen from the other's polygon need it
    // negated.
    const Vec2 back = Vec2(0, 0) - d;
    if (CirclesTouchPolygon(&mine, back, *myAngle, *otherAngle, other->polygon)) return true;
  }
  for (const CollisionCircle& ca : mine.circles) {
    const Vec2 a = myAngle->Rotate(ca.centre);
    for (const CollisionCircle& cb : other->circles) {
      const Vec2 b = otherAngle->Rotate(cb.centre) + d;
      if (WithinReach(b - a, f32(double(ca.radius) + double(cb.radius)))) return true;
    }
  }
  return false;
}

bool ReferenceCircleTouchesPolygon(const Vec2* centre, float r, const Array<Vec2>* polygon) {
  const i32 n = polygon->count;
  if (n == 0) return false;
  const double px = centre->x;
  const double py = centre->y;
  for (i32 i = 0; i < n; ++i) {
    const Vec2& a = (*polygon)[i];
    const Vec2& b = (*polygon)[(i + 1) % n];
    const double ex = double(a.x) - double(b.x);
    const double ey = double(a.y) - double(b.y);
    const double cross = ex * (py - double(b.y)) - ey * (px - double(b.x));
    // A positive cross puts the centre outside this edge. With a (-1,-1), b (1,-1) and centre
    // (0,-3), ex is -2, cross 4 and length 2, so the distance is 2. A repeated vertex gives 0 and
    // is skipped, which keeps length above zero below.
    if (cross <= 0) continue;
    if (r == 0.0f) return false;
    const double length = std::sqrt(ex * ex + ey * ey);
    if (cross / length > double(r)) return false;
    const double t = (ex * (px - double(b.x)) + ey * (py - double(b.y))) / (length * length);
    const double rr = double(r) * double(r);
    // t is 0 at b and 1 at a; past either end the nearest point is that vertex.
    if (t < 0) return Square(px - double(b.x)) + Square(py - double(b.y)) <= rr;
    if (t > 1) return Square(px - double(a.x)) + Square(py - double(a.y)) <= rr;
    return true;
  }
  return true;
}

Array<CollisionPair>& ReferenceQuery(ObjectManager& manager, GameObject* self, const CollisionShape* shape,
                                     const Vec2* position, const Angle* angle, int group, bool alsoPending,
                                     int maxHits) {
  CollisionResults.Clear();
  if (shape == nullptr || group < 0 || group >= CollisionGroupCount) return CollisionResults;
  // True ends the walk rather than reporting a hit. The count is compared only after an add, so a
  // maxHits of 0 or less sets no limit.
  auto test = [&](GameObject* o) {
    const Vec2 d = o->position - *position;
    if (!WithinReach(d, f32(double(shape->boundRadius) + double(o->shape->boundRadius)))) return false;
    if (!ReferenceIntersects(*shape, o->shape, &d, angle, &o->angle)) return false;
    CollisionPair pair;
    pair.self = self;
    pair.other = o;
    if (!CollisionResults.Add(pair)) return true;
    return CollisionResults.count == maxHits;
  };
  const Array<GameObject*>& list = manager.groups[group];
  for (i32 i = list.count - 1; i >= 0; --i) {
    GameObject* o = list[i];
    if (o == nullptr || o->dead || o->shape == nullptr) continue;
    if (test(o)) return CollisionResults;
  }
  if (!alsoPending) return CollisionResults;
  for (i32 i = manager.pending.count - 1; i >= 0; --i) {
    GameObject* o = manager.pending[i];
    // The pending list is not split by group, hence the extra comparison.
    if (o->dead || o->shape == nullptr || o->group != group) continue;
    if (test(o)) return CollisionResults;
  }
  return CollisionResults;
}
