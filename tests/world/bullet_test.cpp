/*
 * Checks enemy bullets from construction to drawing: velocity, order and shape per type,
 * ownership, culling, the random draws of a burst and the choice of sprite frame. New bullets sit
 * in the manager's pending list, where PendingBullets finds them, until they are merged into the
 * world. For bursts, the fixture's reference generator repeats the draws expected of the game's
 * own generator, so both have to start each case in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/world/world_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

namespace {

// Pools on, a fresh manager, the shared Game with clean fields, and a
// seeded generator that a reference generator can follow draw by draw.
class BulletWorld : public SharedGameWorld {
 protected:
  BulletWorld() : SharedGameWorld(1234, Vec2(160.0f, 200.0f)) {}

  // Bullets still pending, in creation order.
  std::vector<Bullet*> PendingBullets() {
    std::vector<Bullet*> out;
    for (GameObject* o : world().pending) {
      // The pending list can hold other kinds of GameObject; the group test keeps them away from
      // the static_cast.
      if (o->group == GroupEnemyBullets) out.push_back(static_cast<Bullet*>(o));
    }
    return out;
  }
};

// Heading 0 points up the screen, y grows downwards and positive headings turn clockwise: type 7,
// with speed 2, gives (0, -2) at 0 and (2, 0) at pi / 2. The draw order depends on the type but
// does not rise with its index.
TEST_F(BulletWorld, ConstructionFollowsTheType) {
  struct Case {
    int type;
    f32 heading;
    Vec2 velocity;
    i32 order;
  };
  const Case cases[] = {
      {7, 0.0f, Vec2(0.0f, -2.0f), 30000},
      {7, kPi / 2, Vec2(2.0f, 0.0f), 30000},
      {8, kPi, Vec2(0.0f, 1.6f), 30004},
      {3, -kPi / 2, Vec2(-3.2f, 0.0f), 29998},
      {6, 0.0f, Vec2(0.0f, -2.5f), 30006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const Vec2 at(100.0f, 50.0f);
    Bullet* b = new Bullet(BulletTypes[c.type], at, c.heading);
    ASSERT_NE(b, nullptr);
    // Rotation by pi or pi / 2 in floating point can leave a tiny rest where the table says 0,
    // hence the tolerance.
    EXPECT_NEAR(b->velocity.x, c.velocity.x, 1e-6);
    EXPECT_NEAR(b->velocity.y, c.velocity.y, 1e-6);
    EXPECT_EQ(b->order, c.order);
    EXPECT_EQ(b->group, GroupEnemyBullets);
    EXPECT_EQ(b->shape, BulletTypes[c.type]->shape);
    EXPECT_EQ(b->age, 0);
    EXPECT_EQ(b->position.x, at.x);
    EXPECT_EQ(b->previousPosition.y, at.y);
  }
}

TEST_F(BulletWorld, TypeShapesAreBuiltAsTheirOutlines) {
  struct Case {
    int type;
    f32 boundRadius;
    bool circleOnly;
    int circles;
    int vertices;
  };
  const Case cases[] = {
      {0, 9.0f, true, 1, 0},
      {2, f32(std::sqrt(53.0)), false, 0, 4},
      {4, 7.0f, false, 0, 4},  // diamond
      {6, f32(std::sqrt(32.0)), false, 0, 3},  // triangle
      {8, 3.5f, true, 1, 0},
      {10, f32(std::sqrt(160.0)), false, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const CollisionShape* s = BulletTypes[c.type]->shape;
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->boundRadius, c.boundRadius);
    EXPECT_EQ(s->circleOnly, c.circleOnly);
    EXPECT_EQ(s->circles.count, c.circles);
    EXPECT_EQ(s->polygon.count, c.vertices);
  }
  // A polygon bullet is found by a circle touching its tip, not beside it.
  const CollisionShape probe(1.0f);
  const Angle none;
  const Vec2 atTip(0.0f, -7.5f);
  // This point lies sqrt(9 + 36) = 6.7 from the centre, within the 7 + 1 reach of the two bounding
  // circles, so only the diamond's outline can turn it away.
  const Vec2 beside(3.0f, -6.0f);
  EXPECT_TRUE(BulletTypes[4]->shape->Intersects(&probe, &atTip, &none, &none));
  EXPECT_FALSE(BulletTypes[4]->shape->Intersects(&probe, &beside, &none, &none));
}

// Fires a bullet of type 8 during its own update, once.
class FiringBullet : public Bullet {
 public:
  using Bullet::Bullet;
  void Update() override {
    Bullet::Update();
    // The check on child limits it to one shot however often it is updated. The shot is made while
    // this bullet is the object being updated, so its owner has to be looked up through this
    // bullet.
    if (child == nullptr) child = new Bullet(BulletTypes[8], position, 0.0f);
  }
  Bullet* child = nullptr;
};

TEST_F(BulletWorld, OwnerIsTheFirstNonBulletUpTheChain) {
  Probe* enemy = new Probe(DrawOrderEnemy, GroupEnemies);
  Probe* doomed = new Probe(DrawOrderEnemy, GroupEnemies);
  FiringBullet* shooter = nullptr;
  FiringBullet* orphan = nullptr;
  Bullet* fromEnemy = nullptr;
  // The enemies fire while they are updated; the bullets fire again in the
  // next step, while they are the object being updated.
  enemy->onUpdate = [&](Probe& self) {
    if (shooter == nullptr) {
      shooter = new FiringBullet(BulletTypes[7], self.position, 0.0f);
      fromEnemy = new Bullet(BulletTypes[7], self.position, 0.0f);
    }
  };
  doomed->onUpdate = [&](Probe& self) {
    if (orphan == nullptr) orphan = new FiringBullet(BulletTypes[7], self.position, 0.0f);
    self.dead = true;
  };
  // The probes are still pending; merging them lets the first step update them.
  world().MergePending();
  TheGame->StepWorld();  // both fire; the doomed enemy marks itself dead
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(fromEnemy->owner.Get(), enemy);
  // Marked dead but not yet deleted, the doomed probe still resolves through the handle.
  EXPECT_EQ(orphan->owner.Get(), doomed);
  TheGame->StepWorld();  // the doomed enemy is deleted before the bullets fire
  ASSERT_NE(shooter->child, nullptr);
  ASSERT_NE(orphan->child, nullptr);
  // With the probe deleted the handle gives null, not a dangling pointer, and the orphan's own
  // shot gets no owner either.
  EXPECT_EQ(orphan->owner.Get(), nullptr);

  struct Case {
    const char* name;
    Bullet* bullet;
    GameObject* owner;
  };
  Bullet* outside = new Bullet(BulletTypes[8], Vec2(), 0.0f);  // nothing being updated
  const Case cases[] = {
      {"fired by a bullet: the enemy that fired that one", shooter->child, enemy},
      {"fired by a bullet whose owner is gone", orphan->child, nullptr},
      {"made outside a world step", outside, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.bullet->owner.Get(), c.owner);
  }
  EXPECT_EQ(BulletOwnerFor(nullptr), nullptr);
  EXPECT_EQ(BulletOwnerFor(shooter), enemy);
}

// Position and direction both count: a bullet outside is culled only if it moves further out, so
// one that starts outside can still fly in. The numbers fit a right edge at x 320. The type 8
// radius of 3.5 is cut to 3, putting the limit at 323, so a bullet starting there and moving right
// by 0.5 goes; a limit of 323.5 would have kept it.
TEST_F(BulletWorld, CullsOnlyTowardsTheEdgeItMovesTo) {
  struct Case {
    const char* name;
    int type;  // -1: no shape (margin 32)
    Vec2 at;
    Vec2 velocity;
    bool culled;
  };
  const Case cases[] = {
      {"left of the right edge margin, moving left", 7, Vec2(330, 100), Vec2(-1, 0), false},
      {"past the right margin, moving right", 7, Vec2(330, 100), Vec2(1, 0), true},
      {"on the right margin", 7, Vec2(325, 100), Vec2(1, 0), false},
      {"margin is truncated (3.5 -> 3)", 8, Vec2(323, 100), Vec2(0.5f, 0), true},
      {"past the bottom, moving down", 7, Vec2(100, 246), Vec2(0, 1), true},
      {"past the bottom, moving up", 7, Vec2(100, 300), Vec2(0, -1), false},
      {"past the top, moving up", 7, Vec2(100, -6), Vec2(0, -1), true},
      {"past the left, moving left", 7, Vec2(-6, 100), Vec2(-1, 0), true},
      {"past the left, moving down", 7, Vec2(-50, 100), Vec2(0, 1), false},
      {"standing still far outside", 7, Vec2(-500, -500), Vec2(0, 0), false},
      {"no shape: margin 32, inside it", -1, Vec2(350, 100), Vec2(1, 0), false},
      {"no shape: margin 32, past it", -1, Vec2(352, 100), Vec2(1, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Type -1 is no index into BulletTypes: the bullet is built as type 7 and then loses its
    // shape.
    Bullet* b = new Bullet(BulletTypes[c.type < 0 ? 7 : c.type], c.at, 0.0f);
    ASSERT_NE(b, nullptr);
    if (c.type < 0) b->SetShape(nullptr);
    b->velocity = c.velocity;
    b->Update();
    EXPECT_EQ(b->dead, c.culled);
    EXPECT_EQ(b->age, 1);
  }
}

// An amount of 0 is enough: the hit itself kills.
TEST_F(BulletWorld, AnyHitKillsABullet) {
  Bullet* b = new Bullet(BulletTypes[2], Vec2(10, 10), 0.0f);
  b->TakeDamage(0, DamageHit);
  EXPECT_TRUE(b->dead);
}

// What a burst should have drawn: heading then speed factor per made
// bullet, the speed factor alone for a turn without one.
struct ExpectedShot {
  f32 heading;
  f32 factor;
};

// A turn that gets no bullet still draws its speed factor but no heading: six turns with room for
// two make two headings and six factors. The loop repeats this on the reference generator in the
// same order, so a missing, extra or swapped draw shows as a mismatch.
TEST_F(BulletWorld, BurstsDrawHeadingThenSpeedPerTurn) {
  struct Case {
    const char* name;
    bool aimed;  // FireAimedBurst, else FireBurst of type 7, 5 bullets, spread 0.3, jitter 0.15
    bool hard;
    int blocksFree;  // -1: the pools have room
    int expectedBullets;
    int turns;
  };
  const Case cases[] = {
      {"aimed burst", true, false, -1, 6, 6},
      {"aimed burst, hard mode", true, true, -1, 10, 10},
      {"aimed burst, room for two", true, false, 2, 2, 6},
      {"aimed burst, no room", true, true, 0, 0, 10},
      {"burst", false, false, -1, 5, 5},
      {"burst, room for three", false, false, 3, 3, 5},
  };
  const Vec2 from(100.0f, 40.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case leaves its bullets pending, and PendingBullets would count them again
    // without a new world.
    EndWorld();
    StartWorld(true);
    TheGame->hardMode = c.hard;
    const BulletType* type = c.aimed ? BulletTypes[8] : BulletTypes[7];
    const f32 spread = c.aimed ? 0.4f : 0.3f;
    // The bounds must match to the bit because velocities are compared exactly; 0.15f widened to
    // double is not the same number as 0.15.
    const f32 lo = c.aimed ? 0.85f : f32(1.0 - double(0.15f));
    const f32 hi = c.aimed ? 1.1f : f32(1.0 + double(0.15f));
    if (c.blocksFree >= 0) FillPoolClass(sizeof(Bullet), c.blocksFree);

    if (c.aimed) {
      FireAimedBurst(from);
    } else {
      FireBurst(from, type, 5, spread, 0.15f);
    }

    const std::vector<Bullet*> made = PendingBullets();
    // The loop below indexes made up to expectedBullets, so a wrong count must stop the test here.
    ASSERT_EQ(int(made.size()), c.expectedBullets);
    const Vec2 d = TheGame->playerPos - from;
    // Taking (x, -y) puts the angle in the bullets' own terms, with 0 up: a player straight below,
    // d = (0, 160), gives atan2(0, -160) = pi.
    const f32 aim = f32(std::atan2(double(d.x), -double(d.y)));
    for (int turn = 0; turn < c.turns; ++turn) {
      const bool hasBullet = turn < c.expectedBullets;  // the free blocks go first
      ExpectedShot shot{0.0f, 0.0f};
      if (hasBullet) {
        const f32 jitter = ReferenceRange(-1.0f, 1.0f);
        shot.heading = NormalizeAngle(f32(double(aim) + double(jitter) * double(spread)));
      }
      shot.factor = ReferenceRange(lo, hi);
      if (!hasBullet) continue;
      const Bullet* b = made[size_t(turn)];
      EXPECT_EQ(b->angle.value, shot.heading) << turn;
      // The difference is normalized because headings wrap: 3.1 and -3.1 are 6.2 apart as numbers
      // but only about 0.08 as directions.
      EXPECT_LE(std::fabs(double(NormalizeAngle(f32(double(b->angle.value) - double(aim))))), double(spread) + 1e-6);
      const Vec2 v = Angle(shot.heading).Rotate(Vec2(0.0f, -type->speed)) * shot.factor;
      EXPECT_EQ(b->velocity.x, v.x) << turn;
      EXPECT_EQ(b->velocity.y, v.y) << turn;
      const double speed = std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
      EXPECT_GE(speed, double(type->speed) * lo - 1e-5);
      EXPECT_LE(speed, double(type->speed) * hi + 1e-5);
    }
    // Nothing more was drawn than the turns took.
    EXPECT_EQ(generator.NextU32(), reference.NextU32());
  }
}

// The index is row * 10 + column. The row is (age + serial) mod 4; the column comes from the type,
// and a young bullet shows the next one, here at ages 0 and 4 but not at 5. Type 2 at age 6 with
// serial 1 gives row 7 mod 4 = 3 and column 7, so 37.
TEST_F(BulletWorld, FrameFollowsColumnAgeAndSerial) {
  ScopedSpriteSet sprites(EnemyBulletSprites, 40);  // four rows of ten columns
  struct Case {
    const char* name;
    int type;
    i32 age;
    u32 serial;
    int frame;
  };
  const Case cases[] = {
      {"column 0 young shows column 1", 0, 0, 4, 1},
      {"column 0 from age 5", 0, 5, 3, 0},  // phase (5 + 3) mod 4 = 0
      {"column 1 young shows column 2", 5, 4, 0, 0 * 10 + 2},
      {"column 1 grown", 5, 9, 0, 1 * 10 + 1},
      {"serial shifts the row", 2, 6, 1, 3 * 10 + 7},
      {"column 9", 10, 100, 2, 2 * 10 + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bullet* b = new Bullet(BulletTypes[c.type], Vec2(), 0.0f);
    b->age = c.age;
    b->serial = c.serial;
    EXPECT_EQ(sprites.IndexOf(b->Frame()), c.frame);
  }
}

TEST_F(BulletWorld, MissingFrameDrawsNothing) {
  // Type 10 uses column 9, so even its lowest index is past the three sprites present.
  ScopedSpriteSet sprites(EnemyBulletSprites, 3);
  // The count outlives a test: it is cleared here so that only this bullet's misses count, and
  // again at the end for the tests that follow.
  ResetMissingFrames();
  Bullet* b = new Bullet(BulletTypes[10], Vec2(), 0.0f);
  b->serial = 1;
  EXPECT_EQ(b->Frame(), nullptr);
  b->Draw(0.5f);  // refused by the checked lookup, no GL reached
  EXPECT_GE(MissingFrameCount(), 1);
  ResetMissingFrames();
}

}  // namespace
