#include "enemies/scene/hover_fighter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "enemies/paths/path.h"
#include "engine/core/angle.h"
#include "tests/enemies/scene/scene_fixture.h"
#include "world/core/collision.h"

namespace {

class HoverFighterWorld : public SceneWorld {
 protected:
  // The hover scene's flight: down 100 pixels to (x, y), hover 90 ticks,
  // sink away.
  static Path HoverPath(f32 x, f32 y) {
    Path p;
    p.AddPoint(0, Vec2(x, y - 100.0f));
    p.AddPointWithVelocity(60, Vec2(x, y), Vec2(0.0f, 0.0f));
    p.AddPointWithVelocity(90, Vec2(x, y), Vec2(0.0f, 0.0f));
    p.AddPointWithVelocity(200, Vec2(x, y + 180.0f), Vec2(0.0f, 1.0f));
    return p;
  }
};

TEST_F(HoverFighterWorld, IsABiggerRingFighterThatStaysUpright) {
  const Path path = HoverPath(160.0f, 40.0f);
  HoverFighter* f = new HoverFighter(&path);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->hitPoints, 20);
  EXPECT_EQ(f->gemValue, 5);
  EXPECT_EQ(f->shape, Circle24Shape);
  EXPECT_EQ(f->angle.value, HeadingTo(f->position, TheGame->playerPos)) << "built as a ring fighter";
  for (int tick = 1; tick <= 30; ++tick) {
    f->Update();
    EXPECT_EQ(f->angle.value, 0.0f);
  }
}

// Resting 91 ticks, it fires at rest ticks 15 and 35 only: two bursts of
// four fans of six, the first turned by 45 degrees. No random numbers.
TEST_F(HoverFighterWorld, FiresTwoBurstsPerRestTheFirstDiagonal) {
  const Path path = HoverPath(160.0f, 40.0f);
  HoverFighter* f = new HoverFighter(&path);
  ASSERT_NE(f, nullptr);
  std::map<int, std::vector<Bullet*>> fired;
  for (int tick = 1; tick <= 400 && !f->dead; ++tick) {
    std::vector<Bullet*> made = BulletsFiredBy(f, [f] { f->Update(); });
    if (!made.empty()) fired[f->age - f->stopFrame] = made;
  }
  ASSERT_EQ(fired.size(), 2u);
  ASSERT_EQ(fired.count(15), 1u);
  ASSERT_EQ(fired.count(35), 1u);
  for (const auto& [n, burst] : fired) {
    SCOPED_TRACE(n);
    ASSERT_EQ(burst.size(), 24u);
    const double base = n == 15 ? kPi / 4.0 : 0.0;
    for (int i = 0; i < 6; ++i) {
      const double lateral = (i - 3) * 0.6;  // -1.8 to +1.2: the fan leans
      for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(testing::Message() << "lane " << i << " fan " << j);
        const Bullet* b = burst[i * 4 + j];
        EXPECT_EQ(b->type, BulletTypes[6]);
        EXPECT_NEAR(b->position.x, 160.0, 1e-3);
        EXPECT_NEAR(b->position.y, 40.0, 1e-3);
        const double r = j * kPi / 2.0 + base;
        EXPECT_NEAR(b->velocity.x, lateral * std::cos(r) + 1.8 * std::sin(r), 1e-5);
        EXPECT_NEAR(b->velocity.y, lateral * std::sin(r) - 1.8 * std::cos(r), 1e-5);
        EXPECT_EQ(b->angle.value, HeadingOf(b->velocity));
        EXPECT_EQ(b->previousAngle.value, b->angle.value);
      }
    }
  }
  // The centre lane of the first burst flies on the diagonals, of the
  // second straight up, right, down and left.
  const Bullet* first = fired.at(15)[3 * 4];
  EXPECT_NEAR(std::fabs(first->velocity.x), std::fabs(first->velocity.y), 1e-5);
  const Bullet* second = fired.at(35)[3 * 4];
  EXPECT_NEAR(second->velocity.x, 0.0, 1e-6);
  EXPECT_NEAR(second->velocity.y, -1.8, 1e-6);
  EXPECT_TRUE(DrawnExactly(0));
}

// Off screen it goes only once its path is over, whichever way it moves.
TEST_F(HoverFighterWorld, IsRemovedOffScreenOnceItsPathIsOver) {
  const Path path = HoverPath(160.0f, 40.0f);
  HoverFighter* f = new HoverFighter(&path);
  ASSERT_NE(f, nullptr);
  EXPECT_LT(f->position.y, -24.0f) << "starts off screen";
  world().MergePending();
  int removed = 0;
  for (int tick = 1; tick <= 1000 && removed == 0; ++tick) {
    Step();
    if (f->dead) removed = tick;
  }
  // Ends at y 220 after 350 ticks, then sinks at 1 a tick past 240 + 24.
  EXPECT_EQ(removed, 350 + 45);
}

}  // namespace
