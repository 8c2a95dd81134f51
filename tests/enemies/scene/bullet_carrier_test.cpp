/*
 * Tests a carrier that holds bullets at polar places around itself and moves them as it drifts and
 * turns. Each test builds a carrier through the fixture, loads it with AddCarriedBullet, then
 * advances it with Step or Update and compares every record with the bullet it refers to. Expected
 * places are worked out again from the record and the carrier's present position and angle. New
 * objects show up in the world's pending list, so tests note its count beforehand and read from
 * there. Records refer to bullets weakly, and several tests check what a reference gives once its
 * bullet is dead or deleted.
 */
#include "enemies/scene/bullet_carrier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/angle.h"
#include "tests/enemies/scene/scene_fixture.h"
#include "world/core/collision.h"
#include "world/effects/explosion.h"

namespace {

class BulletCarrierWorld : public SceneWorld {
 protected:
  // With 30 hit points the 1000 damage used below is sure to kill, and the gem value of 4 feeds
  // the score check. The null test returns early so that callers can stop with their own ASSERT.
  BulletCarrier* NewCarrier(Vec2 at, Vec2 velocity, f32 spin, i32 mode) {
    BulletCarrier* c = new BulletCarrier(at);
    EXPECT_NE(c, nullptr);
    if (c == nullptr) return nullptr;
    c->velocity = velocity;
    c->spin = spin;
    c->mode = mode;
    c->hitPoints = 30;
    c->gemValue = 4;
    return c;
  }
  // The bar of the carrier scene: 12 bullets from -44 to 44 through the centre.
  static void LoadBar(BulletCarrier* c) {
    // Steps of 8 from -44 give -4 and 4 but never 0, so no bullet sits on the centre. Negative
    // radii come first, so record 0 is the one at -44, stored as radius 44 at angle pi.
    for (int j = -44; j <= 44; j += 8) c->AddCarriedBullet(f32(j), 0.0f);
  }
  // Where a record's bullet belongs now.
  static Vec2 PlaceOf(const BulletCarrier* c, const CarriedBulletRecord& r) {
    // The sum is narrowed to f32 before it is normalized, and the place is narrowed only at the
    // end. Callers compare with EXPECT_EQ, so a change in this rounding order could make them
    // fail.
    const double a = NormalizeAngle(f32(double(r.angle) + double(c->angle.value)));
    return Vec2(f32(double(c->position.x) + double(r.radius) * std::cos(a)),
                f32(double(c->position.y) + double(r.radius) * std::sin(a)));
  }
};

// A negative radius lands on the far side: stored as |radius| at angle + pi.
TEST_F(BulletCarrierWorld, PlacesEachBulletAtItsPolarPlace) {
  struct Case {
    f32 radius;
    f32 angle;
    f32 storedRadius;
    f32 storedAngle;
  };
  // The last case shows that the stored angle is not wrapped: 0.5 + pi is about 3.64, beyond pi,
  // and is expected as it stands.
  const Case cases[] = {
      {12.0f, 0.0f, 12.0f, 0.0f},
      {-12.0f, 0.0f, 12.0f, kPi},
      {40.0f, 3.0f * kPi / 40.0f, 40.0f, 3.0f * kPi / 40.0f},
      {-44.0f, 0.5f, 44.0f, f32(0.5 + double(kPi))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " angle " << c.angle);
    BulletCarrier* carrier = NewCarrier(Vec2(100.0f, 80.0f), Vec2(), 0.0f, 1);
    ASSERT_NE(carrier, nullptr);
    // Turned before loading, to show that a record's angle is relative to the carrier: 0.25
    // appears in the bullet's place but not in the record.
    carrier->angle = Angle(0.25f);
    carrier->AddCarriedBullet(c.radius, c.angle);
    ASSERT_EQ(carrier->records.count, 1);
    const CarriedBulletRecord& r = carrier->records[0];
    EXPECT_EQ(r.radius, c.storedRadius);
    EXPECT_FLOAT_EQ(r.angle, c.storedAngle);
    CarriedBullet* b = r.bullet.Get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, BulletTypes[5]);
    EXPECT_EQ(b->order, DrawOrderBullet) << "whatever the type's offset";
    EXPECT_EQ(b->group, GroupEnemyBullets);
    const double a = double(c.angle) + 0.25;
    EXPECT_NEAR(b->position.x, 100.0 + double(c.radius) * std::cos(a), 1e-4);
    EXPECT_NEAR(b->position.y, 80.0 + double(c.radius) * std::sin(a), 1e-4);
    // A new bullet faces outward from the centre, a quarter turn past its polar angle, because
    // heading 0 points up while polar angle 0 points right. Normalizing the difference lets
    // headings a full turn apart count as equal.
    EXPECT_NEAR(std::fabs(NormalizeAngle(f32(double(b->angle.value) - (double(c.storedAngle) + 0.25 + kPi / 2)))), 0.0,
                1e-5);
  }
}

