/*
 * Checks when, where and how the three turret types fire, how they look, and when they come on and
 * go off screen. Timing cases hand a turret to Run, which merges it, steps the world and logs each
 * volley with its tick and age. Volley shape cases instead set the age by hand and read the
 * pending bullets of a single OneUpdate, before they have flown. Both rest on the order within a
 * tick: the turret moves down 0.5 first, then acts on its current age, and the age counts up
 * afterwards. Expected positions are therefore half a pixel below the start, and age a falls a
 * ticks after the entry tick.
 */
#include "enemies/ground/ground_turret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/ground/wreck_piece.h"
#include "engine/core/angle.h"
#include "tests/enemies/ground/ground_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/effects/bullet_type.h"

namespace {

using GroundTurretWorld = GroundWorld;

// Headings are measured from straight up, growing clockwise, with y pointing down the screen: a
// target directly to the right gives atan2(d, 0) = pi / 2, one directly below gives atan2(0, -d) =
// pi. Swapping the arguments or dropping the minus would compare bullets against a different zero
// direction.
double AimFromTo(Vec2 from, Vec2 to) { return std::atan2(double(to.x - from.x), -double(to.y - from.y)); }

// Reads only what the constructor set, so nothing is merged or stepped. The cases sit on both
// sides of the entry line, which is inclusive: a small turret has its box at -14 but not at -14.5,
// a big one at -30 but not at -30.5.
TEST_F(GroundTurretWorld, TypeSetsHitPointsGemsAndTheShapeOnScreenOnly) {
  struct Case {
    i32 type;
    f32 y;
    i32 hitPoints;
    i16 gemValue;
    const CollisionShape* shape;
  };
  const Case cases[] = {
      {GroundTurretSmall, -100.0f, 5, 3, nullptr},  {GroundTurretSmall, -14.0f, 5, 3, Box24Shape},
      {GroundTurretJittered, -14.5f, 5, 3, nullptr}, {GroundTurretJittered, 50.0f, 5, 3, Box24Shape},
      {GroundTurretBig, -30.5f, 50, 20, nullptr},    {GroundTurretBig, -30.0f, 50, 20, Box48Shape},
      {GroundTurretBig, -20.0f, 50, 20, Box48Shape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at y " << c.y);
    GroundTurret* turret = new GroundTurret(Vec2(100.0f, c.y), c.type);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->type, c.type);
    EXPECT_EQ(turret->hitPoints, c.hitPoints);
    EXPECT_EQ(turret->gemValue, c.gemValue);
    EXPECT_EQ(turret->shape, c.shape);
    EXPECT_EQ(turret->age, 0);
    EXPECT_EQ(turret->group, GroupEnemies);
    EXPECT_EQ(turret->order, DrawOrderEnemy);
  }
}

// Its age stands still above y -14, so the one volley comes 150 ticks after
// the tick it entered, less the clock its creator gave it, however long it
// took to scroll in.
TEST_F(GroundTurretWorld, SmallTurretFiresOnce150TicksAfterEntering) {
  // With 0.5 a tick, the entry tick is the distance to -14 doubled, and at least 1 because Run
  // first looks after a step. From -96 that is 82 x 2 = 164; the shot follows at 164 + 150 - 23 =
  // 291.
  struct Case {
    f32 y;
    i32 clock;
    int entryTick;  // y >= -14 after this tick's move
    int fireTick;
  };
  const Case cases[] = {
      {-14.5f, 0, 1, 151}, {-14.0f, 0, 1, 151},   {0.0f, 0, 1, 151},
      {-180.0f, 0, 332, 482}, {-16.0f, 34, 4, 120}, {-96.0f, 23, 164, 291},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " clock " << c.clock);
    NextCase();
    GroundTurret* turret = new GroundTurret(Vec2(100.0f, c.y), GroundTurretSmall);
    ASSERT_NE(turret, nullptr);
    // The creator's clock is added before the first step. It survives the wait above the screen
    // because the age is held there, not reset.
    turret->age += c.clock;
    // The 40 ticks past the expected shot give a second volley the chance to show up and fail the
    // size check below.
    const std::vector<Volley> volleys = Run(turret, c.fireTick + 40);
    EXPECT_EQ(entryTick, c.entryTick);
    ASSERT_EQ(volleys.size(), 1u);
    EXPECT_EQ(volleys[0].tick, c.fireTick);
    EXPECT_EQ(volleys[0].age, GroundTurretShotAge);
    EXPECT_EQ(volleys[0].shots.size(), 3u);
    for (const Shot& s : volleys[0].shots) EXPECT_EQ(s.owner, turret);
  }
}

