/*
 * Checks which planes SpawnPlaneFormation creates for a mask, and that it cleans up when the pool
 * has no room for them. The planes are read from the pending list right after the call and never
 * stepped, so their order is creation order and their positions are those they were made with. The
 * second test fills the planes' pool class and compares the use of the movers' class before and
 * after.
 */
#include "enemies/planes/plane_formation.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemies/paths/line_mover.h"
#include "enemies/planes/medium_plane.h"
#include "enemies/planes/small_plane.h"
#include "engine/core/pools.h"
#include "tests/enemies/planes/plane_fixture.h"

namespace {

// What one member must turn out as: a MediumPlane if leader, else a SmallPlane, shifted by offset
// from the given line.
struct Member {
  bool leader;
  Vec2 offset;
  i32 fireDelay;
};

// Creation order is member order; bit i of the mask is member i.
TEST_F(PlaneWorld, FormationMakesTheMembersOfItsMaskOnParallelLines) {
  const Member leader = {true, Vec2(0, 0), 160};
  // The four small planes' delays rise by 15 in creation order, from 140 to 185.
  const Member inLeft = {false, Vec2(-24, -32), 140};
  const Member outRight = {false, Vec2(56, -16), 155};
  const Member outLeft = {false, Vec2(-56, -16), 170};
  const Member inRight = {false, Vec2(24, -32), 185};
  struct Case {
    int mask;
    std::vector<Member> members;
  };
  // 30 is 11110 in binary, all but the leader; 0x28 is 101000, where bit 3 picks outLeft and bit 5
  // has no member.
  const Case cases[] = {
      {0, {}},
      {1, {leader}},
      {30, {inLeft, outRight, outLeft, inRight}},
      {31, {leader, inLeft, outRight, outLeft, inRight}},
      {0x28, {outLeft}},  // bits past the fifth member are ignored
  };
  const Vec2 from(160.0f, -40.0f), to(160.0f, 280.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask);
    NextCase();
    SpawnPlaneFormation(&from, &to, 1.5f, c.mask);
    std::vector<PathEnemy*> planes = Pending<PathEnemy>();
    // Must stop the test on a mismatch, since the loop indexes both lists; for mask 0 it runs zero
    // times and planes[0] is not touched.
    ASSERT_EQ(planes.size(), c.members.size());
    for (size_t i = 0; i < planes.size(); ++i) {
      SCOPED_TRACE(i);
      const Member& m = c.members[i];
      EXPECT_EQ(dynamic_cast<MediumPlane*>(planes[i]) != nullptr, m.leader);
      EXPECT_EQ(dynamic_cast<SmallPlane*>(planes[i]) != nullptr, !m.leader);
      LineMover* mover = dynamic_cast<LineMover*>(planes[i]->mover);
      ASSERT_NE(mover, nullptr);
      EXPECT_EQ(mover->fireDelay, m.fireDelay);
      EXPECT_NE(planes[i]->gun, nullptr);
      // Every member is one tick down its own line: at the same place
      // relative to its offset.
      EXPECT_NEAR(planes[i]->position.x - m.offset.x, 160.0f, 1e-4);
      // Compared with the first plane made, whichever member that is, because mask 30 has no
      // leader to measure from.
      EXPECT_NEAR(planes[i]->position.y - m.offset.y, planes[0]->position.y - c.members[0].offset.y, 1e-4);
      EXPECT_GT(planes[i]->position.y - m.offset.y, -40.0f);
    }
  }
}

// A plane that cannot be made must not keep its mover.
TEST_F(PlaneWorld, FormationThatCannotBeMadeLeavesNoMoverBehind) {
  // Allocated and freed at once, only to learn which pool class serves this size.
  void* probe = PoolAlloc(sizeof(SmallPlane));
  ASSERT_NE(probe, nullptr);
  const int planeClass = PoolClassOf(probe);
  PoolFree(probe);
  probe = PoolAlloc(sizeof(LineMover));
  ASSERT_NE(probe, nullptr);
  const int moverClass = PoolClassOf(probe);
  PoolFree(probe);
  // With a shared class, filling it would stop the movers too, and the count below would prove
  // nothing.
  ASSERT_NE(planeClass, moverClass) << "the test needs the movers to be had";

  FillPoolClass(sizeof(SmallPlane), 0);
  // Taken after the filling and before the spawn, so that a difference can only come from movers
  // the spawn kept.
  const u32 moversBefore = PoolClassUsed(moverClass);
  const Vec2 from(100.0f, -40.0f), to(100.0f, 280.0f);
  SpawnPlaneFormation(&from, &to, 1.0f, 31);
  EXPECT_TRUE(Pending<PathEnemy>().empty());
  EXPECT_EQ(PoolClassUsed(moverClass), moversBefore);
}

}  // namespace
