/*
 * Checks collision shapes first on their own, then through the world's queries. The shape tests
 * build small shapes by hand, put them through Touches or CircleTouchesPolygon, and compare the
 * answer with one worked out from the geometry. The query tests create probes, which wait as
 * pending until MergePending files them in their groups, and then ask QueryShape or QueryObject
 * who is hit. Answers land in the shared CollisionResults, so a test must read one answer before
 * it asks the next query. The query tests run once for each value of their bool parameter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/angle.h"
#include "tests/world/world_fixture.h"

namespace {

CollisionShape Circle(float r) { return CollisionShape(r); }

CollisionShape Box(float x1, float y1, float x2, float y2) {
  CollisionShape s;
  s.SetBox(x1, y1, x2, y2);
  return s;
}

// Starts from a default shape, whose placeholder circle gives way to the added one, so the result
// holds exactly one circle, off its owner's centre. Centre (10, 0) with radius 2 gives a bound of
// 12.
CollisionShape CircleAt(Vec2 centre, float r) {
  CollisionShape s;
  s.AddCircle(centre, r);
  return s;
}

// What a query does for one candidate: the bound circles, then the exact test.
bool Touches(const CollisionShape& a, f32 angleA, const CollisionShape& b, Vec2 offset, f32 angleB) {
  // The comparison is strict, so bounds that just touch go on to the exact test: radii 9 and 3 at
  // offset 12 give 144 > 144, which is false. At 12.01 the square is about 144.24 and the pair is
  // dropped before Intersects is called.
  const double reach = double(a.boundRadius) + double(b.boundRadius);
  if (double(offset.x) * offset.x + double(offset.y) * offset.y > reach * reach) return false;
  const Angle aa(angleA), ab(angleB);
  return a.Intersects(&b, &offset, &aa, &ab);
}

// The shapes come from callables, so each case builds its own pair, and PlayerShape is
// dereferenced only when its case runs. Angles are in radians.
struct OverlapCase {
  const char* name;
  std::function<CollisionShape()> a, b;
  Vec2 offset;  // b's owner - a's owner
  f32 angleA, angleB;
  bool expected;
};

TEST(CollisionShape, OverlapRules) {
  const auto box10 = [] { return Box(-10, -10, 10, 10); };
  // The box ends at x = 5 and the circle covers 17 to 23, which leaves a gap between them. The
  // bound of 23 spans that gap, so a small circle at x = 7 passes the bound test and must be
  // turned down by the exact one.
  const auto boxWithCircle = [] {
    CollisionShape s = Box(-5, -5, 5, 5);
    s.AddCircle(Vec2(20, 0), 3);
    return s;
  };
  // Most near misses lie inside the bound circles, so the exact test decides them. A circle at
  // (11.5, 10.5) is sqrt(1.5² + 0.5²), about 1.58, from the corner (10, 10): radius 1.6 reaches it
  // and 1.55 does not. Two boxes without circles give no hit even at offset 0, because only
  // circles are tested against polygons. A quarter turn takes the other shape's circle from (0,
  // -10) to (10, 0), which cancels the offset of (-10, 0).
  const OverlapCase cases[] = {
      {"circles touching", [] { return Circle(9); }, [] { return Circle(3); }, Vec2(12, 0), 0, 0, true},
      {"circles apart", [] { return Circle(9); }, [] { return Circle(3); }, Vec2(12.01f, 0), 0, 0, false},
      {"boxes 5 apart", box10, box10, Vec2(5, 0), 0, 0, false},
      {"boxes on top of each other", box10, box10, Vec2(0, 0), 0.3f, 0, false},
      {"radius 0 inside a box", box10, [] { return Circle(0); }, Vec2(3, 4), 0, 0, true},
      {"radius 0 on a box edge", box10, [] { return Circle(0); }, Vec2(10, 0), 0, 0, true},
      {"radius 0 outside a box", box10, [] { return Circle(0); }, Vec2(10.5f, 0), 0, 0, false},
      {"circle touching a box edge", box10, [] { return Circle(1); }, Vec2(11, 0), 0, 0, true},
      {"circle clear of a box edge", box10, [] { return Circle(1); }, Vec2(11.01f, 0), 0, 0, false},
      {"circle over a box corner", box10, [] { return Circle(1.6f); }, Vec2(11.5f, 10.5f), 0, 0, true},
      {"circle beside a box corner", box10, [] { return Circle(1.55f); }, Vec2(11.5f, 10.5f), 0, 0, false},
      {"turned box reaches the circle", [] { return Box(-20, -2, 20, 2); }, [] { return Circle(1); },
       Vec2(0, -15), kPi / 2, 0, true},
      {"unturned box misses it", [] { return Box(-20, -2, 20, 2); }, [] { return Circle(1); }, Vec2(0, -15),
       0, 0, false},
      {"offset circle inside a box's reach", box10, [] { return *PlayerShape; }, Vec2(10.4f, 0), 0, 0, true},
      {"offset circle past it, bound inside", box10, [] { return *PlayerShape; }, Vec2(10.6f, 0), 0, 0,
       false},
      {"offset circles touch", [] { return CircleAt(Vec2(10, 0), 2); }, [] { return Circle(1); },
       Vec2(12.5f, 0), 0, 0, true},
      {"offset circle turned round to touch", [] { return CircleAt(Vec2(10, 0), 2); },
       [] { return Circle(1); }, Vec2(-12.5f, 0), kPi, 0, true},
      {"offset circle on the far side", [] { return CircleAt(Vec2(10, 0), 2); }, [] { return Circle(1); },
       Vec2(-12.5f, 0), 0, 0, false},
      {"other's circle turned onto us", [] { return Circle(1); }, [] { return CircleAt(Vec2(0, -10), 2); },
       Vec2(-10, 0), 0, kPi / 2, true},
      {"other's circle unturned", [] { return Circle(1); }, [] { return CircleAt(Vec2(0, -10), 2); },
       Vec2(-10, 0), 0, 0, false},
      {"box's own circle touches", boxWithCircle, [] { return Circle(1); }, Vec2(23.5f, 0), 0, 0, true},
      {"neither box nor circle", boxWithCircle, [] { return Circle(1); }, Vec2(7, 0), 0, 0, false},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CollisionShape a = c.a();
    const CollisionShape b = c.b();
    EXPECT_EQ(Touches(a, c.angleA, b, c.offset, c.angleB), c.expected);
    // Seen from the other side the answer is the same.
    EXPECT_EQ(Touches(b, c.angleB, a, Vec2(-c.offset.x, -c.offset.y), c.angleA), c.expected);
  }
}

struct PolygonCase {
  const char* name;
  Vec2 centre;
  f32 radius;
  bool expected;
};

TEST(CollisionShape, CircleAgainstPolygon) {
  const CollisionShape box = Box(-10, -10, 10, 10);
  // Touching counts as a hit: a centre at y = -12 is 2 from the edge at y = -10, so radius 2 hits
  // and 1.99 misses. Past the end of an edge the distance to the corner counts: (-11, 11) is
  // sqrt(2), about 1.414, from (-10, 10), between the radii 1.42 and 1.41.
  const PolygonCase cases[] = {
      {"centre inside, radius 0", Vec2(9, -9), 0, true},
      {"centre on a corner", Vec2(10, 10), 0, true},
      {"outside, radius 0", Vec2(10.001f, 0), 0, false},
      {"beside an edge, within reach", Vec2(0, -12), 2, true},
      {"beside an edge, out of reach", Vec2(0, -12), 1.99f, false},
      {"past the edge's end, near its corner", Vec2(-11, 11), 1.42f, true},
      {"past the edge's end, off its corner", Vec2(-11, 11), 1.41f, false},
  };
  for (const PolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CircleTouchesPolygon(&c.centre, c.radius, &box.polygon), c.expected);
  }
  // With no edges there is no inside, so even radius 100 at the origin must miss. A test that only
  // looked for an edge with the centre outside it would find none here and report a hit.
  const Array<Vec2> none;
  const Vec2 origin;
  EXPECT_FALSE(CircleTouchesPolygon(&origin, 100, &none));
}

TEST(CollisionShape, Construction) {
  const CollisionShape none;
  EXPECT_TRUE(none.circleOnly);
  EXPECT_EQ(none.boundRadius, 0.0f);
  ASSERT_EQ(none.circles.count, 1);
  EXPECT_EQ(none.circles[0].radius, 0.0f);

  // The placeholder goes; a real circle stays.
  CollisionShape fromDefault;
  // The bound is the centre's distance plus the radius: |(3, 4)| = 5, plus 2, gives 7. One circle
  // is not enough for circleOnly, as this one sits off the owner's centre.
  fromDefault.AddCircle(Vec2(3, 4), 2);
  ASSERT_EQ(fromDefault.circles.count, 1);
  EXPECT_EQ(fromDefault.circles[0].centre.x, 3.0f);
  EXPECT_FALSE(fromDefault.circleOnly);
  EXPECT_EQ(fromDefault.boundRadius, 7.0f);

  CollisionShape five(5);
  // The added circle reaches 1 + 1 = 2 from the owner, less than the 5 already there, so the bound
  // must neither grow nor shrink.
  five.AddCircle(Vec2(1, 0), 1);
  ASSERT_EQ(five.circles.count, 2);
  EXPECT_EQ(five.circles[0].radius, 5.0f);
  EXPECT_EQ(five.boundRadius, 5.0f);  // the new circle lies within
  EXPECT_FALSE(five.circleOnly);

  CollisionShape box;
  // SetBox also drops the placeholder circle; left in, it would act as a point at the owner's
  // centre. The corners run clockwise on the y-down screen, starting from the first corner given.
  box.SetBox(-34, -28, 34, 16);
  EXPECT_EQ(box.circles.count, 0);
  ASSERT_EQ(box.polygon.count, 4);
  const Vec2 corners[] = {{-34, -28}, {34, -28}, {34, 16}, {-34, 16}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(box.polygon[i].x, corners[i].x);
    EXPECT_EQ(box.polygon[i].y, corners[i].y);
  }
}

TEST(CollisionShape, SharedShapes) {
  struct Shared {
    const char* name;
    const CollisionShape* shape;
    f64 bound;
    bool circleOnly;
    i32 circles, corners;
  };
  // A box's bound is the distance to its farthest corner: sqrt(288) is sqrt(12² + 12²) and
  // sqrt(1152) is sqrt(24² + 24²).
  const Shared table[] = {
      {"PlayerShape", PlayerShape, 1 + std::sqrt(0.5), false, 1, 0},
      {"OptionShape", OptionShape, 8, true, 1, 0},
      {"ThrownOptionShape", ThrownOptionShape, 8, true, 1, 0},
      {"GemShape", GemShape, 1, true, 1, 0},
      {"Circle12Shape", Circle12Shape, 12, true, 1, 0},
      {"Circle16Shape", Circle16Shape, 16, true, 1, 0},
      {"Circle24Shape", Circle24Shape, 24, true, 1, 0},
      {"Circle32Shape", Circle32Shape, 32, true, 1, 0},
      {"Box24Shape", Box24Shape, std::sqrt(288.0), false, 0, 4},
      {"Box48Shape", Box48Shape, std::sqrt(1152.0), false, 0, 4},
      {"TankShape", TankShape, std::sqrt(808.0), false, 0, 4},
      {"PlaneBoxShape", PlaneBoxShape, std::sqrt(1940.0), false, 0, 4},
      {"Level2BoxShape", Level2BoxShape, std::sqrt(656.0), false, 0, 4},
  };
  for (const Shared& s : table) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.shape, nullptr);
    // The expected bound is kept in f64 and rounded once here, so the equality is exact and a
    // bound off by one f32 step fails.
    EXPECT_EQ(s.shape->boundRadius, f32(s.bound));
    EXPECT_EQ(s.shape->circleOnly, s.circleOnly);
    EXPECT_EQ(s.shape->circles.count, s.circles);
    EXPECT_EQ(s.shape->polygon.count, s.corners);
  }
}

using QueryTest = WorldTest;

TEST_P(QueryTest, FirstHitIsTheLastFiled) {
  Probe* filed[3];
  // All three probes lie within sqrt(2) of the query point while the radii add up to 24, so every
  // one is hit and only the filing order decides the result.
  for (int i = 0; i < 3; ++i) filed[i] = new Probe(DrawOrderEnemy, GroupEnemies, Circle12Shape, Vec2(i, 0));
  world().MergePending();
  const Vec2 at(1, 1);
  const Angle none;
  // A limit of 1 keeps the newest member, since the group is answered from its last filed to its
  // first; -1 sets no limit.
  Array<CollisionPair>& one = world().QueryShape(Circle12Shape, &at, &none, GroupEnemies, false, 1);
  ASSERT_EQ(one.count, 1);
  EXPECT_EQ(one[0].other, filed[2]);
  // A query by shape has no asking object, so self is null in its pairs.
  EXPECT_EQ(one[0].self, nullptr);
  Array<CollisionPair>& all = world().QueryShape(Circle12Shape, &at, &none, GroupEnemies, false, -1);
  ASSERT_EQ(all.count, 3);
  EXPECT_EQ(all[0].other, filed[2]);
  EXPECT_EQ(all[2].other, filed[0]);
}

TEST_P(QueryTest, SelfIsFoundInItsOwnGroup) {
  Probe* me = new Probe(DrawOrderEnemy, GroupEnemies, Circle16Shape, Vec2(50, 50));
  Probe* far = new Probe(DrawOrderEnemy, GroupEnemies, Circle16Shape, Vec2(150, 50));
  world().MergePending();
  // The asking object is not left out of its own group, so a caller that does not want itself must
  // skip that pair. The other probe is 100 away, beyond the reach of 16 + 16.
  Array<CollisionPair>& hits = world().QueryObject(me, GroupEnemies, false, -1);
  ASSERT_EQ(hits.count, 1);
  EXPECT_EQ(hits[0].self, me);
  EXPECT_EQ(hits[0].other, me);
  EXPECT_EQ(world().QueryObject(far, GroupPlayerShots, false, -1).count, 0);
}

TEST_P(QueryTest, PendingObjectsOnlyWhenAskedFor) {
  const Vec2 at(10, 10);
  const Angle none;
  Probe* merged = new Probe(DrawOrderBullet, GroupEnemyBullets, GemShape, at);
  world().MergePending();
  Probe* fresh = new Probe(DrawOrderBullet, GroupEnemyBullets, GemShape, at);
  Probe* freshDead = new Probe(DrawOrderBullet, GroupEnemyBullets, GemShape, at);
  freshDead->dead = true;
  new Probe(DrawOrderGem, GroupGems, GemShape, at);            // another group
  new Probe(DrawOrderBullet, GroupEnemyBullets, nullptr, at);  // no shape
  Array<CollisionPair>& mergedOnly =
      world().QueryShape(Circle24Shape, &at, &none, GroupEnemyBullets, false, -1);
  ASSERT_EQ(mergedOnly.count, 1);
  EXPECT_EQ(mergedOnly[0].other, merged);
  // Merged members come before pending ones in the answer. The dead, shapeless and other-group
  // probes are pending at the same spot, so only those traits can keep them out.
  Array<CollisionPair>& both = world().QueryShape(Circle24Shape, &at, &none, GroupEnemyBullets, true, -1);
  ASSERT_EQ(both.count, 2);
  EXPECT_EQ(both[0].other, merged);
  EXPECT_EQ(both[1].other, fresh);
}

TEST_P(QueryTest, SkipsDeadAndShapelessAndClearsTheLastAnswer) {
  const Vec2 at(0, 0);
  const Angle none;
  Probe* live = new Probe(DrawOrderEnemy, GroupEnemies, Circle12Shape, at);
  Probe* dead = new Probe(DrawOrderEnemy, GroupEnemies, Circle12Shape, at);
  new Probe(DrawOrderEnemy, GroupEnemies, nullptr, at);
  world().MergePending();
  // Killed after the merge, the probe is still in its group's list, so the query itself has to
  // pass over it.
  dead->dead = true;
  ASSERT_EQ(world().QueryShape(Circle12Shape, &at, &none, GroupEnemies, false, -1).count, 1);
  EXPECT_EQ(CollisionResults[0].other, live);
  // The query before this one found a hit, so a null shape that returned early without emptying
  // the results would show a count of 1.
  EXPECT_EQ(world().QueryShape(nullptr, &at, &none, GroupEnemies, false, -1).count, 0);
  // Fills the results again, so that the zero on the next query shows they were cleared.
  world().QueryShape(Circle12Shape, &at, &none, GroupEnemies, false, -1);
  const Vec2 away(500, 500);
  EXPECT_EQ(world().QueryShape(Circle12Shape, &away, &none, GroupEnemies, false, -1).count, 0);
  EXPECT_EQ(world().QueryShape(Circle12Shape, &at, &none, 99, true, -1).count, 0);
}

TEST_P(QueryTest, LargestQueryKeepsItsStorage) {
  // A full group plus many pending members, all hit: the answer fits the
  // storage taken before main, so no query allocates.
  const Vec2 at(0, 0);
  const Angle none;
  for (i32 i = 0; i < ObjectManager::MaxGroupObjects; ++i) {
    // Each creation is checked, because a null from new would leave the final count short.
    ASSERT_NE(new BigProbe(DrawOrderBullet, GroupEnemyBullets, GemShape, at), nullptr);
  }
  world().MergePending();
  for (i32 i = 0; i < 900; ++i)
    ASSERT_NE(new BigProbe(DrawOrderBullet, GroupEnemyBullets, GemShape, at), nullptr);
  const CollisionPair* storage = CollisionResults.data;
  // The use of each pool class is noted after all the probes exist, so any change seen later comes
  // from the query alone.
  u32 used[PoolClassCount];
  for (int c = 0; c < PoolClassCount; ++c) used[c] = PoolClassUsed(c);
  // 1000 merged members and 900 pending ones make 1900.
  EXPECT_EQ(world().QueryShape(Circle24Shape, &at, &none, GroupEnemyBullets, true, -1).count, 1900);
  EXPECT_EQ(CollisionResults.data, storage);
  // Class -1 means the block belongs to no pool class. Together with the unchanged pointer, it
  // shows that the results neither moved nor came from the pools.
  EXPECT_EQ(PoolClassOf(storage), -1);
  EXPECT_GE(CollisionResults.capacity, CollisionResultsReserved);
  for (int c = 0; c < PoolClassCount; ++c) EXPECT_EQ(PoolClassUsed(c), used[c]);
}

INSTANTIATE_TEST_SUITE_P(World, QueryTest, ::testing::Bool(), PoolsName);

}  // namespace
