#include <gtest/gtest.h>

#include <vector>

#include "enemies/base/path_enemy.h"
#include "enemies/guns/gun.h"
#include "enemies/paths/mover.h"
#include "tests/enemies/base/enemy_fixture.h"
#include "world/effects/gem.h"

namespace {

// What the fakes below saw, shared by the test.
struct Log {
  std::vector<i32> moveAges;
  std::vector<i32> gunTicks;
  std::vector<Vec2> muzzles;
  std::vector<i32> ownFireTicks;
  std::vector<char> destroyed;  // 'm' mover, 'g' gun
};

// Starts at `start` and flies at `velocity`; asks to fire on every move.
struct StraightMover : Mover {
  StraightMover(Log* log, Vec2 start, Vec2 velocity) : log(log), start(start), velocity(velocity) {}
  ~StraightMover() override { log->destroyed.push_back('m'); }
  void Move(PathEnemy* enemy) override {
    log->moveAges.push_back(enemy->age);
    if (moves == 0) {
      enemy->SetPosition(start);
      enemy->previousPosition = start - velocity;
    } else {
      enemy->SetPosition(enemy->position + velocity);
    }
    enemy->Fire(moves++);
  }
  Log* log;
  Vec2 start;
  Vec2 velocity;
  i32 moves = 0;
};

struct RecordingGun : Gun {
  explicit RecordingGun(Log* log) : log(log) {}
  ~RecordingGun() override { log->destroyed.push_back('g'); }
  void Fire(const Vec2* muzzle, i32 t) override {
    log->gunTicks.push_back(t);
    log->muzzles.push_back(*muzzle);
  }
  Log* log;
};

// A plane with its own muzzle rule, which only counts.
struct MuzzlePlane : PathEnemy {
  MuzzlePlane(Log* log, Mover* m, Gun* g) : PathEnemy(m, g), log(log) {}
  void Fire(i32 t) override { log->ownFireTicks.push_back(t); }
  Log* log;
};

}  // namespace

// The log outlives the world: the enemies still listed at the end delete
// their mover and gun when the world goes, and those write to it.
class PathEnemyTest : public EnemyWorld {
 protected:
  Log log;
};

TEST_F(PathEnemyTest, ConstructionPlacesItAndTheFirstFireGoesToTheGun) {
  StraightMover* m = new StraightMover(&log, Vec2(100.0f, 20.0f), Vec2(0.0f, 2.0f));
  RecordingGun* g = new RecordingGun(&log);
  ASSERT_NE(m, nullptr);
  ASSERT_NE(g, nullptr);
  MuzzlePlane* e = new MuzzlePlane(&log, m, g);
  ASSERT_NE(e, nullptr);

  EXPECT_EQ(e->mover, m);
  EXPECT_EQ(e->gun, g);
  EXPECT_EQ(e->position.x, 100.0f);
  EXPECT_EQ(e->position.y, 20.0f);
  EXPECT_EQ(e->previousPosition.y, 18.0f);
  EXPECT_EQ(log.moveAges, std::vector<i32>({0}));
  // The subclass's muzzle rule is not in force inside the base constructor.
  EXPECT_EQ(log.gunTicks, std::vector<i32>({0}));
  ASSERT_EQ(log.muzzles.size(), 1u);
  EXPECT_EQ(log.muzzles[0].x, 100.0f);
  EXPECT_TRUE(log.ownFireTicks.empty());

  world().MergePending();
  e->Update();
  EXPECT_EQ(log.moveAges, std::vector<i32>({0, 1}));  // moved after the age grew
  EXPECT_EQ(log.ownFireTicks, std::vector<i32>({1}));
  EXPECT_EQ(log.gunTicks.size(), 1u);
  EXPECT_EQ(e->previousPosition.y, 20.0f);
  EXPECT_EQ(e->position.y, 22.0f);
}

