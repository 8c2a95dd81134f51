// The pattern scenes of director ids 3 to 8: what each frame makes, in
// which order, and that every scene replays the same world twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <typeinfo>
#include <vector>

#include "enemies/base/enemy.h"
#include "enemies/flyers/rotor_enemy.h"
#include "enemies/flyers/spline_enemy.h"
#include "enemies/guns/bullet_patterns.h"
#include "enemies/scene/bullet_carrier.h"
#include "enemies/scene/carried_bullet.h"
#include "enemies/scene/hover_fighter.h"
#include "enemies/scene/path_bullet.h"
#include "enemies/scene/ring_fighter.h"
#include "enemies/scene/spiral_bullet.h"
#include "enemies/stages/pattern_scenes.h"
#include "enemies/stages/stage_director.h"
#include "engine/core/angle.h"
#include "engine/core/pools.h"
#include "tests/enemies/stages/stage_world.h"
#include "tests/support/replay_run.h"
#include "world/core/collision.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"
#include "world/level/level_complete.h"

namespace {

constexpr double kPiD = double(kPi);

template <typename T>
bool IsExactly(const GameObject* o) {
  // typeid looks at the object's real class, so an object of a class derived from T does not
  // match, where a dynamic_cast would accept it. The pointer must not be null.
  return typeid(*o) == typeid(T);
}

// Keeps the order of the input, which the tests rely on when they tell left from right by index.
template <typename T>
std::vector<T*> OfClass(const std::vector<GameObject*>& objects) {
  std::vector<T*> found;
  for (GameObject* o : objects) {
    if (IsExactly<T>(o)) found.push_back(static_cast<T*>(o));
  }
  return found;
}

// Turns the difference into [-pi, pi] so headings near the wrap compare.
double AngleGap(double a, double b) { return std::fabs(double(NormalizeAngle(f32(a - b)))); }

void ExpectNear(const Vec2& got, const Vec2& want, double tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

// Heading 0 points towards smaller y and grows towards larger x: a target straight to the right
// gives pi / 2, one straight below gives pi.
double HeadingFromTo(const Vec2& from, const Vec2& to) {
  return std::atan2(double(to.x) - double(from.x), -(double(to.y) - double(from.y)));
}

// The two points must differ, as their distance is the divisor. A length beyond that distance runs
// on past the second point.
Vec2 Toward(const Vec2& from, const Vec2& to, double length) {
  const double dx = double(to.x) - double(from.x);
  const double dy = double(to.y) - double(from.y);
  const double d = std::sqrt(dx * dx + dy * dy);
  return Vec2(f32(double(from.x) + length * dx / d), f32(double(from.y) + length * dy / d));
}

class PatternScenesTest : public StageWorld {
 public:
  PatternScenesTest() : StageWorld("pattern_scenes") {}

  void SetUp() override {
    StageWorld::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
    // before the game is touched.
    if (HasFatalFailure()) return;
    game().playerPos = kPlayer;
  }

  // One frame of a scene on an empty world, outside any update: every
  // object it made, oldest first.
  std::vector<GameObject*> RunScene(i32 id, i32 frame) {
    // Starting from an empty world makes each call independent of the last one. Pointers from an
    // earlier call must not be used after this.
    TheObjectManager->ClearWorld();
    PatternScene scene = PatternSceneFor(id);
    EXPECT_NE(scene, nullptr);
    // EXPECT_NE records a missing scene but carries on, so the pointer is tested again before the
    // call. There is no director to pass, hence the null.
    if (scene != nullptr) scene(frame, nullptr);
    // New objects wait in a pending list. They are merged here because no update runs that would
    // bring them into the world.
    TheObjectManager->MergePending();
    return All<GameObject>();
  }

  // The level started as a demo would start it, the ship untouchable and
  // with lives to spare so the scene runs on whatever hits it.
  StageDirector* StartDirector(i32 id) {
    game().NewGame(id);
    // These fields are set after NewGame so that its own setup cannot overwrite them.
    game().lives = 60;
    game().levelFinished = 1;
    // Null when no director came up, so callers assert on the result before using it.
    return Find<StageDirector>();
  }

  static constexpr Vec2 kPlayer = Vec2(150.0f, 200.0f);
};

// The assignment to playerPos may bind the constant to a reference, which before C++17 needs this
// definition outside the class to link.
constexpr Vec2 PatternScenesTest::kPlayer;

// ---- scene 3 ----

struct RingFrame {
  i32 frame;
  int pathBullets;
  int plainType3;
  int plainType7;
};

TEST_F(PatternScenesTest, AimedRingsComeEveryFiftyFramesAndRingShotsHalfwayBetween) {
  // A volley's 93 path bullets are 31 from each of three emitters. Frame 1025 leaves 25 when
  // divided by 50, so it shows the half-way shots still coming late in the scene.
  const RingFrame cases[] = {{0, 93, 3, 0},  {1, 0, 0, 0},  {24, 0, 0, 0},  {25, 0, 0, 62},
                             {26, 0, 0, 0},  {50, 93, 3, 0}, {75, 0, 0, 62}, {1025, 0, 0, 62}};
  for (const RingFrame& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::vector<GameObject*> made = RunScene(3, c.frame);
    // The total is checked besides the counts per class, so an object of some other class cannot
    // slip in unnoticed.
    EXPECT_EQ(made.size(), size_t(c.pathBullets + c.plainType3 + c.plainType7));
    EXPECT_EQ(int(OfClass<PathBullet>(made).size()), c.pathBullets);
    int type3 = 0;
    int type7 = 0;
    for (Bullet* b : OfClass<Bullet>(made)) {
      type3 += b->type == BulletTypes[3] ? 1 : 0;
      type7 += b->type == BulletTypes[7] ? 1 : 0;
    }
    EXPECT_EQ(type3, c.plainType3);
    EXPECT_EQ(type7, c.plainType7);
  }
}

TEST_F(PatternScenesTest, EachEmitterMakesItsRingThenOneRaisedAimedShot) {
  const std::vector<GameObject*> made = RunScene(3, 0);
  ASSERT_EQ(made.size(), 96u);
  const f32 emitters[] = {40.0f, 160.0f, 280.0f};
  // The objects lie in blocks of 32, one per emitter: 31 ring bullets at e * 32 + k, then the
  // aimed shot at e * 32 + 31.
  for (int e = 0; e < 3; ++e) {
    SCOPED_TRACE(e);
    const Vec2 emitter(emitters[e], 40.0f);
    for (int k = 0; k < 31; ++k) {
      GameObject* o = made[size_t(e * 32 + k)];
      ASSERT_TRUE(IsExactly<PathBullet>(o)) << k;
      PathBullet* b = static_cast<PathBullet*>(o);
      EXPECT_EQ(b->type, BulletTypes[3]);
      EXPECT_EQ(b->position.x, emitter.x);
      EXPECT_EQ(b->position.y, emitter.y);
      EXPECT_EQ(b->order, DrawOrderBullet + BulletTypes[3]->orderOffset);
      // One segment of 20 ticks, leaving the emitter radially at 3.2.
      ASSERT_EQ(b->path.segments.count, 1);
      EXPECT_EQ(b->path.TotalFrames(), 20);
      Vec2 v;
      ASSERT_TRUE(b->path.VelocityAt(&v));
      // The step is a thirtieth of a turn but there are 31 bullets, so k = 30 comes round to the
      // same direction as k = 0.
      const double theta = 2.0 * kPiD * k / 30.0;
      // 3.2 is the speed at the start of the path. Held for all 20 ticks it would carry the bullet
      // 64 units, while the burst ends at radius 40, so the bullet slows on the way.
      EXPECT_NEAR(v.x, 3.2 * std::cos(theta), 1e-4);
      EXPECT_NEAR(v.y, 3.2 * std::sin(theta), 1e-4);
    }
    GameObject* o = made[size_t(e * 32 + 31)];
    ASSERT_TRUE(IsExactly<Bullet>(o));
    Bullet* aimed = static_cast<Bullet*>(o);
    EXPECT_EQ(aimed->type, BulletTypes[3]);
    EXPECT_EQ(aimed->position.x, emitter.x);
    EXPECT_EQ(aimed->position.y, emitter.y);
    EXPECT_EQ(aimed->angle.value, AimFrom(emitter));
    EXPECT_EQ(aimed->order, DrawOrderBullet + BulletTypes[3]->orderOffset + 5);
  }
}

struct RingTarget {
  i32 frame;
  int emitter;  // 0, 1, 2 for x 40, 160, 280
  Vec2 target;  // the player (150, 200) + the offset turned a quarter per volley
};

TEST_F(PatternScenesTest, RingBulletsBurstToRadiusFortyThenFlyStraightAtTheirTurnedTarget) {
  // frame / 50 counts the quarter turns. Emitter 0's offset goes (-60, 0), (0, -60), (60, 0), (0,
  // 60) and is back where it began at frame 200. Emitter 1 has no offset, so it aims at the player
  // itself.
  const RingTarget cases[] = {
      {0, 0, Vec2(90.0f, 200.0f)},    {0, 1, Vec2(150.0f, 200.0f)}, {0, 2, Vec2(210.0f, 200.0f)},
      {50, 0, Vec2(150.0f, 140.0f)},  {50, 2, Vec2(150.0f, 260.0f)}, {100, 0, Vec2(210.0f, 200.0f)},
      {150, 0, Vec2(150.0f, 260.0f)}, {200, 0, Vec2(90.0f, 200.0f)},
  };
  for (const RingTarget& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " emitter " << c.emitter);
    const std::vector<GameObject*> made = RunScene(3, c.frame);
    ASSERT_EQ(made.size(), 96u);
    const Vec2 emitter(40.0f + 120.0f * f32(c.emitter), 40.0f);
    // Every fifth bullet is enough: steps of 60 degrees round the ring, with k = 30 repeating the
    // first direction.
    for (int k = 0; k < 31; k += 5) {
      // The cast is unchecked and leans on the 32-per-emitter layout; a change in creation order
      // would make it wrong.
      PathBullet* b = static_cast<PathBullet*>(made[size_t(c.emitter * 32 + k)]);
      const double theta = 2.0 * kPiD * k / 30.0;
      const Vec2 q(f32(emitter.x + 40.0 * std::cos(theta)), f32(emitter.y + 40.0 * std::sin(theta)));
      // Updating the bullet directly moves nothing else in the world. Twenty updates use up the
      // path exactly.
      for (int t = 0; t < 20; ++t) b->Update();
      ExpectNear(b->position, q, 1e-3);
      EXPECT_EQ(b->path.segments.count, 0) << "the path is released once flown";
      for (int t = 0; t < 10; ++t) b->Update();
      // Ten more updates cover 32 units, so the straight flight runs at 3.2 per tick, measured
      // from the point where the burst ended.
      ExpectNear(b->position, Toward(q, c.target, 32.0), 2e-3);
      // A point one unit further along the same line gives the direction of flight, to compare
      // with the bullet's own angle.
      const Vec2 ahead = Toward(q, c.target, 33.0);
      EXPECT_LT(AngleGap(b->angle.value, HeadingFromTo(b->position, ahead)), 1e-3);
    }
  }
}

// ---- scene 4 ----

struct Shot {
  Vec2 at;
  double heading;
};
struct StreamFrame {
  i32 frame;
  std::vector<Shot> plain;  // type 2, in this order, before any spiral
  int spiralsPerEmitter;
  // Null where no spirals are due, since the loop that reads it then runs zero times.
  const BulletType* spiralType;
};

TEST_F(PatternScenesTest, StreamsSweepThenFallStraightAndVolleysFollowFromFrame75) {
  const double pi = kPiD;
  const Vec2 left(94.0f, 40.0f);
  const Vec2 right(226.0f, 40.0f);
  // The extra shot swings up to 60 either side of x = 160 with the sine of frame / 10. At frame
  // 112 that puts it near x = 101.
  const Vec2 wobble112(f32(160.0 + 60.0 * std::sin(11.2)), 40.0f);
  // The sweep follows pi * sqrt(frame / 100), mirrored between the sides: frame 64 gives 0.8 pi.
  // From frame 100 both streams point straight down. Frame 98 still fires while 102 does not, so
  // the even-frame rhythm does not carry on past the sweep.
  const StreamFrame cases[] = {
      {0, {{left, 0.0}, {right, 0.0}}, 0, nullptr},
      {25, {}, 0, nullptr},
      {64, {{left, -pi * 0.8}, {right, pi * 0.8}}, 0, nullptr},
      {98, {{left, -pi * std::sqrt(0.98)}, {right, pi * std::sqrt(0.98)}}, 0, nullptr},
      {99, {}, 0, nullptr},
      {100, {{left, pi}, {right, pi}}, 0, nullptr},
      {102, {}, 0, nullptr},
      {112, {{left, pi}, {right, pi}, {wobble112, pi}}, 0, nullptr},
      {75, {}, 15, BulletTypes[2]},
      {600, {{left, pi}, {right, pi}}, 14, BulletTypes[2]},
      {225, {}, 10, BulletTypes[5]},
      {300, {{left, pi}, {right, pi}}, 10, BulletTypes[5]},
  };
  for (const StreamFrame& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::vector<GameObject*> made = RunScene(4, c.frame);
    ASSERT_EQ(made.size(), c.plain.size() + 2 * size_t(c.spiralsPerEmitter));
    for (size_t i = 0; i < c.plain.size(); ++i) {
      ASSERT_TRUE(IsExactly<Bullet>(made[i])) << i;
      const Bullet* b = static_cast<const Bullet*>(made[i]);
      EXPECT_EQ(b->type, BulletTypes[2]);
      ExpectNear(b->position, c.plain[i].at, 1e-4);
      // Going through AngleGap matters at the end of the sweep, where -pi and pi are the same
      // heading.
      EXPECT_LT(AngleGap(b->angle.value, c.plain[i].heading), 1e-5) << i;
    }
    // Left emitter first, then the right one.
    for (int s = 0; s < 2 * c.spiralsPerEmitter; ++s) {
      GameObject* o = made[c.plain.size() + size_t(s)];
      ASSERT_TRUE(IsExactly<SpiralBullet>(o)) << s;
      const SpiralBullet* b = static_cast<const SpiralBullet*>(o);
      const bool isLeft = s < c.spiralsPerEmitter;
      EXPECT_EQ(b->type, c.spiralType);
      EXPECT_EQ(b->centre.x, isLeft ? 130.0f : 190.0f);
      EXPECT_EQ(b->centre.y, 40.0f);
      // With radius 0 the bullet sits on its centre until an update lets the radius grow.
      EXPECT_EQ(b->position.x, b->centre.x);
      EXPECT_EQ(b->radius, 0.0f);
      EXPECT_EQ(b->age, 0);
      EXPECT_EQ(b->centreVelocity.x, 0.0f);
      EXPECT_EQ(b->centreVelocity.y, 1.0f);
      // Opposite signs make the two emitters' patterns turn in mirrored directions.
      EXPECT_EQ(b->spin, isLeft ? 0.03f : -0.03f);
    }
  }
}

struct GapFrame {
  i32 frame;
  std::set<int> members;  // the i of 0..24 left in the ring
};

TEST_F(PatternScenesTest, RingVolleysOpenTheirGapsByFrame) {
  // Two gaps of five, 6 to 10 and 18 to 22, leave 15 of the 25 places.
  const std::set<int> fifteen = {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17, 23, 24};
  // Here 0 to 4, 12 to 16 and 24 are missing. As 24 and 0 are neighbours on the ring, one gap is
  // six wide and the other five, which leaves 14.
  const std::set<int> fourteen = {5, 6, 7, 8, 9, 10, 11, 17, 18, 19, 20, 21, 22, 23};
  const GapFrame cases[] = {{75, fifteen}, {150, fifteen}, {450, fifteen}, {525, fifteen},
                            {600, fourteen}, {900, fourteen}, {1500, fourteen}};
  for (const GapFrame& c : cases) {
    SCOPED_TRACE(c.frame);
    // Frames such as 600 also fire plain stream bullets. Filtering by class drops them, so the
    // indices below count spirals alone.
    const std::vector<SpiralBullet*> spirals = OfClass<SpiralBullet>(RunScene(4, c.frame));
    ASSERT_EQ(spirals.size(), 2 * c.members.size());
    for (size_t side = 0; side < 2; ++side) {
      std::set<int> seen;
      for (size_t s = 0; s < c.members.size(); ++s) {
        const SpiralBullet* b = spirals[side * c.members.size() + s];
        EXPECT_EQ(b->radiusGrowth, 30.0f);
        double turn = double(b->angle.value);
        // An angle past half a turn can be held as a negative one: place 20 is 1.6 pi, held as
        // -0.4 pi, and adding a full turn brings it back to 20. The small margin keeps a zero with
        // rounding error from becoming place 25.
        if (turn < -1e-6) turn += 2.0 * kPiD;
        seen.insert(int(std::lround(turn * 25.0 / (2.0 * kPiD))));
      }
      // A set swallows duplicates, but as many bullets were read as there are members, so a
      // doubled place would show up as another one missing.
      EXPECT_EQ(seen, c.members) << "side " << side;
    }
  }
}

TEST_F(PatternScenesTest, BarVolleysAreTenBulletsGrowingFromMinusToPlusThirtyTurningWithTheFrame) {
  for (i32 frame : {225, 375, 675}) {
    SCOPED_TRACE(frame);
    const std::vector<SpiralBullet*> spirals = OfClass<SpiralBullet>(RunScene(4, frame));
    ASSERT_EQ(spirals.size(), 20u);
    // The division is between integers, so the bar turns in steps of pi / 3 and not smoothly: 225
    // / 50 is 4, which gives 4 pi / 3.
    const double heading = double(frame / 50) * kPiD / 3.0;
    for (size_t s = 0; s < spirals.size(); ++s) {
      const int i = int(s % 10);
      // The ten growths are spaced evenly by 60 / 9 around zero: i = 0 gives -30 and i = 9 gives
      // +30. All share one heading, so the sign of the growth picks the side of the centre.
      EXPECT_NEAR(spirals[s]->radiusGrowth, 60.0 * (i - 4.5) / 9.0, 1e-5) << s;
      EXPECT_LT(AngleGap(spirals[s]->angle.value, heading), 1e-5) << s;
    }
    EXPECT_EQ(spirals[0]->radiusGrowth, -30.0f);
    EXPECT_EQ(spirals[9]->radiusGrowth, 30.0f);
  }
}

// ---- scene 5 ----

struct CarrierSpot {
  f32 x;
  // The sign picks the direction of spin and the size picks the load: 1 for a half ring of 14
  // bullets, 2 for a bar of 12.
  i32 mode;
};
struct CarrierFrame {
  i32 frame;
  std::vector<CarrierSpot> row;
};

TEST_F(PatternScenesTest, CarrierRowsAlternateThreeAndFourWithTheirModesAndLoads) {
  // The modes run through the cycle -1, 1, 2, -2, and each row starts one step later than the row
  // before. Row 450 / 150 = 3 therefore starts at -2 and wraps to -1, 1, 2. Carriers in a row
  // stand 86 apart.
  const CarrierFrame cases[] = {
      {0, {{73, -1}, {159, 1}, {245, 2}}},
      {150, {{30, 1}, {116, 2}, {202, -2}, {288, -1}}},
      {300, {{73, 2}, {159, -2}, {245, -1}}},
      {450, {{30, -2}, {116, -1}, {202, 1}, {288, 2}}},
      {600, {{73, -1}, {159, 1}, {245, 2}}},
      {1, {}},
      {149, {}},
      {151, {}},
  };
  for (const CarrierFrame& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::vector<GameObject*> made = RunScene(5, c.frame);
    // A cursor over everything made: it passes a carrier, then that carrier's bullets, then the
    // next carrier, so a missing or misplaced object breaks the check at its own position.
    size_t next = 0;
    for (const CarrierSpot& spot : c.row) {
      SCOPED_TRACE(spot.x);
      ASSERT_LT(next, made.size());
      ASSERT_TRUE(IsExactly<BulletCarrier>(made[next]));
      BulletCarrier* carrier = static_cast<BulletCarrier*>(made[next++]);
      EXPECT_EQ(carrier->position.x, spot.x);
      EXPECT_EQ(carrier->position.y, -40.0f);
      EXPECT_EQ(carrier->velocity.x, 0.0f);
      EXPECT_EQ(carrier->velocity.y, 0.5f);
      EXPECT_EQ(carrier->mode, spot.mode);
      EXPECT_EQ(carrier->spin, spot.mode < 0 ? -0.05f : 0.05f);
      EXPECT_EQ(carrier->shape, Circle12Shape);
      EXPECT_EQ(carrier->hitPoints, 30);
      EXPECT_EQ(carrier->gemValue, 4);
      const bool halfRing = spot.mode == 1 || spot.mode == -1;
      // Twelve bullets spaced by 8 reach from -44 to -44 + 11 * 8 = 44, which makes the bar
      // symmetric about the carrier.
      const i32 load = halfRing ? 14 : 12;
      ASSERT_EQ(carrier->records.count, load);
      // The carrier's bullets follow it, in the order of its records.
      for (i32 r = 0; r < load; ++r) {
        ASSERT_LT(next, made.size());
        ASSERT_TRUE(IsExactly<CarriedBullet>(made[next]));
        CarriedBullet* b = static_cast<CarriedBullet*>(made[next++]);
        // Record and bullet must agree index by index, so the check compares identity and not just
        // position.
        EXPECT_EQ(carrier->records[r].bullet.Get(), b);
        EXPECT_EQ(b->type, BulletTypes[5]);
        if (halfRing) {
          // An open half ring of radius 40 below the carrier.
          const double a = 3.0 * kPiD * r / 40.0;
          // The last bullet, r = 13, lies at 39 / 40 of pi, so the arc stops just short of a full
          // half circle.
          ExpectNear(b->position, Vec2(f32(spot.x + 40.0 * std::cos(a)), f32(-40.0 + 40.0 * std::sin(a))), 1e-4);
        } else {
          // A bar from x - 44 to x + 44 through the centre.
          ExpectNear(b->position, Vec2(spot.x - 44.0f + 8.0f * f32(r), -40.0f), 1e-4);
        }
      }
    }
    // Nothing may be left over. For frames without a row the cursor is still 0, so this demands an
    // empty world.
    EXPECT_EQ(next, made.size());
  }
}

// ---- scene 6 ----

struct FighterFrame {
  i32 frame;
  std::vector<Vec2> hovers;  // where each starts, in this order
  int ringFighters;
};

TEST_F(PatternScenesTest, FightersComeOnTheirFramesUntilTheSixFighterRingsAt500) {
  const Vec2 left(40.0f, -20.0f);
  const Vec2 right(280.0f, -20.0f);
  const Vec2 centre(160.0f, -60.0f);
  // Up to frame 500 the hovering fighters repeat every 250 frames and the ring fighters every 125,
  // counted from 65. Frames 550, 565, 750 and 1000 would fit those rhythms, or the 500 mark
  // itself, and must stay empty.
  const FighterFrame cases[] = {
      {0, {left, right}, 0}, {50, {centre}, 0}, {250, {left, right}, 0}, {300, {centre}, 0},
      {65, {}, 4},           {190, {}, 4},      {315, {}, 4},           {440, {}, 4},
      {500, {}, 12},         {1, {}, 0},        {64, {}, 0},            {550, {}, 0},
      {565, {}, 0},          {750, {}, 0},      {1000, {}, 0},
  };
  for (const FighterFrame& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::vector<GameObject*> made = RunScene(6, c.frame);
    const std::vector<HoverFighter*> hovers = OfClass<HoverFighter>(made);
    ASSERT_EQ(hovers.size(), c.hovers.size());
    for (size_t i = 0; i < hovers.size(); ++i) {
      EXPECT_EQ(hovers[i]->position.x, c.hovers[i].x) << i;
      EXPECT_EQ(hovers[i]->position.y, c.hovers[i].y) << i;
    }
    EXPECT_EQ(int(OfClass<RingFighter>(made).size()), c.ringFighters);
    EXPECT_EQ(made.size(), hovers.size() + size_t(c.ringFighters));
  }
}

TEST_F(PatternScenesTest, HoverFighterDescendsHoversNinetyFramesThenSinksAway) {
  struct Case {
    i32 frame;
    size_t index;
    Vec2 rest;
  };
  // Both fighters rest 100 below their starting points: from y = -60 to 40 and from y = -20 to 80.
  // Index 1 at frame 0 is the right-hand one of the pair.
  for (const Case& c : {Case{50, 0, Vec2(160.0f, 40.0f)}, Case{0, 1, Vec2(280.0f, 80.0f)}}) {
    SCOPED_TRACE(c.frame);
    const std::vector<HoverFighter*> hovers = OfClass<HoverFighter>(RunScene(6, c.frame));
    ASSERT_GT(hovers.size(), c.index);
    HoverFighter* h = hovers[c.index];
    for (int t = 0; t < 60; ++t) h->Update();
    ExpectNear(h->position, c.rest, 1e-3);
    // Position is compared only at the end of the 90 updates; the same spot as before shows no net
    // drift.
    for (int t = 0; t < 90; ++t) h->Update();
    ExpectNear(h->position, c.rest, 1e-3);
    for (int t = 0; t < 200; ++t) h->Update();
    ExpectNear(h->position, Vec2(c.rest.x, c.rest.y + 180.0f), 1e-2);
  }
}

// ---- scene 7 ----

struct SprinklerFrame {
  i32 frame;
  bool fires;
  Vec2 corner;
  // Like the corner, left at a dummy value for frames that do not fire, because the loop over the
  // arms then has nothing to visit.
  double base;  // heading of the first arm
};

TEST_F(PatternScenesTest, SprinklerFiresACrossFromItsCornerOnEvenFramesBelowForty) {
  // Each block of 50 frames moves to the next corner and adds 1 to the base heading, with a sine
  // over the block on top. Frame 226 is in block 4, so it is back at the first corner with base 4
  // plus the sine for frame 26 of the block.
  const SprinklerFrame cases[] = {
      {0, true, Vec2(20.0f, 20.0f), 0.0},
      {12, true, Vec2(20.0f, 20.0f), std::sin(2.0 * kPiD * 12.0 / 50.0)},
      {38, true, Vec2(20.0f, 20.0f), std::sin(2.0 * kPiD * 38.0 / 50.0)},
      {40, false, Vec2(), 0.0},
      {41, false, Vec2(), 0.0},
      {49, false, Vec2(), 0.0},
      {50, true, Vec2(300.0f, 20.0f), 1.0},
      {51, false, Vec2(), 0.0},
      {100, true, Vec2(300.0f, 220.0f), 2.0},
      {150, true, Vec2(20.0f, 220.0f), 3.0},
      {226, true, Vec2(20.0f, 20.0f), 4.0 + std::sin(2.0 * kPiD * 26.0 / 50.0)},
  };
  for (const SprinklerFrame& c : cases) {
    SCOPED_TRACE(c.frame);
    const std::vector<GameObject*> made = RunScene(7, c.frame);
    ASSERT_EQ(made.size(), c.fires ? 4u : 0u);
    for (size_t arm = 0; arm < made.size(); ++arm) {
      ASSERT_TRUE(IsExactly<Bullet>(made[arm]));
      const Bullet* b = static_cast<const Bullet*>(made[arm]);
      EXPECT_EQ(b->type, BulletTypes[5]);
      EXPECT_EQ(b->position.x, c.corner.x);
      EXPECT_EQ(b->position.y, c.corner.y);
      // The four arms are a quarter turn apart, so the expected heading can run well past pi;
      // AngleGap folds it back before comparing.
      EXPECT_LT(AngleGap(b->angle.value, c.base + double(arm) * kPiD / 2.0), 1e-5) << arm;
    }
  }
}

// ---- scene 8 ----

TEST_F(PatternScenesTest, SplinePairsThenTheRotorThenTheLevelEndsAtFrame400) {
  StageDirector* director = StartDirector(8);
  ASSERT_NE(director, nullptr);
  game().levelFinished = 0;  // the end of the level is what is watched here
  // An ASSERT that fails inside a called function returns from that function alone, so the loop
  // condition has to stop the run.
  for (i32 f = 0; f <= FinalSceneEndFrame && !HasFatalFailure(); ++f) {
    SCOPED_TRACE(f);
    ASSERT_EQ(Find<StageDirector>(), director);
    // Checked before the tick: the counter holds the frame about to be played, which ties f to the
    // scene's own frame number.
    ASSERT_EQ(director->frameCounter, f);
    EXPECT_EQ(Count<LevelComplete>(), 0);
    // Serials rise as objects are made, so anything above this mark was created during the coming
    // tick.
    const u32 before = NewestSerial();
    Tick();
    std::vector<GameObject*> made;
    for (GameObject* o : All<GameObject>()) {
      if (o->serial <= before) continue;
      // The enemies' own shots are theirs: only the director's count.
      const Bullet* b = dynamic_cast<const Bullet*>(o);
      if (dynamic_cast<Enemy*>(o) != nullptr || (b != nullptr && b->owner.Get() == director)) made.push_back(o);
    }
    // Eight pairs, at frames 0 to 140. Frame 160 is a multiple of 20 too, but belongs to the
    // rotor.
    if (f % 20 == 0 && f < 160) {
      ASSERT_EQ(made.size(), 2u);
      // Later pairs fly faster routes: the first takes 200 * 16 / 5 = 640 frames, the one at frame
      // 140 takes 130 * 16 / 5 = 416. Multiplying before dividing keeps the fraction from being
      // lost early.
      const i32 frames = i32((200 - f / 2) * 16) / 5;
      const struct {
        Vec2 p0;
        // The starting points close in by one unit per frame on each side, meet at x = 160 on
        // frame 120 and have crossed by frame 140, while the end points stay at x = 32 and 288 and
        // move up.
        Vec2 p1;
      } ends[2] = {{Vec2(f32(f + 40), -16.0f), Vec2(32.0f, 240.0f - 1.5f * f32(f))},
                   {Vec2(f32(280 - f), -16.0f), Vec2(288.0f, 240.0f - 1.5f * f32(f))}};
      for (int side = 0; side < 2; ++side) {
        ASSERT_TRUE(IsExactly<SplineEnemy>(made[size_t(side)]));
        SplineEnemy* e = static_cast<SplineEnemy*>(made[size_t(side)]);
        ASSERT_EQ(e->path.segments.count, 1);
        EXPECT_EQ(e->path.segments[0].frames, frames);
        ExpectNear(e->path.segments[0].Evaluate(0.0f), ends[side].p0, 1e-4);
        ExpectNear(e->path.segments[0].Evaluate(1.0f), ends[side].p1, 1e-3);
      }
    } else if (f == 160) {
      ASSERT_EQ(made.size(), 1u);
      ASSERT_TRUE(IsExactly<RotorEnemy>(made[0]));
      EXPECT_EQ(made[0]->position.x, 160.0f);
      EXPECT_EQ(made[0]->position.y, 40.0f);
    } else if (f < FinalSceneEndFrame) {
      // The end frame itself is left out here, since the director is gone after that tick; what it
      // leaves behind is checked after the loop.
      EXPECT_TRUE(made.empty());
    }
  }
  // No boss for id 8: the level ends on the spot, enemies or not.
  EXPECT_EQ(Find<StageDirector>(), nullptr);
  // The loop found no LevelComplete before each tick up to and including the end frame, so this
  // one was made by the last tick.
  EXPECT_EQ(Count<LevelComplete>(), 1);
  EXPECT_EQ(game().levelFinished, 1);
}

// ---- every scene ----

TEST_F(PatternScenesTest, EveryScenePlaysTheSameWorldTwiceWithoutARefusedAllocation) {
  constexpr int kTicks = 1500;
  for (i32 id = FirstPatternSceneId; id <= LastPatternSceneId; ++id) {
    SCOPED_TRACE(id);
    std::vector<u64> first;
    int busiest = 0;
    // Reset once per scene and not per run, so the check at the end covers both playthroughs.
    PoolRefusals = 0;
    for (int run = 0; run < 2 && !HasFatalFailure(); ++run) {
      // The second run starts in the same process, so any state that a new game fails to reset and
      // that reaches the hash makes the runs part.
      ASSERT_NE(StartDirector(id), nullptr);
      for (int t = 0; t < kTicks; ++t) {
        // A moving, firing, bombing ship: kills and gems belong in the run.
        replay_run::HoldScriptedKeys(*input, t);
        Tick();
        if (HasFatalFailure()) return;
        // Hashing after every tick, instead of once at the end, names the first tick at which the
        // runs differ.
        const u64 hash = replay_run::WorldStateHash();
        if (run == 0) {
          first.push_back(hash);
          busiest = std::max(busiest, TheObjectManager->objects.count);
        } else {
          ASSERT_EQ(hash, first[size_t(t)]) << "the runs part at tick " << t;
        }
      }
      // The last scene's director leaves at its end frame, long before 1500 ticks have passed, so
      // there is none to find.
      if (id != LastPatternSceneId) {
        StageDirector* director = Find<StageDirector>();
        ASSERT_NE(director, nullptr);
        // One frame per tick from zero: the scene was neither paused nor restarted during the run.
        EXPECT_EQ(director->frameCounter, kTicks);
      }
    }
    // Two empty worlds would also hash the same, so this makes sure there was something to
    // compare.
    EXPECT_GT(busiest, 40) << "the scene made next to nothing";
    // A refused allocation would drop the same object in both runs and leave the hashes equal, so
    // it needs a check of its own.
    EXPECT_EQ(PoolRefusals, 0u);
  }
}

}  // namespace
