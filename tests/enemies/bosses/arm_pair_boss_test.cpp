/*
 * Checks a boss built from a body and six segments that act as one target: damage to a segment is
 * charged to the body, and the segments vanish with it. The body places the segments from its own
 * position and age, so they stand in the right place only after it has thought. Expected poses and
 * boxes come from one table shared by the tests. The last test starts level 25 itself, to see that
 * the level goes on while the boss lives and ends with its death.
 */
#include "enemies/bosses/arm_pair_boss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/bosses/arm_pair_segment.h"
#include "engine/core/pools.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/enemies/bosses/boss_fixture.h"
#include "tests/enemies/stages/stage_world.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/blast.h"
#include "world/effects/bullet_type.h"
#include "world/effects/explosion.h"
#include "world/effects/player_bullet.h"
#include "world/effects/thrown_option.h"
#include "world/level/level_complete.h"

namespace {

// One segment as built: draw order, the two poses, and its box.
struct SegmentRow {
  i32 order;
  // Both poses are offsets from the body's position, not places on the screen.
  Vec2 poseA;
  Vec2 poseB;
  // Two opposite corners of the box, relative to the segment's own position.
  f32 x1, y1, x2, y2;
};
// Even rows are the right arm and odd rows the left, mirrored: the poses change the sign of x, and
// the box swaps and negates its x edges, so -38 to 36 becomes -36 to 38.
const SegmentRow kSegments[ArmPairBoss::kSegmentCount] = {
    {4001, Vec2(86, 0), Vec2(118, 0), -38, -35, 36, 32},    {4001, Vec2(-86, 0), Vec2(-118, 0), -36, -35, 38, 32},
    {4002, Vec2(86, 53), Vec2(118, 85), -26, -21, 32, 13},  {4002, Vec2(-86, 53), Vec2(-118, 85), -32, -21, 26, 13},
    {4003, Vec2(86, 88), Vec2(118, 152), -24, -21, 27, 13}, {4003, Vec2(-86, 88), Vec2(-118, 152), -27, -21, 24, 13},
};

// Exactly the same point, shown on failure.
::testing::AssertionResult Same(const Vec2& a, const Vec2& b) {
  // No tolerance is needed: the coordinates compared here are whole or half numbers of small size,
  // which f32 adds exactly.
  if (a.x == b.x && a.y == b.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// The body and its three segment pictures.
constexpr int kArmBossFrames = 4;

class ArmPairWorld : public BossWorld {
 protected:
  ArmPairBoss* Spawn() { return SpawnBoss<ArmPairBoss>(); }

  // Sunk to its resting height, its arms placed there by one update.
  ArmPairBoss* SpawnResting() {
    ArmPairBoss* boss = Spawn();
    if (boss == nullptr) return nullptr;
    boss->SetPosition(Vec2(160.0f, ArmPairBoss::kRestY));
    // Moving the previous position too keeps the jump from counting as one tick's movement.
    boss->previousPosition = boss->position;
    // Setting the body's position does not move the segments; this update does.
    TheGame->StepWorld();
    return boss;
  }

  static ArmPairSegment* Slot(ArmPairBoss* boss, int i) {
    // Null stands both for a slot beyond the list and for one whose segment is missing, so callers
    // need a single check.
    return i < boss->segments.count ? boss->segments[i].Get() : nullptr;
  }

  ScopedSpriteSet sprites{ArmBossSprites, kArmBossFrames};
};

TEST_F(ArmPairWorld, IsBuiltWithSixMirroredSegmentsThatItsFirstThinkPlaces) {
  // Set before the boss is spawned, because the segments take their frames when they are built.
  // Picture 0 is the body's and keeps its values.
  for (int i = 1; i < kArmBossFrames; ++i) {
    ArmBossSprites[i].s0 = 0.25f;
    ArmBossSprites[i].ds = 0.125f;
    ArmBossSprites[i].width = 40;
    ArmBossSprites[i].pivotX = 10.0f;
  }
  ArmPairBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->hitPoints, 1200);
  EXPECT_EQ(boss->bombLockout, 0);
  EXPECT_EQ(boss->group, GroupEnemies);
  ASSERT_EQ(boss->shape, &boss->hitShape);
  // The constructor's think took the first step down.
  EXPECT_EQ(boss->position.x, 160.0f);
  // The start height of -42 plus one step of half a pixel.
  EXPECT_EQ(boss->position.y, -41.5f);
  ASSERT_EQ(boss->segments.count, 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const SegmentRow& row = kSegments[i];
    ArmPairSegment* s = Slot(boss, i);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->index, i);
    EXPECT_EQ(s->boss.Get(), boss);
    EXPECT_EQ(s->order, row.order);
    EXPECT_EQ(s->group, GroupEnemies) << "touching a segment is touching an enemy";
    EXPECT_EQ(s->gemValue, 0);
    EXPECT_TRUE(Same(s->poseA, row.poseA));
    EXPECT_TRUE(Same(s->poseB, row.poseB));
    EXPECT_TRUE(Same(s->position, boss->position + row.poseA));
    ASSERT_EQ(s->shape, &s->hitShape);
    ASSERT_EQ(s->hitShape.polygon.count, 4);
    EXPECT_TRUE(Same(s->hitShape.polygon[0], Vec2(row.x1, row.y1)));
    EXPECT_TRUE(Same(s->hitShape.polygon[2], Vec2(row.x2, row.y2)));
    // The left side reads its picture from the right edge back.
    const bool left = i % 2 != 0;
    // Mirrored by hand: the left side starts at 0.25 + 0.125 = 0.375 and runs back by 0.125, and
    // the pivot becomes 40 - 10 = 30.
    EXPECT_EQ(s->frame.s0, left ? 0.375f : 0.25f);
    EXPECT_EQ(s->frame.ds, left ? -0.125f : 0.125f);
    EXPECT_EQ(s->frame.pivotX, left ? 30.0f : 10.0f);
  }
}

TEST_F(ArmPairWorld, ArmsFoldAndSpreadEveryHundredTicksOfTheBodysAge) {
  ArmPairBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  int sinking = 0;
  for (int tick = 0; tick < 320; ++tick) {
    // Taken before the step, as the pose follows the age the body has when it thinks: 99 is still
    // folded, 100 is spread.
    const i32 age = boss->age;
    const f32 y = boss->position.y;
    TheGame->StepWorld();
    if (boss->position.y != y) ++sinking;
    // Ages 0 to 99 give pose A, 100 to 199 pose B, and so on, so 320 ticks see the arms spread,
    // fold and spread again, partly while the body still sinks.
    const bool folded = (age / 100) % 2 == 0;
    for (int i = 0; i < 6; ++i) {
      ArmPairSegment* s = Slot(boss, i);
      ASSERT_NE(s, nullptr);
      ASSERT_TRUE(Same(s->position, boss->position + (folded ? kSegments[i].poseA : kSegments[i].poseB)))
          << "age " << age << " segment " << i;
    }
  }
  // 176 half-pixel steps from -42, the first in the constructor.
  EXPECT_EQ(sinking, 175);
  EXPECT_EQ(boss->position.y, 46.0f);
}

TEST_F(ArmPairWorld, HitsOnASegmentCostTheBody) {
  // Read from the bullet table, so the expected loss follows a change of the shot's damage.
  const i32 shot = BulletTypes[0]->damage;
  struct Case {
    const char* name;
    bool thrown;
    int segment;
    Vec2 offset;  // from the segment
    i32 hitPoints;
    // A thrown pod costs 90, so 1200 becomes 1110, while 60 stops at 0.
    i32 left;
  };
  const Case cases[] = {
      {"a shot on the upper right arm", false, 0, Vec2(0, 0), 1200, 1200 - shot},
      {"a shot on the lower left arm", false, 5, Vec2(0, 0), 1200, 1200 - shot},
      // Its burst touches the lowest right segment alone.
      {"a thrown pod", true, 4, Vec2(0, 12), 1200, 1110},
      {"a thrown pod on the last hit points", true, 4, Vec2(0, 12), 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    ArmPairBoss* boss = SpawnResting();
    ASSERT_NE(boss, nullptr);
    boss->hitPoints = c.hitPoints;
    ArmPairSegment* segment = Slot(boss, c.segment);
    ASSERT_NE(segment, nullptr);
    const Vec2 at = segment->position + c.offset;
    GameObject* hitter = c.thrown ? static_cast<GameObject*>(new ThrownOption(Vec2(160, 220), at))
                                  : static_cast<GameObject*>(new PlayerBullet(at, 0.0f, false));
    ASSERT_NE(hitter, nullptr);
    WeakRef<GameObject> alive = hitter;
    // The world may delete the hitter during a step, so the weak reference must be tested before
    // the pointer is read. The limit of 40 steps ends the loop if nothing is hit.
    for (int i = 0; i < 40 && alive.Get() != nullptr && !hitter->dead; ++i) TheGame->StepWorld();
    EXPECT_EQ(boss->hitPoints, c.left);
    EXPECT_EQ(segment->hitPoints, 5) << "the segment itself takes nothing";
    EXPECT_EQ(segment->hitFlash, 0);
    EXPECT_FALSE(segment->dead);
  }
}

TEST_F(ArmPairWorld, ASmartBombCountsOnceATickHoweverManyPartsItCovers) {
  ArmPairBoss* boss = SpawnResting();
  ASSERT_NE(boss, nullptr);
  // 100 a hit tick; its three hit ticks cover the body and two, then all
  // six segments.
  Blast* blast = new Blast(boss->position, 200, 300);
  ASSERT_NE(blast, nullptr);
  WeakRef<Blast> wave = blast;
  std::vector<i32> losses;
  for (int i = 0; i < 40 && wave.Get() != nullptr; ++i) {
    const i32 before = boss->hitPoints;
    TheGame->StepWorld();
    if (boss->hitPoints != before) {
      // One entry for each step that cost the body anything. If each covered part were charged
      // separately, the first would be 300, for the body and two segments, instead of 100.
      losses.push_back(before - boss->hitPoints);
      EXPECT_EQ(boss->hitFlash, 8);
    }
  }
  EXPECT_EQ(losses, (std::vector<i32>{100, 100, 100}));
  EXPECT_EQ(boss->hitPoints, 900);
}

TEST_F(ArmPairWorld, DeathTakesTheSegmentsWithItAndEndsTheLevel) {
  struct Case {
    i32 multiplier;
    i64 score;
  };
  const Case cases[] = {{1, 500}, {4, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    NextCase();
    // The cases share one game, so score, level flag and multiplier are set anew to keep the first
    // death out of the second result.
    TheGame->score = 0;
    TheGame->levelFinished = 0;
    TheGame->multiplier = c.multiplier;
    ArmPairBoss* boss = SpawnResting();
    ASSERT_NE(boss, nullptr);
    std::vector<WeakRef<ArmPairSegment>> arms;
    std::vector<Vec2> where;
    for (int i = 0; i < 6; ++i) {
      // Positions are copied and the segments held weakly, because the segments are gone by the
      // time both are compared.
      arms.push_back(Slot(boss, i));
      where.push_back(Slot(boss, i)->position);
    }
    boss->TakeDamage(5000, DamageHit);
    EXPECT_FALSE(boss->dead) << "it dies at its next update";
    EXPECT_EQ(Merged<ArmPairSegment>().size(), 6u);

    const Vec2 at = boss->position;
    const u32 firstSerial = world().nextSerial;
    TheGame->StepWorld();
    EXPECT_TRUE(boss->dead);
    EXPECT_TRUE(Merged<ArmPairSegment>().empty());
    // A small explosion for each segment, in slot order, then the big one.
    std::vector<Explosion*> blasts;
    // The serial filter drops explosions older than this death, such as those of the previous
    // case.
    for (Explosion* e : Merged<Explosion>())
      if (e->serial >= firstSerial) blasts.push_back(e);
    ASSERT_EQ(blasts.size(), 7u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(blasts[i]->scale, 2.0f);
      EXPECT_TRUE(Same(blasts[i]->position, where[i]));
    }
    EXPECT_EQ(blasts[6]->scale, 4.0f);
    EXPECT_TRUE(Same(blasts[6]->position, at));
    EXPECT_EQ(TheGame->score, c.score) << "the segments score nothing";
    EXPECT_EQ(TheGame->levelFinished, 1);
    EXPECT_EQ(Merged<LevelComplete>().size(), 1u);

    TheGame->StepWorld();
    // Checked one step after the death: by now the segments are deleted, not merely absent from
    // the list.
    for (const WeakRef<ArmPairSegment>& arm : arms) EXPECT_EQ(arm.Get(), nullptr);
  }
}

TEST_F(ArmPairWorld, ASegmentThePoolsCannotGiveLeavesItsSlotEmpty) {
  // All three share one pool class: the body, its slot storage, and then
  // room for two segments.
  FillPoolClass(sizeof(ArmPairSegment), 4);
  ArmPairBoss* boss = Spawn();
  ASSERT_NE(boss, nullptr);
  ReleasePoolClass();
  ASSERT_EQ(boss->segments.count, 6);
  // The list keeps its full length of six, so a segment's index still matches its row in the
  // table; slots 2 to 5 are simply null.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Slot(boss, i) != nullptr, i < 2) << i;
  // Brings the body's age into the 100 to 199 range, hence pose B below, and makes it think many
  // times with empty slots.
  for (int i = 0; i < 150; ++i) TheGame->StepWorld();
  ASSERT_NE(Slot(boss, 1), nullptr);
  EXPECT_TRUE(Same(Slot(boss, 1)->position, boss->position + kSegments[1].poseB));

  boss->TakeDamage(5000, DamageHit);
  TheGame->StepWorld();
  EXPECT_TRUE(boss->dead);
  EXPECT_TRUE(Merged<ArmPairSegment>().empty());
  EXPECT_EQ(TheGame->levelFinished, 1);
  // The refused segments were intended, so the count is cleared and does not carry over past this
  // test.
  PoolRefusals = 0;
}

class ArmPairStage : public StageWorld {
 public:
  ArmPairStage() : StageWorld("arm_pair_stage") {}
};

TEST_F(ArmPairStage, LevelTwentyFiveEndsOnlyWhenTheBossIsDestroyed) {
  game().NewGame(25);
  Tick();
  ArmPairBoss* boss = Find<ArmPairBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(Count<ArmPairSegment>(), 6);
  // Time alone must not finish the level: the same boss is still there after 300 ticks.
  Ticks(300);
  ASSERT_EQ(Find<ArmPairBoss>(), boss);
  EXPECT_EQ(game().levelFinished, 0);
  EXPECT_EQ(Count<LevelComplete>(), 0);

  boss->TakeDamage(5000, DamageHit);
  Tick();
  EXPECT_EQ(game().levelFinished, 1);
  EXPECT_EQ(Count<LevelComplete>(), 1);
  EXPECT_EQ(Find<ArmPairBoss>(), nullptr);
  EXPECT_EQ(Count<ArmPairSegment>(), 0);
}

}  // namespace
