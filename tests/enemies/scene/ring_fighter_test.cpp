#include "enemies/scene/ring_fighter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "enemies/paths/path.h"
#include "enemies/scene/hover_fighter.h"
#include "engine/core/angle.h"
#include "tests/enemies/scene/scene_fixture.h"
#include "world/core/collision.h"

namespace {

class RingFighterWorld : public SceneWorld {
 protected:
  // Glides from `from` to rest at `to` in 20 ticks; nothing follows, so
  // the fighter stays there.
  static Path RestPath(Vec2 from, Vec2 to) {
    Path p;
    p.AddPoint(0, from);
    p.AddPointWithVelocity(20, to, Vec2(0.0f, 0.0f));
    return p;
  }

  // The bullets each update made, by the rest count the fighter was at.
  std::map<int, std::vector<Bullet*>> FiredByRestCount(RingFighter* f, int ticks) {
    std::map<int, std::vector<Bullet*>> out;
    for (int i = 0; i < ticks && !f->dead; ++i) {
      std::vector<Bullet*> made = BulletsFiredBy(f, [f] { f->Update(); });
      if (!made.empty()) out[f->stopFrame == -1 ? -1 : f->age - f->stopFrame] = made;
    }
    return out;
  }
};

TEST_F(RingFighterWorld, StartsAtThePathsFirstPointFacingThePlayer) {
  const Path path = RestPath(Vec2(100.0f, 60.0f), Vec2(120.0f, 60.0f));
  RingFighter* f = new RingFighter(&path);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->dead);
  EXPECT_EQ(f->position.x, 100.0f);
  EXPECT_EQ(f->position.y, 60.0f);
  EXPECT_EQ(f->hitPoints, 5);
  EXPECT_EQ(f->gemValue, 3);
  EXPECT_EQ(f->shape, Circle16Shape);
  EXPECT_EQ(f->stopFrame, -1);
  EXPECT_EQ(f->aimAngle, 0.0f);
  EXPECT_EQ(f->angle.value, HeadingTo(f->position, TheGame->playerPos));
  EXPECT_EQ(f->previousAngle.value, f->angle.value);
  EXPECT_NE(f->path.segments.data, path.segments.data) << "its own copy";
}

