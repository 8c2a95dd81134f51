#include "world/core/collision.h"

#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline bool IsLaidOutBox(const Vec2* v, i32 n) {
  return n == 4 && v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x && v[0].x < v[1].x &&
         v[1].y < v[2].y;
}

inline bool IsLaidOutBox(const Array<Vec2>& polygon) { return IsLaidOutBox(polygon.data, polygon.count); }

inline bool TouchesPolygon(double px, double py, float r, const Vec2* v, i32 n) {
  if (n == 0) return false;
  u32 outside = 0;
  if (IsLaidOutBox(v, n)) {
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

// ScanEntries over a group list through its mirror: the bound circles of
// a block (and, for a box query, a box round it) from the mirror alone,
// then, for those within reach, the dead, shape and bound tests on the
// objects themselves and the exact tests, in walk order. The mirror holds
// exactly what the objects hold, so the first tests drop only entries the
// plain ones drop.
template <bool kNeedCircles>
bool ScanMirror(GameObject* const* entries, const CollisionMirror& mirror, int group, i32 count, GameObject* self,
                const CollisionShape* shape, const Vec2& at, const Angle* angle, int maxHits) {
  const f32* xs = mirror.x[group];
  const f32* ys = mirror.y[group];
  const f32* rs = mirror.radius[group];
  const f32 bound = shape->boundRadius;
  const f32 px = at.x;
  const f32 py = at.y;
  static_assert(kScanBlock <= 64, "one bit per entry of a block");
#if defined(__SSE2__)
  const __m128 wideX = _mm_set1_ps(px);
  const __m128 wideY = _mm_set1_ps(py);
  const __m128 wideBound = _mm_set1_ps(bound);
  // A query without circles meets only entries whose bound circle touches
  // its polygon. When that is an unturned box as SetBox lays it out, such
  // an entry stands no farther than its bound radius outside the box. The
  // slack, a pixel and 2^-20 of the sizes, dwarfs the rounding of any test
  // that could still say yes; any other query gets a box without ends.
  f32 boxLeft = -INFINITY, boxRight = INFINITY, boxTop = -INFINITY, boxBottom = INFINITY, slack = 0;
  if (kNeedCircles && angle->value == 0.0f && IsLaidOutBox(shape->polygon)) {
    const Vec2* v = shape->polygon.data;
    boxLeft = v[0].x;
    boxRight = v[1].x;
    boxTop = v[0].y;
    boxBottom = v[2].y;
    const f32 width = std::fabs(boxLeft) > std::fabs(boxRight) ? std::fabs(boxLeft) : std::fabs(boxRight);
    const f32 height = std::fabs(boxTop) > std::fabs(boxBottom) ? std::fabs(boxTop) : std::fabs(boxBottom);
    slack = 1.0f + (width + height) * 0x1p-20f;
  }
  const __m128 wideLeft = _mm_set1_ps(boxLeft);
  const __m128 wideRight = _mm_set1_ps(boxRight);
  const __m128 wideTop = _mm_set1_ps(boxTop);
  const __m128 wideBottom = _mm_set1_ps(boxBottom);
  const __m128 wideSlack = _mm_set1_ps(slack);
  const __m128 wideGrow = _mm_set1_ps(1.0f + 0x1p-20f);
#endif
  for (i32 top = count - 1; top >= 0; top -= kScanBlock) {
    const i32 low = top >= kScanBlock ? top - kScanBlock + 1 : 0;
    const i32 m = top - low + 1;
    // The plain bound test, bit for bit, four entries at a time. A sum or
    // difference of two f32 taken in double and rounded to f32 is the one
    // taken in f32 (double holds over twice the bits), so only the
    // squares need double.
    u64 near = 0;
    i32 j = 0;
#if defined(__SSE2__)
    for (; j + 4 <= m; j += 4) {
      const __m128 dx = _mm_sub_ps(_mm_loadu_ps(xs + low + j), wideX);
      const __m128 dy = _mm_sub_ps(_mm_loadu_ps(ys + low + j), wideY);
      const __m128 r = _mm_loadu_ps(rs + low + j);
      const __m128 reach = _mm_add_ps(r, wideBound);
      const __m128 margin = _mm_add_ps(_mm_mul_ps(_mm_max_ps(r, _mm_setzero_ps()), wideGrow), wideSlack);
      const __m128 boxed =
          _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(dx, _mm_sub_ps(wideLeft, margin)),
                                _mm_cmple_ps(dx, _mm_add_ps(wideRight, margin))),
                     _mm_and_ps(_mm_cmpge_ps(dy, _mm_sub_ps(wideTop, margin)),
                                _mm_cmple_ps(dy, _mm_add_ps(wideBottom, margin))));
      const __m128d dxLow = _mm_cvtps_pd(dx);
      const __m128d dyLow = _mm_cvtps_pd(dy);
      const __m128d reachLow = _mm_cvtps_pd(reach);
      const __m128d dxHigh = _mm_cvtps_pd(_mm_movehl_ps(dx, dx));
      const __m128d dyHigh = _mm_cvtps_pd(_mm_movehl_ps(dy, dy));
      const __m128d reachHigh = _mm_cvtps_pd(_mm_movehl_ps(reach, reach));
      const __m128d inLow = _mm_cmple_pd(_mm_add_pd(_mm_mul_pd(dxLow, dxLow), _mm_mul_pd(dyLow, dyLow)),
                                         _mm_mul_pd(reachLow, reachLow));
      const __m128d inHigh = _mm_cmple_pd(_mm_add_pd(_mm_mul_pd(dxHigh, dxHigh), _mm_mul_pd(dyHigh, dyHigh)),
                                          _mm_mul_pd(reachHigh, reachHigh));
      near |= u64((_mm_movemask_pd(inLow) | _mm_movemask_pd(inHigh) << 2) & _mm_movemask_ps(boxed)) << j;
    }
#endif
    for (; j < m; ++j) {
      const double dx = f32(double(xs[low + j]) - double(px));
      const double dy = f32(double(ys[low + j]) - double(py));
      const double reach = f32(double(bound) + double(rs[low + j]));
      near |= u64(dx * dx + dy * dy <= reach * reach) << j;
    }
    // From the highest entry down: walk order.
    while (near != 0) {
      const i32 k = 63 - __builtin_clzll(near);
      near &= ~(u64(1) << k);
      GameObject* o = entries[low + k];
      if (o == nullptr || o->dead) continue;
      const CollisionShape* s = o->shape;
      if (s == nullptr || (kNeedCircles && !HasCircles(*s))) continue;
      const Vec2 d = o->position - at;
      if (!WithinReach(d, f32(double(bound) + double(s->boundRadius)))) continue;
      if (Overlap(*shape, *s, d, angle->value, o->angle.value) && Append(self, o, maxHits)) return true;
    }
  }
  return false;
}

