/*
 * Checks a thrown pod's eased flight and the burst that ends it, driving Update by hand so that
 * each tick can be compared with a formula. The first test follows the path and the flash for
 * several distances; the second lets a pod burst on the spot among gems and targets. New objects
 * wait in the pending list until MergePending, and both tests rely on that difference.
 */
#include "world/effects/thrown_option.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/world/effects/effects_fixture.h"
#include "world/core/collision.h"
#include "world/core/object_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"

namespace {

using ThrowWorld = EffectsWorld;

TEST_F(ThrowWorld, PodEasesOutOntoTheTargetAndBurstsOnTheNextUpdate) {
  struct Case {
    const char* name;
    Vec2 start;
    Vec2 target;
    int landing;  // the update that reaches the target
  };
  const Vec2 ship(100, 200);
  // Flight ticks are the distance divided by 10, rounded down, and kept within 1 to 20: 199 gives
  // 19, 5 is raised to 1, 250 is cut to 20. Landing is one update later.
  const Case cases[] = {
      {"distance 0: n = 1", ship, Vec2(100, 200), 2},
      {"distance 5: n = 1", ship, Vec2(105, 200), 2},
      {"distance 50: n = 5", ship, Vec2(100, 150), 6},
      {"distance 199: n = 19", ship, Vec2(100, 1), 20},
      {"distance 250: n = 20", ship, Vec2(250, 0), 21},
      {"distance 5000: n = 20", ship, Vec2(5100, 200), 21},
      // 19.9999992 exactly, but the vector's length rounds to 20 in f32.
      {"distance 20 in f32: n = 2", Vec2(0, 0), Vec2(12, std::nextafter(16.0f, 0.0f)), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 start = c.start;
    ThrownOption* pod = new ThrownOption(start, c.target);
    ASSERT_NE(pod, nullptr);
    EXPECT_EQ(pod->order, DrawOrderThrownOption);
    EXPECT_EQ(pod->group, GroupOptions);
    EXPECT_EQ(pod->shape, ThrownOptionShape);
    const i32 n = c.landing - 1;
    EXPECT_EQ(pod->FlightTicks(), n);
    for (int u = 1; u <= c.landing; ++u) {
      pod->Update();
      ASSERT_FALSE(pod->dead) << u;
      // The first update leaves the pod at its start, since k is 1 there. With n = 5 over 50
      // pixels, update 2 has k = 0.8 and stands 18 pixels along; update 6 has k = 0 and lands.
      const double k = double(n - (u - 1)) / n;
      const double along = 1.0 - k * k;
      ASSERT_NEAR(pod->position.x, start.x + (c.target.x - start.x) * along, 1e-3) << u;
      ASSERT_NEAR(pod->position.y, start.y + (c.target.y - start.y) * along, 1e-3) << u;
    }
    EXPECT_EQ(pod->position.x, c.target.x);
    EXPECT_EQ(pod->position.y, c.target.y);
    EXPECT_TRUE(Pending<Explosion>().empty());
    pod->Update();
    EXPECT_TRUE(pod->dead) << "bursts on update " << c.landing + 1;
    const std::vector<Explosion*> flashes = Pending<Explosion>();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->scale, BombFlashScale);
    EXPECT_EQ(flashes[0]->position.x, c.target.x);
    EXPECT_EQ(flashes[0]->position.y, c.target.y);
    flashes[0]->dead = true;
    // Merging empties the pending list, so the next case again starts with no explosion waiting.
    world().MergePending();
  }
}

TEST_F(ThrowWorld, BurstCallsInNearGemsAndHurtsEnemiesAtItsCentre) {
  const Vec2 at(160, 100);
  struct GemCase {
    const char* name;
    Vec2 offset;
    int kind;
    i16 homing;
    int kindAfter;
    i16 homingAfter;
  };
  // Reach 64 (+ the gem's 1).
  const GemCase gems[] = {
      {"lying, near", Vec2(40, 30), GemDropped, 0, GemThrownOption, 1},
      {"lying, at the edge", Vec2(0, 65), GemDropped, 0, GemThrownOption, 1},
      {"lying, too far", Vec2(0, 66), GemDropped, 0, GemDropped, 0},
      {"already homing", Vec2(10, 0), GemDropped, 1, GemDropped, 1},
      {"a boss's, homing", Vec2(0, 10), GemBossBullet, 1, GemBossBullet, 1},
  };
  std::vector<Gem*> made;
  for (const GemCase& g : gems) {
    Gem* gem = new Gem(at + g.offset, g.kind, 1);
    ASSERT_NE(gem, nullptr);
    gem->homing = g.homing;
    made.push_back(gem);
  }
  // Reach 24 + 12.
  Target* hit = new Target(at + Vec2(36, 0));
  // One pixel beyond the reach of 36, so the two targets pin the limit from both sides.
  Target* missed = new Target(at + Vec2(37, 0));
  Target* pending = nullptr;
  world().MergePending();
  ThrownOption* pod = new ThrownOption(at, at);
  world().MergePending();
  // Made after the last merge, this target sits right at the centre but is not yet in the list the
  // burst searches.
  pending = new Target(at);  // live list only
  // Start and target coincide, so n is 1: the pod lands on update 2 and bursts on update 3.
  for (int u = 0; u < 3; ++u) pod->Update();
  ASSERT_TRUE(pod->dead);

  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(gems[i].name);
    EXPECT_EQ(made[i]->kind, gems[i].kindAfter);
    EXPECT_EQ(made[i]->homing, gems[i].homingAfter);
  }
  ASSERT_EQ(hit->hits.size(), 1u);
  EXPECT_EQ(hit->hits[0].amount, 200);
  EXPECT_EQ(hit->hits[0].kind, DamageThrownOption);
  EXPECT_TRUE(missed->hits.empty());
  EXPECT_TRUE(pending->hits.empty());
}

}  // namespace