// From y 200 it is gone on tick 117 (y 258.5), unscored and without a wreck.
TEST_F(GroundTurretWorld, SmallTurretThatLeavesBeforeItsShotNeverFires) {
  struct Case {
    i32 clock;
    bool fires;  // on its last tick at the latest
  };
  // The age on tick 117 is the clock plus 116, so 33 reaches only 149 while 34 reaches 150 and
  // fires on the very tick the turret is removed. Run logs a tick's bullets before it looks at
  // dead, so that last volley still counts.
  const Case cases[] = {{0, false}, {33, false}, {34, true}, {99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.clock);
    NextCase();
    GroundTurret* turret = new GroundTurret(Vec2(100.0f, 200.0f), GroundTurretJittered);
    ASSERT_NE(turret, nullptr);
    turret->age += c.clock;
    const u32 since = world().nextSerial;
    const std::vector<Volley> volleys = Run(turret, 400);
    EXPECT_EQ(lastTick, 117);
    EXPECT_EQ(!volleys.empty(), c.fires);
    EXPECT_EQ(TheGame->score, 0);
    EXPECT_TRUE(MadeSince<WreckPiece>(since).empty());
  }
}

// The one volley of a small turret at age 150, by type and mode: spreads
// about the aim (offset, speed factor), and the jittered burst's size.
TEST_F(GroundTurretWorld, SmallTurretVolleyByTypeAndMode) {
  // Offsets are radians added to the aim, and the factor multiplies the bullet type's own speed.
  // The list order matters, since shots are matched to spreads by index.
  struct Spread {
    int bulletType;
    double offset;
    double speedFactor;
  };
  struct Case {
    i32 type;
    bool hard;
    std::vector<Spread> spreads;
    size_t burst;  // type-7 bullets within 0.4 of the aim, speed x 0.85..1.15
  };
  const Case cases[] = {
      {GroundTurretSmall, false, {{6, -0.225, 1.0}, {6, 0.225, 1.0}, {6, 0.0, 0.85}}, 0},
      {GroundTurretSmall,
       true,
       {{6, -0.225, 1.0}, {6, 0.0, 1.0}, {6, 0.225, 1.0}, {6, -0.15, 0.85}, {6, 0.15, 0.85}, {6, 0.0, 0.7}},
       0},
      {GroundTurretJittered, false, {{7, 0.0, 1.0}}, 2},
      {GroundTurretJittered, true, {{7, 0.0, 1.0}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << (c.hard ? " hard" : " normal"));
    NextCase();
    TheGame->hardMode = c.hard ? 1 : 0;
    GroundTurret* turret = new GroundTurret(Vec2(100.0f, 100.0f), c.type);
    ASSERT_NE(turret, nullptr);
    // Jumping straight to the shot age works because the turret stands at y 100, on screen, where
    // its age is not held back.
    turret->age = GroundTurretShotAge;
    const std::vector<Shot> shots = OneUpdate(turret);
    const Vec2 at(100.0f, 100.5f);  // fired after this tick's move
    const double aim = AimFromTo(at, TheGame->playerPos);
    ASSERT_EQ(shots.size(), c.spreads.size() + c.burst);
    for (size_t i = 0; i < shots.size(); ++i) {
      SCOPED_TRACE(i);
      const Shot& s = shots[i];
      EXPECT_EQ(s.position.x, at.x);
      EXPECT_EQ(s.position.y, at.y);
      // The fixed spreads come first and are checked exactly; what follows is the random burst,
      // for which only the bounds on angle and speed can be checked.
      if (i < c.spreads.size()) {
        const Spread& e = c.spreads[i];
        EXPECT_EQ(s.type, BulletTypes[e.bulletType]);
        // The remainder folds the difference into -pi to pi, so two headings a full turn apart
        // count as equal. A plain subtraction would fail near the wrap.
        EXPECT_NEAR(std::remainder(s.heading - (aim + e.offset), 2.0 * M_PI), 0.0, 1e-5);
        EXPECT_NEAR(s.speed, BulletTypes[e.bulletType]->speed * e.speedFactor, 1e-5);
      } else {
        EXPECT_EQ(s.type, BulletTypes[7]);
        EXPECT_LE(std::fabs(std::remainder(s.heading - aim, 2.0 * M_PI)), 0.4 + 1e-5);
        EXPECT_GE(s.speed, 2.0 * 0.85 - 1e-5);
        EXPECT_LE(s.speed, 2.0 * 1.15 + 1e-5);
      }
    }
    // Once in its life: the next ticks fire nothing.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(OneUpdate(turret).empty());
  }
}

// The hatch opens through frames 1-3 before the shot and 4-6 after it.
TEST_F(GroundTurretWorld, HatchFramesAroundTheShot) {
  // Both edges of the steps are covered: 150, the shot's own age, still shows frame 3 and 151
  // already shows 4. -1 means no hatch is drawn open, which also holds for a negative age and for
  // the big turret at every age tried.
  struct Case {
    i32 age;
    int hatch;
  };
  const Case cases[] = {{-5, -1},  {0, -1},   {140, -1}, {141, 1}, {143, 1}, {144, 2}, {147, 3},
                        {150, 3},  {151, 4},  {155, 4},  {156, 5}, {161, 5}, {162, 6}, {167, 6},
                        {168, -1}, {500, -1}};
  GroundTurret* small = new GroundTurret(Vec2(100.0f, 50.0f), GroundTurretSmall);
  GroundTurret* jittered = new GroundTurret(Vec2(100.0f, 50.0f), GroundTurretJittered);
  GroundTurret* big = new GroundTurret(Vec2(100.0f, 50.0f), GroundTurretBig);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(jittered, nullptr);
  ASSERT_NE(big, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    small->age = jittered->age = big->age = c.age;
    EXPECT_EQ(small->HatchFrame(), c.hatch);
    EXPECT_EQ(jittered->HatchFrame(), c.hatch);
    EXPECT_EQ(big->HatchFrame(), -1);
  }
}

// While the flash count is above zero the two small types share frame 14, though their normal
// frames differ; the big one has its own, 15. Counts of 1 and 8 give the same frame, so only being
// nonzero matters here.
TEST_F(GroundTurretWorld, BodyFrameByTypeAndFlash) {
  struct Case {
    i32 type;
    i32 flash;
    int frame;
  };
  const Case cases[] = {{GroundTurretSmall, 0, 0},     {GroundTurretSmall, 1, 14}, {GroundTurretJittered, 0, 12},
                        {GroundTurretJittered, 8, 14}, {GroundTurretBig, 0, 13},   {GroundTurretBig, 1, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " flash " << c.flash);
    GroundTurret* turret = new GroundTurret(Vec2(100.0f, 50.0f), c.type);
    ASSERT_NE(turret, nullptr);
    turret->hitFlash = c.flash;
    EXPECT_EQ(turret->BodyFrame(), c.frame);
  }
}

// Ages from entry: rings at 50, 70, 170, 250, 270, 350, ... while the turret
// is above y 140; the spiral on every even age 100..150 wherever it is.
TEST_F(GroundTurretWorld, BigTurretRingsStopAtY140AndTheSpiralDoesNot) {
  struct Case {
    f32 y;
    std::vector<i32> ringAges;
    int lastTick;  // gone once below y 258
  };
  // At age a the first case is at y -30 + a / 2: 105 at age 270, which fires, and 145 at 350,
  // which does not. The second enters 339 ticks later at the same height, so its ages match and it
  // leaves at 578 + 339 = 917.
  const Case cases[] = {
      {-30.5f, {50, 70, 170, 250, 270}, 578},  // y -30 at age 0; 145 at age 350
      {-200.0f, {50, 70, 170, 250, 270}, 917},  // enters on tick 340
      {100.0f, {50, 70}, 317},                  // y 175.5 at the end of the spiral
      {114.0f, {50}, 289},                      // y 139.5 at age 50
      {114.5f, {}, 288},                        // exactly 140 at age 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y);
    NextCase();
    GroundTurret* turret = new GroundTurret(Vec2(160.0f, c.y), GroundTurretBig);
    ASSERT_NE(turret, nullptr);
    const std::vector<Volley> volleys = Run(turret, 1000);
    EXPECT_EQ(lastTick, c.lastTick);
    std::vector<i32> rings;
    std::vector<i32> spiral;
    for (const Volley& v : volleys) {
      // The bullet count tells the volleys apart: four guns with 10 bullets each in normal mode
      // make a ring volley of 40, the spiral makes 4. The two never share an age, as no ring falls
      // between 100 and 150.
      if (v.shots.size() == 40u) {
        rings.push_back(v.age);
        // Run records y after the tick's move, the same height the turret fired from, so the limit
        // is strict: 139.5 fires and 140 does not.
        EXPECT_LT(v.y, GroundTurretRingFloor);
      } else {
        ASSERT_EQ(v.shots.size(), 4u) << "age " << v.age;
        spiral.push_back(v.age);
      }
    }
    EXPECT_EQ(rings, c.ringAges);
    // The same 26 ages are expected in every case, even where the turret is too low to fire a
    // single ring.
    std::vector<i32> even;
    for (i32 a = 100; a <= 150; a += 2) even.push_back(a);
    EXPECT_EQ(spiral, even);
  }
}

// Four rings from the gun centres (x -+16, y -12 / +16), each starting at
// the player; 12 bullets in hard mode.
TEST_F(GroundTurretWorld, BigTurretRingsComeFromItsFourGuns) {
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard" : "normal");
    NextCase();
    TheGame->hardMode = hard ? 1 : 0;
    GroundTurret* turret = new GroundTurret(Vec2(160.0f, 60.0f), GroundTurretBig);
    ASSERT_NE(turret, nullptr);
    turret->age = 50;
    const std::vector<Shot> shots = OneUpdate(turret);
    const size_t n = hard ? 12u : 10u;
    ASSERT_EQ(shots.size(), 4u * n);
    // Heights are taken from y 60.5, after the move: 60.5 - 12 = 48.5 and 60.5 + 16 = 76.5. The
    // order is also the firing order, left guns before right and upper before lower, which the
    // index g * n + k relies on.
    const Vec2 guns[] = {Vec2(144.0f, 48.5f), Vec2(144.0f, 76.5f), Vec2(176.0f, 48.5f), Vec2(176.0f, 76.5f)};
    for (size_t g = 0; g < 4; ++g) {
      SCOPED_TRACE(g);
      // Each gun aims from its own centre, so the four rings start at slightly different headings.
      // From there the bullets are 36 degrees apart in normal mode and 30 in hard mode.
      const double aim = AimFromTo(guns[g], TheGame->playerPos);
      for (size_t k = 0; k < n; ++k) {
        const Shot& s = shots[g * n + k];
        EXPECT_EQ(s.type, BulletTypes[6]);
        EXPECT_EQ(s.position.x, guns[g].x);
        EXPECT_EQ(s.position.y, guns[g].y);
        const double want = std::remainder(aim + double(k) * 2.0 * M_PI / double(n), 2.0 * M_PI);
        EXPECT_NEAR(std::remainder(double(s.heading) - want, 2.0 * M_PI), 0.0, 1e-4) << k;
      }
    }
  }
}

