#include "world/core/collision.h"

#include <cmath>

#include "world/core/collision_reference.h"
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
inline bool WithinReach(const Vec2& d, f32 reach) {
  const double dx = d.x;
  const double dy = d.y;
  const double r = reach;
  return dx * dx + dy * dy <= r * r;
}

inline f64 Square(f64 v) { return v * v; }

// A rotation taken once per test rather than once per vector, with the
// very cos and sin Angle::Rotate takes. At angle 0 it leaves vectors as
// they are: a turned finite vector differs from the unturned one at most
// in the sign of a zero, which none of the comparisons below can see.
class Turn {
 public:
  explicit Turn(f32 value) : value_(value) {}
  Vec2 operator()(Vec2 v) {
    if (value_ == 0.0f) return v;
    if (!ready_) {
      c_ = std::cos(double(value_));
      s_ = std::sin(double(value_));
      ready_ = true;
    }
    return Vec2(f32(c_ * v.x - s_ * v.y), f32(s_ * v.x + c_ * v.y));
  }

 private:
  f32 value_;
  bool ready_ = false;
  double c_ = 1;
  double s_ = 0;
};

// The deciding edge of CircleTouchesPolygon: the centre p lies outside the
// edge from a to b (cross > 0) and r is not 0. The plain answer takes a
// square root and two divisions; here squared comparisons with a margin of
// 2^-40, far wider than their rounding (2^-53 a step), settle nearly every
// case without them, and only a case within that margin of a threshold
// takes the plain steps.
inline bool TouchesFromOutside(double px, double py, double r, const Vec2& a, const Vec2& b, double cross) {
  constexpr double kUp = 1.0 + 0x1p-40;
  constexpr double kDown = 1.0 - 0x1p-40;
  const double bx = b.x;
  const double by = b.y;
  const double ex = double(a.x) - bx;
  const double ey = double(a.y) - by;
  const double rr = r * r;
  const double lengthSquared = ex * ex + ey * ey;
  // dist = cross / sqrt(lengthSquared) against r.
  const double crossSquared = cross * cross;
  const double reachSquared = rr * lengthSquared;
  double length = 0;
  bool far;
  if (r > 0 && crossSquared > reachSquared * kUp) {
    far = true;
  } else if (r > 0 && crossSquared < reachSquared * kDown) {
    far = false;
  } else {
    length = std::sqrt(lengthSquared);
    far = cross / length > r;
  }
  if (far) return false;
  // t = dot / length^2: where along the edge, from b, p projects. Dividing
  // by a positive number keeps the sign, so t < 0 is dot < 0.
  const double dot = ex * (px - bx) + ey * (py - by);
  if (dot < 0) return Square(px - bx) + Square(py - by) <= rr;
  bool past;
  if (dot > lengthSquared * kUp) {
    past = true;
  } else if (dot < lengthSquared * kDown) {
    past = false;
  } else {
    if (length == 0) length = std::sqrt(lengthSquared);
    past = dot / (length * length) > 1;
  }
  if (past) return Square(px - double(a.x)) + Square(py - double(a.y)) <= rr;
  return true;
}

// CircleTouchesPolygon on the vertices themselves: the same edge sides,
// the same deciding edge, fewer steps. Every side is taken before the
// first edge with the centre outside is looked for, rather than with a
// branch per edge that the processor can rarely guess.
constexpr i32 kFlatEdges = 16;

