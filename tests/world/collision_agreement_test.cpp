// The fast collision path against the plain one of collision_reference.h:
// the same answers for every shape kind, angle and offset, and the same
// pairs in the same order for whole worlds, since the first pair decides
// which enemy a shot damages and so what a replay shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/replay_run.h"
#include "tests/world/world_fixture.h"
#include "world/core/collision_reference.h"
#include "world/core/replay.h"
#include "world/effects/bullet_type.h"

namespace {

class Dice {
 public:
  explicit Dice(u32 seed) : engine_(seed) {}
  f32 Range(f32 lo, f32 hi) { return f32(double(lo) + double(engine_()) / 4294967296.0 * (double(hi) - double(lo))); }
  int Below(int n) { return int(engine_() % u32(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::mt19937 engine_;
};

// Headings that the rotations treat apart (0 and -0 leave vectors as they
// are, pi and -pi turn them round), then any other.
f32 AnyAngle(Dice& dice) {
  static const f32 kSpecial[] = {0.0f, -0.0f, kPi, -kPi, kPi / 2, -kPi / 2, 1e-7f};
  if (dice.Chance(40)) return kSpecial[dice.Below(int(sizeof kSpecial / sizeof kSpecial[0]))];
  return dice.Range(-kPi, kPi);
}

// Vertices at rising angles round an ellipse: clockwise on the y-down
// screen, as the game's polygons are.
void RoundPolygon(Dice& dice, int n, Array<Vec2>* out) {
  const f32 rx = dice.Range(2, 30);
  const f32 ry = dice.Range(2, 30);
  const f32 start = dice.Range(0, 1);
  for (int i = 0; i < n; ++i) {
    const double t = double(start) + 2 * 3.14159265358979 * i / n;
    out->Add(Vec2(f32(rx * std::cos(t)), f32(ry * std::sin(t))));
  }
}

f32 FarthestVertex(const Array<Vec2>& polygon) {
  f32 far = 0;
  for (const Vec2& v : polygon) far = v.Length() > far ? v.Length() : far;
  return far;
}

// Every way the game builds a shape, and a few it could: circles (radius 0
// too), the placeholder, added circles, boxes, boxes given corner first
// the other way round, polygons of 3 to 20 vertices (turned, counter-
// clockwise, with a repeated vertex), polygons with circles.
std::unique_ptr<CollisionShape> AnyShape(Dice& dice) {
  std::unique_ptr<CollisionShape> s(new CollisionShape());
  const auto addCircles = [&](int n) {
    for (int i = 0; i < n; ++i) s->AddCircle(Vec2(dice.Range(-20, 20), dice.Range(-20, 20)), dice.Range(0, 12));
  };
  const auto setPolygon = [&](int n) {
    s->circles.Clear();
    s->circleOnly = false;
    RoundPolygon(dice, n, &s->polygon);
    s->boundRadius = FarthestVertex(s->polygon);
  };
  switch (dice.Below(11)) {
    case 0:
      s->SetCircle(dice.Chance(10) ? 0.0f : dice.Range(0, 30));
      break;
    case 1:
      break;  // the placeholder
    case 2:
      addCircles(1 + dice.Below(3));
      break;
    case 3:
      s->SetCircle(dice.Range(1, 20));
      addCircles(1 + dice.Below(2));
      break;
    case 4:
      if (dice.Chance(50)) {
        s->SetBox(f32(-1 - dice.Below(30)), f32(-1 - dice.Below(30)), f32(1 + dice.Below(30)), f32(1 + dice.Below(30)));
      } else {
        s->SetBox(dice.Range(-30, -1), dice.Range(-30, -1), dice.Range(1, 30), dice.Range(1, 30));
      }
      break;
    case 5:
      s->SetBox(dice.Range(-30, -1), dice.Range(-30, -1), dice.Range(1, 30), dice.Range(1, 30));
      addCircles(1 + dice.Below(2));
      break;
    case 6:
      s->SetBox(dice.Range(1, 30), dice.Range(1, 30), dice.Range(-30, -1), dice.Range(-30, -1));
      break;
    case 7:
      setPolygon(3 + dice.Below(18));
      break;
    case 8:
      setPolygon(3 + dice.Below(6));
      addCircles(1 + dice.Below(2));
      break;
    case 9: {
      setPolygon(4);
      Array<Vec2> reversed;
      for (i32 i = s->polygon.count - 1; i >= 0; --i) reversed.Add(s->polygon[i]);
      s->polygon = reversed;
      break;
    }
    default:
      setPolygon(5);
      s->polygon.Insert(2, s->polygon[2]);
      break;
  }
  return s;
}

struct Tally {
  int touching = 0;
  int apart = 0;
  void Count(bool touches) { ++(touches ? touching : apart); }
};

// A centre just on either side of where the answer turns for one edge of
// the polygon: beside the edge at distance r, or past one of its ends at
// distance r from the vertex, or exactly at an end's perpendicular.
Vec2 NearAnEdge(Dice& dice, const Array<Vec2>& polygon, f32* r) {
  *r = 0;
  const i32 n = polygon.count;
  const i32 i = dice.Below(n);
  const Vec2 a = polygon[i];
  const Vec2 b = polygon[(i + 1) % n];
  const double ex = double(a.x) - b.x;
  const double ey = double(a.y) - b.y;
  const double length = std::sqrt(ex * ex + ey * ey);
  if (length == 0) return a;
  const double h = dice.Range(0.01f, 15);
  // Outward is where the cross product (a - b) x (p - b) is positive.
  const double nx = -ey / length;
  const double ny = ex / length;
  Vec2 p;
  switch (dice.Below(4)) {
    case 0: {  // beside the edge
      const double t = dice.Range(0, 1);
      p = Vec2(f32(b.x + t * ex + h * nx), f32(b.y + t * ey + h * ny));
      break;
    }
    case 1:  // over an end, on its perpendicular
      p = dice.Chance(50) ? Vec2(f32(b.x + h * nx), f32(b.y + h * ny)) : Vec2(f32(a.x + h * nx), f32(a.y + h * ny));
      break;
    default: {  // past an end
      const Vec2 end = dice.Chance(50) ? a : b;
      const double turn = dice.Range(-kPi, kPi);
      p = Vec2(f32(end.x + h * std::cos(turn)), f32(end.y + h * std::sin(turn)));
      break;
    }
  }
  // The radius that reaches p's distance from the line or from the nearer
  // end, give or take a step of f32.
  const double px = double(p.x) - b.x;
  const double py = double(p.y) - b.y;
  const double cross = ex * py - ey * px;
  double reach = std::fabs(cross) / length;
  const double t = (ex * px + ey * py) / (length * length);
  if (t < 0) reach = std::sqrt(px * px + py * py);
  if (t > 1) reach = std::hypot(double(p.x) - a.x, double(p.y) - a.y);
  *r = f32(reach);
  if (dice.Chance(30)) *r = std::nextafter(*r, dice.Chance(50) ? 0.0f : 100.0f);
  return p;
}

TEST(CollisionAgreement, CircleAgainstPolygonGivesThePlainAnswer) {
  Dice dice(7);
  Tally tally;
  for (int k = 0; k < 4000; ++k) {
    std::unique_ptr<CollisionShape> shape = AnyShape(dice);
    if (shape->polygon.count == 0) continue;
    const Array<Vec2>& polygon = shape->polygon;
    for (int j = 0; j < 40; ++j) {
      f32 r;
      Vec2 p;
      if (dice.Chance(60)) {
        p = NearAnEdge(dice, polygon, &r);
      } else {
        p = Vec2(dice.Range(-40, 40), dice.Range(-40, 40));
        r = dice.Chance(10) ? 0.0f : dice.Range(0, 20);
      }
      const bool plain = ReferenceCircleTouchesPolygon(&p, r, &polygon);
      ASSERT_EQ(CircleTouchesPolygon(&p, r, &polygon), plain)
          << "shape " << k << " centre (" << p.x << ", " << p.y << ") radius " << r;
      tally.Count(plain);
    }
  }
  EXPECT_GT(tally.touching, 20000);
  EXPECT_GT(tally.apart, 20000);
}

TEST(CollisionAgreement, ShapePairsGiveThePlainAnswer) {
  Dice dice(11);
  std::vector<std::unique_ptr<CollisionShape>> shapes;
  for (int i = 0; i < 300; ++i) shapes.push_back(AnyShape(dice));
  std::vector<const CollisionShape*> all;
  for (const auto& s : shapes) all.push_back(s.get());
  const CollisionShape* shared[] = {PlayerShape, OptionShape, Circle12Shape, Circle24Shape,
                                    Box24Shape,  TankShape,   PlaneBoxShape, Level2BoxShape};
  for (const CollisionShape* s : shared) all.push_back(s);
  for (const BulletType* type : BulletTypes) all.push_back(type->shape);
  Tally tally;
  for (int k = 0; k < 300000; ++k) {
    const CollisionShape* a = all[size_t(dice.Below(int(all.size())))];
    const CollisionShape* b = all[size_t(dice.Below(int(all.size())))];
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Offsets within reach, many of them at its very edge.
    const f32 reach = f32(double(a->boundRadius) + double(b->boundRadius));
    const f32 heading = dice.Range(-kPi, kPi);
    const f32 length = dice.Chance(30) ? reach : dice.Range(0, reach);
    const Vec2 d = dice.Chance(5) ? Vec2() : Angle(heading).ToVector(length);
    const Angle angleA(AnyAngle(dice));
    const Angle angleB(AnyAngle(dice));
    const bool plain = ReferenceIntersects(*a, b, &d, &angleA, &angleB);
    ASSERT_EQ(a->Intersects(b, &d, &angleA, &angleB), plain)
        << "pair " << k << " offset (" << d.x << ", " << d.y << ") angles " << angleA.value << ", " << angleB.value;
    tally.Count(plain);
  }
  EXPECT_GT(tally.touching, 30000);
  EXPECT_GT(tally.apart, 30000);
}

using QueryAgreement = WorldTest;

struct WorldCase {
  i32 members;  // of the queried group: around the scan's block of 64, and a full list
  i32 pendingMembers;
};

std::vector<CollisionPair> Pairs(const Array<CollisionPair>& results) {
  return std::vector<CollisionPair>(results.begin(), results.end());
}

// Random worlds of every group size: members with every shape kind and
// heading, some dead, some shapeless, members of other groups, pending
// objects of every kind; queries of every shape, heading, group, hit limit,
// with and without the pending list, by objects and by shapes.
TEST_P(QueryAgreement, RandomWorldsGiveThePlainPairsInThePlainOrder) {
  const WorldCase cases[] = {{0, 0}, {1, 0}, {2, 3}, {63, 0}, {64, 1}, {65, 70}, {130, 10}, {1000, 200}};
  Dice dice(GetParam() ? 21 : 22);
  std::vector<std::unique_ptr<CollisionShape>> shapes;
  for (int i = 0; i < 60; ++i) shapes.push_back(AnyShape(dice));
  std::vector<const CollisionShape*> palette;
  for (const auto& s : shapes) palette.push_back(s.get());
  for (const BulletType* type : BulletTypes) palette.push_back(type->shape);
  palette.push_back(PlaneBoxShape);
  palette.push_back(PlayerShape);
  const auto anyShape = [&]() -> const CollisionShape* {
    return dice.Chance(3) ? nullptr : palette[size_t(dice.Below(int(palette.size())))];
  };
  int found = 0;
  int limited = 0;
  for (const WorldCase& c : cases) {
    SCOPED_TRACE(c.members);
    world().ClearWorld();
    const f32 side = c.members > 100 ? 240.0f : 90.0f;
    std::vector<GameObject*> objects;
    const auto make = [&](u16 group) {
      Probe* p = new BigProbe(DrawOrderEnemy, group, anyShape(), Vec2(dice.Range(0, side), dice.Range(0, side)));
      EXPECT_NE(p, nullptr);
      if (p == nullptr) return;
      p->angle = Angle(AnyAngle(dice));
      objects.push_back(p);
    };
    for (i32 i = 0; i < c.members; ++i) make(GroupEnemies);
    for (i32 i = 0; i < c.members / 4 + 2; ++i) make(GroupGems);
    world().MergePending();
    for (GameObject* o : objects) o->dead = dice.Chance(8);
    for (i32 i = 0; i < c.pendingMembers; ++i) make(dice.Chance(80) ? GroupEnemies : GroupGems);
    for (size_t i = objects.size() - size_t(c.pendingMembers); i < objects.size(); ++i) {
      objects[i]->dead = dice.Chance(10);
    }
    for (int q = 0; q < 400; ++q) {
      const int group = dice.Chance(85) ? GroupEnemies : (dice.Chance(50) ? GroupGems : GroupPlayerShots);
      const bool alsoPending = dice.Chance(50);
      static const int kLimits[] = {-1, -1, 1, 2, 3, 7};
      const int maxHits = kLimits[dice.Below(6)];
      const bool byObject = !objects.empty() && dice.Chance(30);
      GameObject* self = byObject ? objects[size_t(dice.Below(int(objects.size())))] : nullptr;
      const CollisionShape* shape = anyShape();
      const Vec2 at(dice.Range(0, side), dice.Range(0, side));
      const Angle heading(AnyAngle(dice));
      const auto ask = [&](bool plain) {
        world().plainQueries = plain;
        if (byObject) return Pairs(world().QueryObject(self, group, alsoPending, maxHits));
        return Pairs(world().QueryShape(shape, &at, &heading, group, alsoPending, maxHits));
      };
      const std::vector<CollisionPair> plain = ask(true);
      const std::vector<CollisionPair> fast = ask(false);
      ASSERT_EQ(fast.size(), plain.size()) << "query " << q;
      for (size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(fast[i].other, plain[i].other) << "query " << q << " pair " << i;
        ASSERT_EQ(fast[i].self, plain[i].self) << "query " << q << " pair " << i;
      }
      found += int(plain.size());
      if (maxHits > 0 && int(plain.size()) == maxHits) ++limited;
    }
  }
  world().plainQueries = false;
  EXPECT_GT(found, 4000);
  EXPECT_GT(limited, 400);
}

// A world changed between queries the ways the game changes one: objects
// moved (some by their own updates), handed other shapes, their own shapes
// resized in place, taken out of their group and filed again, killed and
// deleted by a step, new ones left pending or merged.
TEST_P(QueryAgreement, WorldsChangedBetweenQueriesGiveThePlainPairs) {
  Dice dice(GetParam() ? 31 : 32);
  std::vector<std::unique_ptr<CollisionShape>> shapes;
  for (int i = 0; i < 40; ++i) shapes.push_back(AnyShape(dice));
  std::vector<const CollisionShape*> palette;
  for (const auto& s : shapes) palette.push_back(s.get());
  for (const BulletType* type : BulletTypes) palette.push_back(type->shape);
  palette.push_back(PlaneBoxShape);
  const auto anyShape = [&]() -> const CollisionShape* {
    return dice.Chance(3) ? nullptr : palette[size_t(dice.Below(int(palette.size())))];
  };
  // Shapes of one owner each, as a blast's is.
  struct Own {
    std::unique_ptr<CollisionShape> shape;
    Probe* owner = nullptr;
  };
  std::vector<Own> own(120);
  size_t ownUsed = 0;
  constexpr f32 kSide = 200.0f;
  world().ClearWorld();
  std::vector<Probe*> objects;
  const auto make = [&](u16 group) {
    Probe* p = new BigProbe(DrawOrderEnemy, group, anyShape(), Vec2(dice.Range(0, kSide), dice.Range(0, kSide)));
    ASSERT_NE(p, nullptr);
    p->angle = Angle(AnyAngle(dice));
    if (ownUsed < own.size() && dice.Chance(15)) {
      Own& o = own[ownUsed++];
      o.shape.reset(new CollisionShape(dice.Range(0, 30)));
      o.owner = p;
      p->SetShape(o.shape.get());
    }
    if (dice.Chance(30)) {
      const Vec2 step(dice.Range(-4, 4), dice.Range(-4, 4));
      p->onUpdate = [step](Probe& self) { self.SetPosition(self.position + step); };
    }
    objects.push_back(p);
  };
  const auto any = [&]() { return objects[size_t(dice.Below(int(objects.size())))]; };
  for (int i = 0; i < 400; ++i) make(GroupEnemies);
  for (int i = 0; i < 60; ++i) make(GroupGems);
  world().MergePending();
  int found = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const int n = 1 + dice.Below(20);
    switch (dice.Below(6)) {
      case 0:
        for (int i = 0; i < n; ++i) {
          Probe* p = any();
          p->SetPosition(dice.Chance(50) ? Vec2(dice.Range(0, kSide), dice.Range(0, kSide))
                                         : p->position + Vec2(dice.Range(-8, 8), dice.Range(-8, 8)));
        }
        break;
      case 1:
        for (int i = 0; i < n; ++i) any()->SetShape(anyShape());
        break;
      case 2:
        for (size_t i = 0; i < ownUsed; ++i) {
          if (own[i].owner == nullptr || !dice.Chance(30)) continue;
          if (dice.Chance(70)) {
            own[i].shape->SetCircle(dice.Range(0, 40));
          } else {
            own[i].shape->SetBox(dice.Range(-30, -1), dice.Range(-30, -1), dice.Range(1, 30), dice.Range(1, 30));
          }
          own[i].owner->ShapeChanged();
        }
        break;
      case 3:
        for (int i = 0; i < n; ++i) {
          Probe* p = any();
          const Array<GameObject*>& list = world().groups[p->group];
          if (p->groupIndex >= list.count || list[p->groupIndex] != p) continue;  // pending yet
          world().RemoveFromGroup(p);
          world().AddToGroup(p);
        }
        break;
      case 4: {
        for (int i = 0; i < n; ++i) any()->dead = true;
        for (int i = 0; i < n; ++i) make(dice.Chance(80) ? GroupEnemies : GroupGems);
        std::vector<Probe*> kept;
        for (Probe* p : objects) {
          if (!p->dead) {
            kept.push_back(p);
            continue;
          }
          for (Own& o : own) {
            if (o.owner == p) o.owner = nullptr;
          }
        }
        objects.swap(kept);
        world().Update();  // deletes the dead, runs the movers, merges the new
        break;
      }
      default:
        for (int i = 0; i < n; ++i) make(dice.Chance(80) ? GroupEnemies : GroupGems);
        for (int i = 0; i < n; ++i) any()->SetPosition(Vec2(dice.Range(0, kSide), dice.Range(0, kSide)));
        break;
    }
    for (int q = 0; q < 5; ++q) {
      const int group = dice.Chance(80) ? GroupEnemies : GroupGems;
      const bool alsoPending = dice.Chance(50);
      const bool byObject = dice.Chance(30);
      GameObject* self = any();
      const CollisionShape* shape = anyShape();
      const Vec2 at(dice.Range(0, kSide), dice.Range(0, kSide));
      const Angle heading(AnyAngle(dice));
      const auto ask = [&](bool plain) {
        world().plainQueries = plain;
        if (byObject) return Pairs(world().QueryObject(self, group, alsoPending, -1));
        return Pairs(world().QueryShape(shape, &at, &heading, group, alsoPending, -1));
      };
      const std::vector<CollisionPair> plain = ask(true);
      const std::vector<CollisionPair> fast = ask(false);
      ASSERT_EQ(fast.size(), plain.size()) << "query " << q;
      for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(fast[i].other, plain[i].other) << "query " << q;
      found += int(plain.size());
    }
  }
  world().plainQueries = false;
  // Merged pending objects keep the lists in step with the objects.
  world().MergePending();
  ExpectGroupListsMatchObjects(world());
  EXPECT_GT(found, 5000);
}

INSTANTIATE_TEST_SUITE_P(World, QueryAgreement, ::testing::Bool(), PoolsName);

// A played game, every query of it answered the plain way, then replayed
// with the fast queries: the same world after every tick.
class QueryReplayAgreement : public GameSceneFixture {
 public:
  QueryReplayAgreement() : GameSceneFixture("query_replay") {}
  void StartRange() {
    ScreenBuilders.buildLevel = replay_run::BuildShootingRange;
    game().NewGame(1);
    game().lives = 60;
  }
};

TEST_F(QueryReplayAgreement, FastQueriesReplayThePlainGameTickForTick) {
  constexpr int kTicks = 2000;
  ReplayCursor = -1;
  ReplayBuffer.Clear();
  TheObjectManager->plainQueries = true;
  StartRange();
  std::vector<u64> plain;
  i32 livesLost = 0;
  for (int t = 0; t < kTicks; ++t) {
    replay_run::HoldScriptedKeys(*input, t);
    const i32 livesBefore = game().lives;
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
    if (game().lives < livesBefore) ++livesLost;
    plain.push_back(replay_run::WorldStateHash());
  }
  const i64 score = game().score;
  ASSERT_GT(score, 0);
  ASSERT_GT(livesLost, 0);
  for (int a = 0; a < kNumActions; ++a) {
    if (BindingTable[a][0] != 0) input->Release(BindingTable[a][0]);
  }
  input->NewFrame();

  TheObjectManager->plainQueries = false;
  ReplayCursor = 0;
  StartRange();
  for (int t = 0; t < kTicks; ++t) {
    ASSERT_TRUE(game().Tick());
    input->NewFrame();
    ASSERT_EQ(replay_run::WorldStateHash(), plain[size_t(t)]) << "the fast queries part from the plain at tick " << t;
  }
  EXPECT_EQ(game().score, score);
}

}  // namespace