// Two pairs turning opposite ways, one full turn over ages 100..150.
TEST_F(GroundTurretWorld, BigTurretSpiralTurnsBothWays) {
  // Theta is the age past 100 times 2 pi / 50: age 112 gives 86.4 degrees and 130 gives 216. At
  // 150 the full turn is complete, which is heading 0 again.
  struct Case {
    i32 age;
    double theta;
  };
  const Case cases[] = {{100, 0.0}, {112, 12.0 * 2.0 * M_PI / 50.0}, {130, 30.0 * 2.0 * M_PI / 50.0},
                        {150, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    NextCase();
    TheGame->hardMode = 1;  // the spiral is the same in both modes
    GroundTurret* turret = new GroundTurret(Vec2(160.0f, 60.0f), GroundTurretBig);
    ASSERT_NE(turret, nullptr);
    turret->age = c.age;
    const std::vector<Shot> shots = OneUpdate(turret);
    ASSERT_EQ(shots.size(), 4u);
    // The muzzles are 3 pixels off the centre (160, 60.5) each way. The left pair turns clockwise
    // by theta and the right pair by minus theta, so at age 100 all four fire straight up.
    const Vec2 at[] = {Vec2(157.0f, 57.5f), Vec2(157.0f, 63.5f), Vec2(163.0f, 57.5f), Vec2(163.0f, 63.5f)};
    const double sign[] = {1.0, 1.0, -1.0, -1.0};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(shots[i].type, BulletTypes[7]);
      EXPECT_EQ(shots[i].position.x, at[i].x);
      EXPECT_EQ(shots[i].position.y, at[i].y);
      EXPECT_NEAR(std::remainder(double(shots[i].heading) - sign[i] * c.theta, 2.0 * M_PI), 0.0, 1e-5);
    }
  }
}

}  // namespace
