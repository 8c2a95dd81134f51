/*
 * Tests a ground cover that rises above the ship in the draw order once the ship comes near, and
 * then stays there. CountedCover counts its updates and writes its serial to the log the fixture
 * installs, so a test can see which objects ran in a step and in what order. The order matters
 * because raising the cover moves it within the same list the world is walking at that moment.
 */
#include "enemies/bosses/wreck_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/enemies/base/enemy_fixture.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"

namespace {

// A cover that counts its updates.
struct CountedCover : WreckCover {
  using WreckCover::WreckCover;
  void Update() override {
    ++updates;
    // The log is optional, so the cover also runs where no fixture has set one.
    if (UpdateLog != nullptr) UpdateLog->push_back(serial);
    WreckCover::Update();
  }
  int updates = 0;
};

class WreckCoverWorld : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    UpdateLog = &log;
  }
  void TearDown() override {
    // Unhooked before the base class tears down, so nothing can write to a log that is about to go
    // away with the fixture.
    UpdateLog = nullptr;
    EnemyWorld::TearDown();
  }

  CountedCover* MakeCover(Vec2 at) {
    CountedCover* cover = new CountedCover(at, nullptr, 0.0f);
    EXPECT_NE(cover, nullptr);
    // Merging puts the cover, and whatever else was made before it, into the world's list for the
    // next step.
    world().MergePending();
    return cover;
  }

  std::vector<u32> log;
};

TEST_F(WreckCoverWorld, TheShipWithinFortyPixelsRaisesItAboveTheShip) {
  // The limit itself is outside: 39.99 pixels raises the cover and exactly 40 does not.
  struct Case {
    const char* name;
    Vec2 player;
    bool raised;
  };
  const Vec2 at(100.0f, 100.0f);
  const Case cases[] = {
      {"right on it", Vec2(100.0f, 100.0f), true},
      {"just inside below", Vec2(100.0f, 139.99f), true},
      {"exactly 40 away", Vec2(100.0f, 140.0f), false},
      {"exactly 40 to the left", Vec2(60.0f, 100.0f), false},
      {"inside on the diagonal", Vec2(128.0f, 128.0f), true},    // 39.6
      {"outside on the diagonal", Vec2(129.0f, 129.0f), false},  // 41.0
      {"far away", Vec2(300.0f, 230.0f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new cover, since one that has risen does not go down again.
    world().ClearWorld();
    TheGame->playerPos = c.player;
    CountedCover* cover = MakeCover(at);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->order, DrawOrderWreckDecal) << "it starts among the ground decals";
    EXPECT_FALSE(cover->Raised());
    TheGame->StepWorld();
    EXPECT_EQ(cover->updates, 1);
    EXPECT_EQ(cover->Raised(), c.raised);
    EXPECT_EQ(cover->order, c.raised ? i32(DrawOrderWreckCover) : i32(DrawOrderWreckDecal));
    // It never moves.
    EXPECT_EQ(cover->position.x, at.x);
    EXPECT_EQ(cover->position.y, at.y);
    EXPECT_EQ(cover->previousPosition.x, at.x);
    EXPECT_EQ(cover->previousPosition.y, at.y);
    EXPECT_FALSE(cover->dead);
  }
}

TEST_F(WreckCoverWorld, StaysAboveTheShipAfterTheShipHasLeft) {
  TheGame->playerPos = Vec2(300.0f, 230.0f);
  CountedCover* cover = MakeCover(Vec2(160.0f, 48.0f));
  ASSERT_NE(cover, nullptr);
  for (int i = 0; i < 10; ++i) TheGame->StepWorld();
  EXPECT_FALSE(cover->Raised());
  // The ship is now 10 across and 12 down from the cover, about 15.6 pixels away.
  TheGame->playerPos = Vec2(170.0f, 60.0f);
  TheGame->StepWorld();
  EXPECT_TRUE(cover->Raised());
  TheGame->playerPos = Vec2(300.0f, 230.0f);
  for (int i = 0; i < 500; ++i) TheGame->StepWorld();
  EXPECT_TRUE(cover->Raised());
  EXPECT_FALSE(cover->dead) << "it lives until the world is cleared";
  // 10 steps before the visit, 1 during it and 500 after.
  EXPECT_EQ(cover->updates, 511);
}

TEST_F(WreckCoverWorld, RaisedInTheMiddleOfAStepEveryObjectRunsOnceAndItDrawsAfterTheShip) {
  // Stand-ins around the cover: the ground, gems, the ship, a controller.
  Probe* ground = new Probe(DrawOrderTileScroller);
  Probe* gem = new Probe(DrawOrderGem);
  Probe* ship = new Probe(DrawOrderPlayerShip);
  Probe* bullet = new Probe(DrawOrderBullet);
  Probe* controller = new Probe(DrawOrderController);
  ASSERT_NE(controller, nullptr);
  // Only 12 pixels from the cover, so it rises in the very first step.
  TheGame->playerPos = Vec2(160.0f, 60.0f);
  CountedCover* cover = MakeCover(Vec2(160.0f, 48.0f));
  ASSERT_NE(cover, nullptr);
  // The cover starts right behind the ground, ahead of the gem, so its move carries it past
  // objects that have not run yet.
  ASSERT_EQ(world().objects[1], cover);

  log.clear();
  TheGame->StepWorld();
  ASSERT_TRUE(cover->Raised());
  // This step's order is left open and only who ran is compared. Sorted lists keep repeats, so an
  // object run twice would show.
  std::vector<u32> updated = log;
  std::sort(updated.begin(), updated.end());
  std::vector<u32> everyone = {ground->serial, gem->serial,        ship->serial,
                               bullet->serial, controller->serial, cover->serial};
  std::sort(everyone.begin(), everyone.end());
  EXPECT_EQ(updated, everyone) << "no object twice, none skipped";

  // The draw pass walks the list from the front: the cover now comes after
  // the ship and its bullets, before the controllers.
  const std::vector<GameObject*> expected = {ground, gem, ship, bullet, cover, controller};
  ASSERT_EQ(world().objects.count, i32(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(world().objects[i32(i)], expected[i]) << i;

  log.clear();
  TheGame->StepWorld();
  // From the next step on, the update order follows the new list, with the cover between the
  // bullet and the controller.
  const std::vector<u32> next = {ground->serial, gem->serial,   ship->serial,
                                 bullet->serial, cover->serial, controller->serial};
  EXPECT_EQ(log, next);
}

}  // namespace