// Resting at the end of its path, on screen: burst and shot at 9, a pair
// at 19, a last shot at 29, then nothing however long it stays, and it is
// never removed. Only the burst draws random numbers.
TEST_F(RingFighterWorld, FiresItsSequenceOnceEachRestAndStaysOnScreen) {
  const Path path = RestPath(Vec2(100.0f, 60.0f), Vec2(120.0f, 60.0f));
  RingFighter* f = new RingFighter(&path);
  ASSERT_NE(f, nullptr);
  const std::map<int, std::vector<Bullet*>> fired = FiredByRestCount(f, 400);
  EXPECT_FALSE(f->dead);
  EXPECT_EQ(f->stopFrame, 20) << "at rest from the last tick of its path";
  ASSERT_EQ(fired.size(), 3u);
  const Vec2 at(120.0f, 60.0f);
  EXPECT_NEAR(f->position.x, at.x, 1e-4);
  const f32 aim = HeadingTo(f->position, TheGame->playerPos);
  EXPECT_EQ(f->aimAngle, aim);

  ASSERT_EQ(fired.count(9), 1u);
  const std::vector<Bullet*>& burst = fired.at(9);
  ASSERT_EQ(burst.size(), 7u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(burst[i]->type, BulletTypes[8]);
  EXPECT_EQ(burst[6]->type, BulletTypes[2]);
  EXPECT_EQ(burst[6]->angle.value, aim);

  ASSERT_EQ(fired.count(19), 1u);
  const std::vector<Bullet*>& pair = fired.at(19);
  ASSERT_EQ(pair.size(), 2u);
  for (int side = 0; side < 2; ++side) {
    const Bullet* b = pair[side];
    EXPECT_EQ(b->type, BulletTypes[2]);
    EXPECT_EQ(b->angle.value, aim);
    const Vec2 offset = b->position - f->position;
    EXPECT_NEAR(offset.Length(), 8.0, 1e-4);
    // Across the line of fire, right of it first.
    EXPECT_NEAR(offset.x * std::sin(aim) - offset.y * std::cos(aim), 0.0, 1e-4);
    EXPECT_NEAR(offset.x * std::cos(aim) + offset.y * std::sin(aim), side == 0 ? 8.0 : -8.0, 1e-4);
  }

  ASSERT_EQ(fired.count(29), 1u);
  ASSERT_EQ(fired.at(29).size(), 1u);
  EXPECT_EQ(fired.at(29)[0]->type, BulletTypes[2]);
  EXPECT_EQ(fired.at(29)[0]->angle.value, aim);
  EXPECT_TRUE(DrawnExactly(12));
}

// While it moves it turns toward the player by at most 0.05 a tick, the
// short way round through pi.
TEST_F(RingFighterWorld, TurnsTowardThePlayerWhileMoving) {
  struct Case {
    f32 heading;
    f32 expected;
  };
  // Straight above the player: the target is pi.
  const Case cases[] = {
      {3.0f, 3.05f},
      {-3.0f, -3.05f},
      {-kPi + 0.01f, kPi},
      {kPi - 0.03f, kPi},
      {2.0f, 2.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    Path path;
    path.AddPoint(0, Vec2(160.0f, 100.0f));
    path.AddPoint(100, Vec2(160.0f, 110.0f));
    RingFighter* f = new RingFighter(&path);
    ASSERT_NE(f, nullptr);
    f->angle = Angle(c.heading);
    f->stopFrame = 7;
    f->Update();
    EXPECT_EQ(f->previousAngle.value, c.heading);
    EXPECT_FLOAT_EQ(f->angle.value, c.expected);
    EXPECT_EQ(f->stopFrame, -1) << "moving ends a rest";
  }
}

// A path without a real segment never flies; one whose frames add up to
// nothing counts as over from the first tick (no division by its length),
// so the fighter goes as soon as it is off screen.
TEST_F(RingFighterWorld, PathsWithoutLengthAreRefusedOrOverAtOnce) {
  const Vec2 v(1.0f, 0.0f);
  struct Case {
    const char* name;
    std::function<void(Path&)> build;
    bool refused;
    bool removed;  // after its first update
  };
  const auto zeroTotal = [v](Vec2 a) {
    return [v, a](Path& p) {
      const Vec2 b = a + Vec2(20.0f, 0.0f);
      p.AppendSegment(5, a, b, v, v);
      p.AppendSegment(-5, b, a, v, v);
    };
  };
  const Case cases[] = {
      {"no points", [](Path&) {}, true, true},
      {"a start point only", [](Path& p) { p.AddPoint(0, Vec2(100.0f, 100.0f)); }, true, true},
      {"zero frames on screen", zeroTotal(Vec2(100.0f, 100.0f)), false, false},
      {"zero frames off screen", zeroTotal(Vec2(-100.0f, 100.0f)), false, true},
  };
  for (const Case& c : cases) {
    for (bool hover : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (hover ? ", hover" : ", ring"));
      Path path;
      c.build(path);
      RingFighter* f = hover ? new HoverFighter(&path) : new RingFighter(&path);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->dead, c.refused);
      if (c.refused) continue;
      f->Update();
      EXPECT_TRUE(f->PathOver());
      EXPECT_EQ(f->path.time, 1);
      EXPECT_EQ(f->dead, c.removed);
    }
  }
  RingFighter* none = new RingFighter(static_cast<const Path*>(nullptr));
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->dead);
}

// Past its end a path runs straight on; once off screen by its bound the
// fighter goes, and not before its path is over.
TEST_F(RingFighterWorld, IsRemovedOffScreenOnlyOnceItsPathIsOver) {
  Path path;
  path.AddPoint(0, Vec2(-40.0f, 100.0f));  // starts off screen
  path.AddPoint(40, Vec2(40.0f, 100.0f));
  path.AddPoint(40, Vec2(-40.0f, 100.0f));  // and ends there, moving out at 2
  RingFighter* f = new RingFighter(&path);
  ASSERT_NE(f, nullptr);
  world().MergePending();
  int removed = 0;
  for (int tick = 1; tick <= 200 && removed == 0; ++tick) {
    Step();
    if (f->dead) removed = tick;
  }
  EXPECT_EQ(removed, 80) << "off screen by more than 16 as soon as its path ends";
}

}  // namespace