TEST_F(PathEnemyTest, BaseFireShootsTheGunFromTheCurrentPosition) {
  PathEnemy* e = new PathEnemy(new StraightMover(&log, Vec2(50.0f, 60.0f), Vec2(1.0f, 0.0f)),
                               new RecordingGun(&log));
  ASSERT_NE(e, nullptr);
  world().MergePending();
  e->Update();
  e->Update();
  EXPECT_EQ(log.gunTicks, std::vector<i32>({0, 1, 2}));
  ASSERT_EQ(log.muzzles.size(), 3u);
  EXPECT_EQ(log.muzzles[2].x, 52.0f);
  EXPECT_EQ(log.muzzles[2].y, 60.0f);
}

TEST_F(PathEnemyTest, WithoutAGunItNeverFiresAndWithoutAMoverItGoesAtOnce) {
  PathEnemy* unarmed = new PathEnemy(new StraightMover(&log, Vec2(50.0f, 60.0f), Vec2(1.0f, 0.0f)), nullptr);
  PathEnemy* stranded = new PathEnemy(nullptr, new RecordingGun(&log));
  ASSERT_NE(unarmed, nullptr);
  ASSERT_NE(stranded, nullptr);
  EXPECT_EQ(stranded->position.x, 0.0f);
  EXPECT_EQ(stranded->position.y, 0.0f);
  world().MergePending();
  unarmed->Update();
  stranded->Update();
  EXPECT_FALSE(unarmed->dead);
  EXPECT_TRUE(stranded->dead);
  EXPECT_EQ(stranded->age, 1);
  EXPECT_TRUE(log.gunTicks.empty());
}

TEST_F(PathEnemyTest, DeletesItsMoverThenItsGun) {
  PathEnemy* e = new PathEnemy(new StraightMover(&log, Vec2(50.0f, 60.0f), Vec2(1.0f, 0.0f)),
                               new RecordingGun(&log));
  ASSERT_NE(e, nullptr);
  world().MergePending();
  e->dead = true;
  TheGame->StepWorld();
  EXPECT_EQ(log.destroyed, std::vector<char>({'m', 'g'}));
}

// Start, velocity -> the update (1, 2, ...) after which the plane is gone,
// 0 for never within 60. Circle12Shape: margin 12 beyond each edge.
TEST_F(PathEnemyTest, CullsItselfOnceOutByItsShapesMargin) {
  struct Case {
    const char* name;
    Vec2 start;
    Vec2 velocity;
    int goneAfter;
  };
  const Case cases[] = {
      {"out to the right", Vec2(330.0f, 100.0f), Vec2(1.0f, 0.0f), 3},   // 333 > 332
      {"out at the bottom", Vec2(100.0f, 250.0f), Vec2(0.0f, 1.0f), 3},  // 253 > 252
      {"out to the left", Vec2(-10.0f, 100.0f), Vec2(-1.0f, 0.0f), 3},   // -13 < -12
      {"out at the top", Vec2(100.0f, -10.0f), Vec2(0.0f, -1.0f), 3},
      {"flying in from far left", Vec2(-100.0f, 100.0f), Vec2(2.0f, 0.0f), 0},
      {"flying in from below", Vec2(100.0f, 400.0f), Vec2(0.0f, -1.0f), 0},
      {"standing outside", Vec2(400.0f, 400.0f), Vec2(0.0f, 0.0f), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathEnemy* e = new PathEnemy(new StraightMover(&log, c.start, c.velocity), nullptr);
    ASSERT_NE(e, nullptr);
    world().MergePending();
    int goneAfter = 0;
    for (int tick = 1; tick <= 60 && goneAfter == 0; ++tick) {
      e->Update();
      if (e->dead) goneAfter = tick;
    }
    EXPECT_EQ(goneAfter, c.goneAfter);
    e->dead = true;
    // A cull removes the plane quietly: no score, no gems.
    EXPECT_EQ(TheGame->score, 0);
    EXPECT_TRUE(Pending<Gem>().empty());
  }
}
