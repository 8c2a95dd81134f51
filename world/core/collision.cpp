#include "world/core/collision.h"

#include <cmath>

#include "world/core/game_object.h"
#include "world/core/object_manager.h"

namespace {

Array<CollisionPair> MakeResults() {
  Array<CollisionPair> results;
  results.Reserve(CollisionResultsReserved);
  return results;
}

CollisionShape* MakeCircle(float r) { return new CollisionShape(r); }

CollisionShape* MakeBox(float x1, float y1, float x2, float y2) {
  CollisionShape* s = new CollisionShape();
  if (s != nullptr) s->SetBox(x1, y1, x2, y2);
  return s;
}

CollisionShape* MakePlayerShape() {
  CollisionShape* s = new CollisionShape();
  if (s != nullptr) s->AddCircle(Vec2(0.5f, 0.5f), 1.0f);
  return s;
}

// Squared distance against squared reach, in double from the f32 inputs.
bool WithinReach(const Vec2& d, f32 reach) {
  const double dx = d.x;
  const double dy = d.y;
  const double r = reach;
  return dx * dx + dy * dy <= r * r;
}

f64 Square(f64 v) { return v * v; }

// Some circle of `shape`, taken into the polygon's frame by `toFrame`,
// touches the polygon; or the shape's bound circle alone when it is exactly
// that circle.
bool CirclesTouchPolygon(const CollisionShape* circlesOf, const Vec2& offset, const Angle& circlesAngle,
                         const Angle& polygonAngle, const Array<Vec2>& polygon) {
  const Angle back = -polygonAngle;
  const Vec2 p = back.Rotate(offset);
  if (!CircleTouchesPolygon(&p, circlesOf->boundRadius, &polygon)) return false;
  if (circlesOf->circleOnly) return true;
  for (const CollisionCircle& c : circlesOf->circles) {
    const Vec2 q = back.Rotate(offset + circlesAngle.Rotate(c.centre));
    if (CircleTouchesPolygon(&q, c.radius, &polygon)) return true;
  }
  return false;
}

}  // namespace

Array<CollisionPair> CollisionResults = MakeResults();

CollisionShape* PlayerShape = MakePlayerShape();
CollisionShape* OptionShape = MakeCircle(8);
CollisionShape* ThrownOptionShape = MakeCircle(8);
CollisionShape* GemShape = MakeCircle(1);
CollisionShape* Circle12Shape = MakeCircle(12);
CollisionShape* Circle16Shape = MakeCircle(16);
CollisionShape* Circle24Shape = MakeCircle(24);
CollisionShape* Circle32Shape = MakeCircle(32);
CollisionShape* Box24Shape = MakeBox(-12, -12, 12, 12);
CollisionShape* Box48Shape = MakeBox(-24, -24, 24, 24);
CollisionShape* TankShape = MakeBox(-22, -18, 22, 18);
CollisionShape* PlaneBoxShape = MakeBox(-34, -28, 34, 16);
CollisionShape* Level2BoxShape = MakeBox(-20, -16, 20, 10);

CollisionShape::CollisionShape() { SetCircle(0); }

CollisionShape::CollisionShape(float r) { SetCircle(r); }

void CollisionShape::SetCircle(float r) {
  circles.Clear();
  CollisionCircle c;
  c.radius = r;
  circles.Add(c);
  circleOnly = true;
  boundRadius = r;
}

void CollisionShape::SetBox(float x1, float y1, float x2, float y2) {
  circleOnly = false;
  circles.Clear();
  polygon.Clear();
  polygon.Add(Vec2(x1, y1));
  polygon.Add(Vec2(x2, y1));
  polygon.Add(Vec2(x2, y2));
  polygon.Add(Vec2(x1, y2));
  const double xx = Square(x1) > Square(x2) ? Square(x1) : Square(x2);
  const double yy = Square(y1) > Square(y2) ? Square(y1) : Square(y2);
  boundRadius = f32(std::sqrt(xx + yy));
}