// The group list, then (alsoPending) the pending list.
template <bool kNeedCircles>
void Walk(const Array<GameObject*>& list, const CollisionMirror* mirror, const Array<GameObject*>& pending, int group,
          bool alsoPending, GameObject* self, const CollisionShape* shape, const Vec2& at, const Angle* angle,
          int maxHits) {
  if (mirror != nullptr) {
    if (ScanMirror<kNeedCircles>(list.data, *mirror, group, list.count, self, shape, at, angle, maxHits)) return;
  } else if (ScanEntries<false, kNeedCircles>(list.data, list.count, group, self, shape, at, angle, maxHits)) {
    return;
  }
  if (alsoPending) ScanEntries<true, kNeedCircles>(pending.data, pending.count, group, self, shape, at, angle, maxHits);
}

}  // namespace

Array<CollisionPair>& ObjectManager::Query(GameObject* self, const CollisionShape* shape, const Vec2* position,
                                           const Angle* angle, int group, bool alsoPending, int maxHits) {
  CollisionResults.Clear();
  if (shape == nullptr || group < 0 || group >= CollisionGroupCount) return CollisionResults;
  if (plainQueries) return ReferenceQuery(*this, self, shape, position, angle, group, alsoPending, maxHits);
  const CollisionMirror* mirror = MirrorOf(group);
  if (HasCircles(*shape)) {
    Walk<false>(groups[group], mirror, pending, group, alsoPending, self, shape, *position, angle, maxHits);
  } else {
    Walk<true>(groups[group], mirror, pending, group, alsoPending, self, shape, *position, angle, maxHits);
  }
  return CollisionResults;
}

Array<CollisionPair>& ObjectManager::QueryObject(GameObject* self, int group, bool alsoPending, int maxHits) {
  const Vec2 at = self->position;
  return Query(self, self->shape, &at, &self->angle, group, alsoPending, maxHits);
}

Array<CollisionPair>& ObjectManager::QueryShape(const CollisionShape* shape, const Vec2* position, const Angle* angle,
                                                int group, bool alsoPending, int maxHits) {
  return Query(nullptr, shape, position, angle, group, alsoPending, maxHits);
}