TEST_F(BulletCarrierWorld, CarriesItsLoadRoundAsItDriftsAndTurns) {
  BulletCarrier* c = NewCarrier(Vec2(160.0f, 60.0f), Vec2(0.0f, 0.5f), 0.05f, 1);
  ASSERT_NE(c, nullptr);
  // The bullets sit 3 pi / 40 apart, so 14 of them span 39 pi / 40, just short of a half circle.
  for (int i = 0; i < 14; ++i) c->AddCarriedBullet(40.0f, f32(3.0 * double(kPi) * i / 40.0));
  world().MergePending();
  for (int tick = 1; tick <= 30; ++tick) {
    std::vector<Vec2> before;
    for (const CarriedBulletRecord& r : c->records) before.push_back(r.bullet->position);
    Step();
    SCOPED_TRACE(tick);
    EXPECT_FLOAT_EQ(c->position.y, 60.0f + 0.5f * tick);
    EXPECT_NEAR(c->angle.value, 0.05 * tick, 1e-5);
    for (i32 i = 0; i < c->records.count; ++i) {
      const CarriedBulletRecord& r = c->records[i];
      CarriedBullet* b = r.bullet.Get();
      ASSERT_NE(b, nullptr);
      const Vec2 place = PlaceOf(c, r);
      EXPECT_EQ(b->position.x, place.x);
      EXPECT_EQ(b->position.y, place.y);
      EXPECT_EQ(b->previousPosition.x, before[i].x);
      EXPECT_EQ(b->previousPosition.y, before[i].y);
      const f32 a = NormalizeAngle(f32(double(r.angle) + double(c->angle.value)));
      // Once carried, a bullet heads along its motion. At polar angle 0 it is to the right of the
      // centre, a positive spin moves it down the screen, and heading pi points down.
      EXPECT_EQ(b->angle.value, NormalizeAngle(f32(double(a) + double(kPi))));
      EXPECT_EQ(b->age, 0) << "never moves by itself";
    }
  }
}