void CollisionShape::AddCircle(const Vec2& centre, float r) {
  if (circleOnly && circles.count > 0 && circles[0].radius == 0.0f) circles.Clear();
  circleOnly = false;
  CollisionCircle c;
  c.centre = centre;
  c.radius = r;
  circles.Add(c);
  const f32 reach = f32(double(centre.Length()) + double(r));
  if (reach >= boundRadius) boundRadius = reach;
}

bool CollisionShape::Intersects(const CollisionShape* other, const Vec2* offset, const Angle* myAngle,
                                const Angle* otherAngle) const {
  const Vec2 d = *offset;
  if (circleOnly && other->circleOnly) return true;
  if (polygon.count > 0 && CirclesTouchPolygon(other, d, *otherAngle, *myAngle, polygon)) return true;
  if (other->polygon.count > 0) {
    const Vec2 back = Vec2(0, 0) - d;
    if (CirclesTouchPolygon(this, back, *myAngle, *otherAngle, other->polygon)) return true;
  }
  for (const CollisionCircle& ca : circles) {
    const Vec2 a = myAngle->Rotate(ca.centre);
    for (const CollisionCircle& cb : other->circles) {
      const Vec2 b = otherAngle->Rotate(cb.centre) + d;
      if (WithinReach(b - a, f32(double(ca.radius) + double(cb.radius)))) return true;
    }
  }
  return false;
}

bool CircleTouchesPolygon(const Vec2* centre, float r, const Array<Vec2>* polygon) {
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
    if (cross <= 0) continue;  // inner side of this edge
    // The first edge with the centre outside decides alone.
    if (r == 0.0f) return false;
    const double length = std::sqrt(ex * ex + ey * ey);
    if (cross / length > double(r)) return false;
    const double t = (ex * (px - double(b.x)) + ey * (py - double(b.y))) / (length * length);
    const double rr = double(r) * double(r);
    if (t < 0) return Square(px - double(b.x)) + Square(py - double(b.y)) <= rr;
    if (t > 1) return Square(px - double(a.x)) + Square(py - double(a.y)) <= rr;
    return true;
  }
  return true;
}

Array<CollisionPair>& ObjectManager::Query(GameObject* self, const CollisionShape* shape,
                                           const Vec2* position, const Angle* angle, int group,
                                           bool alsoPending, int maxHits) {
  CollisionResults.Clear();
  if (shape == nullptr || group < 0 || group >= CollisionGroupCount) return CollisionResults;
  // Appends a hit; true when the walk is to stop.
  auto test = [&](GameObject* o) {
    const Vec2 d = o->position - *position;
    if (!WithinReach(d, f32(double(shape->boundRadius) + double(o->shape->boundRadius)))) return false;
    if (!shape->Intersects(o->shape, &d, angle, &o->angle)) return false;
    CollisionPair pair;
    pair.self = self;
    pair.other = o;
    // The list is reserved for every object a query can see.
    if (!CollisionResults.Add(pair)) return true;
    return CollisionResults.count == maxHits;
  };
  const Array<GameObject*>& list = groups[group];
  for (i32 i = list.count - 1; i >= 0; --i) {
    GameObject* o = list[i];
    if (o == nullptr || o->dead || o->shape == nullptr) continue;
    if (test(o)) return CollisionResults;
  }
  if (!alsoPending) return CollisionResults;
  for (i32 i = pending.count - 1; i >= 0; --i) {
    GameObject* o = pending[i];
    if (o->dead || o->shape == nullptr || o->group != group) continue;
    if (test(o)) return CollisionResults;
  }
  return CollisionResults;
}

Array<CollisionPair>& ObjectManager::QueryObject(GameObject* self, int group, bool alsoPending, int maxHits) {
  return Query(self, self->shape, &self->position, &self->angle, group, alsoPending, maxHits);
}

Array<CollisionPair>& ObjectManager::QueryShape(const CollisionShape* shape, const Vec2* position,
                                                const Angle* angle, int group, bool alsoPending,
                                                int maxHits) {
  return Query(nullptr, shape, position, angle, group, alsoPending, maxHits);
}