inline bool TouchesPolygon(double px, double py, float r, const Vec2* v, i32 n) {
  if (n == 0) return false;
  u32 outside = 0;
  if (n == 4 && v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x && v[0].x < v[1].x &&
      v[1].y < v[2].y) {
    // A box as SetBox lays it out: along each edge one coordinate is
    // constant, the cross product is that edge's length times the centre's
    // distance past it, and its sign is a comparison.
    outside = u32(py < double(v[0].y)) | u32(px > double(v[1].x)) << 1 | u32(py > double(v[2].y)) << 2 |
              u32(px < double(v[3].x)) << 3;
  } else {
    const i32 flat = n < kFlatEdges ? n : kFlatEdges;
    // From the last flat edge back, each edge's end is the next one's start.
    double bx = v[flat < n ? flat : 0].x;
    double by = v[flat < n ? flat : 0].y;
    for (i32 i = flat - 1; i >= 0; --i) {
      const double ax = v[i].x;
      const double ay = v[i].y;
      const double cross = (ax - bx) * (py - by) - (ay - by) * (px - bx);
      outside |= u32(cross > 0) << i;
      bx = ax;
      by = ay;
    }
    if (outside == 0) {
      // Past the flat part: the rest edge by edge.
      for (i32 i = flat; i < n && outside == 0; ++i) {
        const Vec2& a = v[i];
        const Vec2& b = i + 1 < n ? v[i + 1] : v[0];
        const double cross =
            (double(a.x) - double(b.x)) * (py - double(b.y)) - (double(a.y) - double(b.y)) * (px - double(b.x));
        if (cross > 0) return r != 0.0f && TouchesFromOutside(px, py, r, a, b, cross);
      }
    }
  }
  if (outside == 0) return true;  // inside or on the polygon, whatever r
  // The first edge with the centre outside decides alone.
  if (r == 0.0f) return false;
  const i32 first = __builtin_ctz(outside);
  const Vec2& a = v[first];
  const Vec2& b = first + 1 < n ? v[first + 1] : v[0];
  const double cross =
      (double(a.x) - double(b.x)) * (py - double(b.y)) - (double(a.y) - double(b.y)) * (px - double(b.x));
  return TouchesFromOutside(px, py, r, a, b, cross);
}

inline bool TouchesPolygon(const Vec2& p, float r, const Array<Vec2>& polygon) {
  return TouchesPolygon(p.x, p.y, r, polygon.data, polygon.count);
}

// Only a shape with a circle can touch anything: polygons meet circles,
// never polygons.
inline bool HasCircles(const CollisionShape& s) { return s.circleOnly || s.circles.count > 0; }