// Spinning at 0.05, the bullets at radius 20 and more (speed 1.0 and up)
// fly off along the tangent; those at 4 and 12 vanish.
TEST_F(BulletCarrierWorld, DeathReleasesTheFastBulletsAndDropsTheSlowOnes) {
  // The sign of the spin reverses the tangent but must not change which bullets are fast enough.
  for (f32 spin : {0.05f, -0.05f}) {
    SCOPED_TRACE(spin);
    NextCase();
    BulletCarrier* c = NewCarrier(Vec2(160.0f, 100.0f), Vec2(0.0f, 0.5f), spin, 2);
    ASSERT_NE(c, nullptr);
    LoadBar(c);
    world().MergePending();
    Step();
    Step();
    // Copied before the kill, since death empties the records.
    struct Carried {
      CarriedBullet* bullet;
      f32 radius;
      Vec2 position;
      Vec2 previous;
      f32 heading;
    };
    std::vector<Carried> load;
    for (const CarriedBulletRecord& r : c->records) {
      CarriedBullet* b = r.bullet.Get();
      ASSERT_NE(b, nullptr);
      load.push_back({b, r.radius, b->position, b->previousPosition, b->angle.value});
    }
    const i64 score = TheGame->score;
    const i32 pendingBefore = world().pending.count;
    c->TakeDamage(1000, DamageHit);
    EXPECT_TRUE(c->dead);
    EXPECT_EQ(c->records.count, 0);
    EXPECT_EQ(TheGame->score, score + 20 * 4);

    std::vector<Bullet*> freed;
    int explosions = 0;
    for (i32 i = pendingBefore; i < world().pending.count; ++i) {
      GameObject* o = world().pending[i];
      if (dynamic_cast<Explosion*>(o) != nullptr) ++explosions;
      if (dynamic_cast<CarriedBullet*>(o) == nullptr && o->group == GroupEnemyBullets) {
        freed.push_back(static_cast<Bullet*>(o));
      }
    }
    EXPECT_EQ(explosions, 1);
    std::vector<const Carried*> fast;
    for (const Carried& k : load) {
      EXPECT_TRUE(k.bullet->dead);
      // The radii 20, 28, 36 and 44 on both sides make eight; 0.05 * 20 = 1.0 is just enough.
      if (k.radius >= 20.0f) fast.push_back(&k);
    }
    ASSERT_EQ(fast.size(), 8u);
    ASSERT_EQ(freed.size(), fast.size());
    // Pairing by index relies on bullets being released in record order.
    for (size_t i = 0; i < freed.size(); ++i) {
      const Carried& k = *fast[i];
      const Bullet* b = freed[i];
      SCOPED_TRACE(k.radius);
      EXPECT_EQ(b->type, BulletTypes[5]);
      EXPECT_EQ(b->angle.value, k.heading);
      EXPECT_NEAR(b->velocity.Length(), std::fabs(double(spin) * k.radius), 1e-5);
      // Along the motion it had: one tick's chord of its circle.
      const Vec2 moved = k.position - k.previous;
      // The release follows the tangent at the end of the tick, while the chord lags it by half a
      // tick's turn. At radius 44 that is about 2.2 * 0.025 = 0.055, within the tolerance.
      EXPECT_NEAR(b->velocity.x, moved.x, 0.12);
      EXPECT_NEAR(b->velocity.y, moved.y - 0.5, 0.12) << "less the carrier's own drift";
      // Set back by one velocity, so that one tick of free flight brings it to where it was last
      // carried.
      EXPECT_FLOAT_EQ(b->position.x, f32(double(k.position.x) - double(b->velocity.x)));
      EXPECT_FLOAT_EQ(b->position.y, f32(double(k.position.y) - double(b->velocity.y)));
      EXPECT_EQ(b->previousPosition.x, k.previous.x);
      EXPECT_EQ(b->previousPosition.y, k.previous.y);
    }
  }
}

// A bullet a blast has just removed is still referenced until its turn to
// be deleted: the carrier neither moves it nor lets it fly off.
TEST_F(BulletCarrierWorld, LeavesBulletsRemovedThisTickAlone) {
  BulletCarrier* c = NewCarrier(Vec2(160.0f, 100.0f), Vec2(), 0.05f, 1);
  ASSERT_NE(c, nullptr);
  LoadBar(c);
  CarriedBullet* removed = c->records[0].bullet.Get();  // radius 44: fast
  ASSERT_NE(removed, nullptr);
  removed->dead = true;
  const Vec2 at = removed->position;
  // Update is called directly, not through Step, so the world has no turn to delete the dead
  // bullet and the reference still resolves.
  c->Update();
  EXPECT_EQ(removed->position.x, at.x);
  EXPECT_EQ(removed->position.y, at.y);
  const i32 before = world().pending.count;
  c->TakeDamage(1000, DamageHit);
  int freed = 0;
  for (i32 i = before; i < world().pending.count; ++i) {
    GameObject* o = world().pending[i];
    if (o->group == GroupEnemyBullets && dynamic_cast<CarriedBullet*>(o) == nullptr) ++freed;
  }
  // One less than the eight fast bullets of the full bar.
  EXPECT_EQ(freed, 7);
}

// Carriers of |mode| 2 aim one shot at ages 100, 150, ..., 300.
TEST_F(BulletCarrierWorld, FiresAimedShotsOnlyInModeTwo) {
  struct Case {
    i32 mode;
    std::vector<i32> ages;
  };
  const Case cases[] = {
      {2, {100, 150, 200, 250, 300}},
      {-2, {100, 150, 200, 250, 300}},
      {1, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    NextCase();
    BulletCarrier* carrier = NewCarrier(Vec2(60.0f, 50.0f), Vec2(), 0.05f, c.mode);
    ASSERT_NE(carrier, nullptr);
    world().MergePending();
    std::vector<i32> ages;
    // Running well past 300 would reveal a further shot at 350.
    for (int tick = 1; tick <= 400; ++tick) {
      const u32 since = world().nextSerial;
      Step();
      for (Bullet* b : MadeSince<Bullet>(since)) {
        // The age has already gone up when Step returns, so a shot fired at age 100 is seen at
        // 101.
        ages.push_back(carrier->age - 1);
        EXPECT_EQ(b->type, BulletTypes[2]);
        EXPECT_EQ(b->angle.value, HeadingTo(carrier->position, TheGame->playerPos));
        EXPECT_EQ(b->owner.Get(), carrier);
      }
    }
    EXPECT_EQ(ages, c.ages);
  }
}

// The carrier leaves only once its whole load is past the edge.
TEST_F(BulletCarrierWorld, IsCulledOnceItsWholeLoadHasLeft) {
  struct Case {
    bool loaded;
    int tick;  // 200 + tick / 2 > 240 + reach
  };
  // The limit must be passed, not just met: at tick 104 the bare carrier is at 252 = 240 + 12 and
  // stays, at 105 it is at 252.5 and goes. Loaded, it meets 293 at tick 186 and passes it at 187.
  // The bar lies level, so reach counts the outermost radius whatever its direction.
  const Case cases[] = {
      {false, 105},  // reach 12, its own circle
      {true, 187},   // reach 44 + 9, the outermost bullet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded);
    NextCase();
    BulletCarrier* carrier = NewCarrier(Vec2(160.0f, 200.0f), Vec2(0.0f, 0.5f), 0.0f, 1);
    ASSERT_NE(carrier, nullptr);
    carrier->SetShape(Circle12Shape);
    if (c.loaded) LoadBar(carrier);
    world().MergePending();
    int culled = 0;
    for (int tick = 1; tick <= 300 && culled == 0; ++tick) {
      Step();
      if (carrier->dead) culled = tick;
    }
    EXPECT_EQ(culled, c.tick);
    Step();
    Step();
    EXPECT_TRUE(Living<CarriedBullet>().empty()) << "its bullets go with it";
  }
}

// Forty records take the array through several moves of its storage;
// every reference must follow its record.
TEST_F(BulletCarrierWorld, KeepsEveryBulletThroughTheGrowthOfItsRecords) {
  BulletCarrier* c = NewCarrier(Vec2(160.0f, 120.0f), Vec2(), 0.01f, 1);
  ASSERT_NE(c, nullptr);
  constexpr int kCount = 40;
  std::vector<CarriedBullet*> made;
  for (int i = 0; i < kCount; ++i) {
    const i32 before = world().pending.count;
    c->AddCarriedBullet(30.0f, f32(double(kTwoPi) * i / kCount));
    ASSERT_EQ(world().pending.count, before + 1);
    // The count check above proves that the new bullet is the entry at the old count.
    made.push_back(static_cast<CarriedBullet*>(world().pending[before]));
  }
  ASSERT_EQ(c->records.count, kCount);
  EXPECT_GT(c->records.capacity, 1);
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(c->records[i].bullet.Get(), made[i]);
    // The bullet points back at the reference inside its record, so that link must be renewed
    // whenever the array moves, or it would point into the old storage.
    EXPECT_EQ(made[i]->weakRefs, &c->records[i].bullet.Node()) << "linked at its new address";
  }
  world().MergePending();
  // Killing every other bullet shows that a deleted one leaves a null reference in its record,
  // while its neighbours keep their index and are still carried.
  for (int i = 1; i < kCount; i += 2) made[i]->dead = true;
  Step();
  Step();
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    CarriedBullet* b = c->records[i].bullet.Get();
    if (i % 2 == 1) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_EQ(b, made[i]);
    const Vec2 place = PlaceOf(c, c->records[i]);
    EXPECT_EQ(b->position.x, place.x);
    EXPECT_EQ(b->position.y, place.y);
  }
  // Setting dead directly bypasses TakeDamage, yet the load must still go with the carrier.
  c->dead = true;
  Step();
  Step();
  EXPECT_TRUE(Living<CarriedBullet>().empty());
  EXPECT_TRUE(Living<BulletCarrier>().empty());
}

}  // namespace