// Some circle of `circlesOf`, offset from the polygon's owner and taken
// into the polygon's frame, touches the polygon; or the shape's bound
// circle alone when it is exactly that circle.
inline bool CirclesTouchPolygon(const CollisionShape& circlesOf, const Vec2& offset, f32 circlesAngle, f32 polygonAngle,
                                const Array<Vec2>& polygon) {
  Turn back(-polygonAngle);
  if (!TouchesPolygon(back(offset), circlesOf.boundRadius, polygon)) return false;
  if (circlesOf.circleOnly) return true;
  Turn turn(circlesAngle);
  for (const CollisionCircle& c : circlesOf.circles) {
    if (TouchesPolygon(back(offset + turn(c.centre)), c.radius, polygon)) return true;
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

namespace {

// The overlap rules; the first that answers wins. Rules that can only
// answer "no" for this pair are skipped: they change nothing.
inline bool Overlap(const CollisionShape& mine, const CollisionShape& other, const Vec2& d, f32 myAngle,
                    f32 otherAngle) {
  if (mine.circleOnly && other.circleOnly) return true;
  const bool mineTouch = HasCircles(mine);
  const bool otherTouches = HasCircles(other);
  if (!mineTouch && !otherTouches) return false;
  if (otherTouches && mine.polygon.count > 0 && CirclesTouchPolygon(other, d, otherAngle, myAngle, mine.polygon)) {
    return true;
  }
  if (mineTouch && other.polygon.count > 0 &&
      CirclesTouchPolygon(mine, Vec2(0, 0) - d, myAngle, otherAngle, other.polygon)) {
    return true;
  }
  if (mine.circles.count == 0 || other.circles.count == 0) return false;
  Turn turnMine(myAngle);
  Turn turnOther(otherAngle);
  for (const CollisionCircle& ca : mine.circles) {
    const Vec2 a = turnMine(ca.centre);
    for (const CollisionCircle& cb : other.circles) {
      const Vec2 b = turnOther(cb.centre) + d;
      if (WithinReach(b - a, f32(double(ca.radius) + double(cb.radius)))) return true;
    }
  }
  return false;
}

}  // namespace

bool CollisionShape::Intersects(const CollisionShape* other, const Vec2* offset, const Angle* myAngle,
                                const Angle* otherAngle) const {
  return Overlap(*this, *other, *offset, myAngle->value, otherAngle->value);
}

bool CircleTouchesPolygon(const Vec2* centre, float r, const Array<Vec2>* polygon) {
  return TouchesPolygon(*centre, r, *polygon);
}

namespace {

// Entries looked at before the exact tests of their survivors run: small
// enough that a one-hit query stops soon after its hit.
constexpr i32 kScanBlock = 64;

// Appends a pair; true when the walk is to stop.
inline bool Append(GameObject* self, GameObject* o, int maxHits) {
  CollisionPair pair;
  pair.self = self;
  pair.other = o;
  Array<CollisionPair>& results = CollisionResults;
  if (results.count < results.capacity) {
    results.data[results.count++] = pair;
  } else if (!results.Add(pair)) {
    return true;  // the list is reserved for every object a query can see
  }
  return results.count == maxHits;
}

// Walks entries from the last down: the bound circles of a block without
// a branch per entry, then the exact tests of those within reach, in walk
// order. Nothing in a test changes the world, so the answer and its order
// are those of one test after another. kPending: the entries are the
// pending list, where only members of `group` count. kNeedCircles: the
// query's shape has no circle, so only entries with one can touch it.
// True when the walk is to stop.
template <bool kPending, bool kNeedCircles>
bool ScanEntries(GameObject* const* entries, i32 count, int group, GameObject* self, const CollisionShape* shape,
                 const Vec2& at, const Angle* angle, int maxHits) {
  GameObject* near[kScanBlock];
  const f32 bound = shape->boundRadius;
  const f32 px = at.x;
  const f32 py = at.y;
  for (i32 i = count - 1; i >= 0;) {
    const i32 stop = i >= kScanBlock ? i - kScanBlock + 1 : 0;
    i32 n = 0;
    for (; i >= stop; --i) {
      GameObject* o = entries[i];
      if (o == nullptr) continue;
      const CollisionShape* s = o->shape;
      if (s == nullptr) continue;
      // The plain bound test, bit for bit.
      const double dx = f32(double(o->position.x) - double(px));
      const double dy = f32(double(o->position.y) - double(py));
      const double reach = f32(double(bound) + double(s->boundRadius));
      bool keep = (dx * dx + dy * dy <= reach * reach) & !o->dead;
      if (kPending) keep &= o->group == group;
      if (kNeedCircles) keep &= HasCircles(*s);
      near[n] = o;
      n += int(keep);
    }
    for (i32 k = 0; k < n; ++k) {
      GameObject* o = near[k];
      if (Overlap(*shape, *o->shape, o->position - at, angle->value, o->angle.value) && Append(self, o, maxHits)) {
        return true;
      }
    }
  }
  return false;
}

// The group list, then (alsoPending) the pending list.
template <bool kNeedCircles>
void Walk(const Array<GameObject*>& list, const Array<GameObject*>& pending, int group, bool alsoPending,
          GameObject* self, const CollisionShape* shape, const Vec2& at, const Angle* angle, int maxHits) {
  if (ScanEntries<false, kNeedCircles>(list.data, list.count, group, self, shape, at, angle, maxHits)) return;
  if (alsoPending) ScanEntries<true, kNeedCircles>(pending.data, pending.count, group, self, shape, at, angle, maxHits);
}

}  // namespace

Array<CollisionPair>& ObjectManager::Query(GameObject* self, const CollisionShape* shape, const Vec2* position,
                                           const Angle* angle, int group, bool alsoPending, int maxHits) {
  CollisionResults.Clear();
  if (shape == nullptr || group < 0 || group >= CollisionGroupCount) return CollisionResults;
  if (plainQueries) return ReferenceQuery(*this, self, shape, position, angle, group, alsoPending, maxHits);
  if (HasCircles(*shape)) {
    Walk<false>(groups[group], pending, group, alsoPending, self, shape, *position, angle, maxHits);
  } else {
    Walk<true>(groups[group], pending, group, alsoPending, self, shape, *position, angle, maxHits);
  }
  return CollisionResults;
}

Array<CollisionPair>& ObjectManager::QueryObject(GameObject* self, int group, bool alsoPending, int maxHits) {
  return Query(self, self->shape, &self->position, &self->angle, group, alsoPending, maxHits);
}

Array<CollisionPair>& ObjectManager::QueryShape(const CollisionShape* shape, const Vec2* position, const Angle* angle,
                                                int group, bool alsoPending, int maxHits) {
  return Query(nullptr, shape, position, angle, group, alsoPending, maxHits);
}
