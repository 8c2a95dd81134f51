/*
 * Tests the player's shots, the sparks and sounds of their hits, explosions and the aiming cross
 * hair. A shot's Update looks for an enemy, moves and looks again; a hit deals damage, makes a
 * spark and kills the shot, and the spark asks for the throttled hit sound. Objects must be merged
 * into the world before shots can find them. Random draws are compared with a reference generator
 * that has to stay in step, so the tests fix both the number and the order of draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/sound_ids.h"
#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "tests/support/draw_recorder.h"
#include "tests/world/effects/effects_fixture.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet_type.h"
#include "world/effects/cross_hair.h"
#include "world/effects/explosion.h"
#include "world/effects/hit_spark.h"
#include "world/effects/player_bullet.h"

namespace {

using ShotWorld = EffectsWorld;

TEST_F(ShotWorld, ShotIsATypeZeroBulletOfThePlayer) {
  struct Case {
    const char* name;
    bool fromOption;
    f32 heading;
    Vec2 velocity;
    i32 order;
  };
  const f32 tilt = 0.3f;
  const Case cases[] = {
      {"ship, straight up", false, 0.0f, Vec2(0.0f, -12.0f), 8000},
      {"pod, straight up", true, 0.0f, Vec2(0.0f, -9.0f), 8001},
      {"pod, tilted", true, tilt, Vec2(f32(9.0 * std::sin(tilt)), f32(-9.0 * std::cos(tilt))), 8001},
  };
  Probe* ship = new Probe(DrawOrderPlayerShip, GroupPlayerShip);
  ASSERT_NE(ship, nullptr);
  // The shot takes its owner from the game's current object, so the ship has to be set here before
  // any shot is made.
  TheGame->currentObject = ship;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerBullet* shot = new PlayerBullet(Vec2(100, 150), c.heading, c.fromOption);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->fromOption, c.fromOption ? 1 : 0);
    EXPECT_EQ(shot->group, GroupPlayerShots);
    EXPECT_EQ(shot->order, c.order);
    EXPECT_EQ(shot->type, BulletTypes[0]);
    EXPECT_EQ(shot->shape, BulletTypes[0]->shape);
    EXPECT_NEAR(shot->velocity.x, c.velocity.x, 1e-5);
    EXPECT_NEAR(shot->velocity.y, c.velocity.y, 1e-5);
    EXPECT_EQ(shot->owner.Get(), ship);
  }
  TheGame->currentObject = nullptr;
  // Both generators give their next value here. They agree only if the game's one was not advanced
  // by the three constructors.
  EXPECT_EQ(Random(), ReferenceDraw()) << "making a shot draws nothing";
}

// Frame 0 of the shot set at the place between its last two positions, turned
// to its heading, at scale 1.
TEST_F(ShotWorld, ShotDrawsItsFrameWhereTheFractionPutsIt) {
  DrawRecorder drawn;
  drawn.Provide(PlayerBulletSprites, 5);
  struct Case {
    const char* name;
    bool fromOption;
    f32 heading;
    f32 t;
    bool moved;  // one update: 12 pixels up for the ship's shot
    Vec2 at;
  };
  // One update takes the ship's shot from y 150 to 138, so a fraction of 0.25 draws it at 150 - 3
  // = 147. A shot that has not moved has equal positions and ignores the fraction; fraction 0
  // shows the place before the move.
  const Case cases[] = {
      {"new", false, 0.0f, 0.5f, false, Vec2(100, 150)},
      {"a quarter on", false, 0.0f, 0.25f, true, Vec2(100, 147)},
      {"three quarters on", false, 0.0f, 0.75f, true, Vec2(100, 141)},
      {"all the way", false, 0.0f, 1.0f, true, Vec2(100, 138)},
      {"a pod's, tilted", true, 0.3f, 0.0f, true, Vec2(100, 150)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerBullet* shot = new PlayerBullet(Vec2(100, 150), c.heading, c.fromOption);
    ASSERT_NE(shot, nullptr);
    if (c.moved) shot->Update();
    ASSERT_FALSE(shot->dead);
    shot->Draw(c.t);
    EXPECT_EQ(drawn.Take(), std::vector<DrawCall>{DrawnFrame(PlayerBulletSprites, 0, c.at, c.heading, 1.0f)});
    shot->dead = true;
  }
}

// A shot strikes at most one enemy per update. When it already overlaps one it dies where it
// stands, so its y stays at 100 instead of moving on to 88.
TEST_F(ShotWorld, ShotHitsTheFirstEnemyItTouchesBeforeOrAfterItsMove) {
  struct Case {
    const char* name;
    Vec2 from;
    std::vector<Vec2> enemies;  // filed in this order
    int struck;                 // index of the one enemy hit, -1 none
    f32 yAfter;                 // the shot's y after its update
  };
  // Reach 21 (radius 9 + 12); a move is 12 up.
  const Case cases[] = {
      {"overlapping at creation: hit before moving", Vec2(100, 100), {Vec2(100, 100)}, 0, 100.0f},
      {"reached by the move (30, then 18)", Vec2(100, 140), {Vec2(100, 110)}, 0, 128.0f},
      {"out of reach", Vec2(100, 140), {Vec2(100, 90)}, -1, 128.0f},
      {"two at once: the last filed only", Vec2(100, 100), {Vec2(100, 100), Vec2(104, 100)}, 1, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartOnHeap();
    std::vector<Target*> enemies;
    for (const Vec2& at : c.enemies) enemies.push_back(new Target(at));
    PlayerBullet* shot = new PlayerBullet(c.from, 0.0f, false);
    // Enemies and shot join the live list together, in the order they were made; the case with two
    // enemies depends on that order.
    world().MergePending();
    shot->Update();

    for (size_t i = 0; i < enemies.size(); ++i) {
      if (int(i) == c.struck) {
        ASSERT_EQ(enemies[i]->hits.size(), 1u) << i;
        EXPECT_EQ(enemies[i]->hits[0].amount, 1);
        EXPECT_EQ(enemies[i]->hits[0].kind, DamageHit);
      } else {
        EXPECT_TRUE(enemies[i]->hits.empty()) << i;
      }
    }
    EXPECT_EQ(shot->dead, c.struck >= 0);
    EXPECT_EQ(shot->position.y, c.yAfter);
    const std::vector<HitSpark*> sparks = Pending<HitSpark>();
    if (c.struck < 0) {
      EXPECT_TRUE(sparks.empty());
      EXPECT_EQ(Random(), ReferenceDraw()) << "a miss draws nothing";
      continue;
    }
    // Jitter across the upward heading, half a move ahead; then the
    // spark's own speed and order.
    ASSERT_EQ(sparks.size(), 1u);
    // These reference draws must be taken in the order the game takes them: the jitter, then the
    // spark's speed, then its drawing order. Swapping two would compare the wrong values.
    const f32 r = ReferenceRange(-6.0f, 6.0f);
    // The sum is made in double and narrowed once, because the comparison is exact.
    EXPECT_EQ(sparks[0]->position.x, f32(100.0 + double(r)));
    EXPECT_EQ(sparks[0]->position.y, c.yAfter - 6.0f);
    const u32 speedDraw = ReferenceDraw();
    const u32 orderDraw = ReferenceDraw();
    // Masking with 16 leaves 0 or 16, so a spark's speed is either 16 or 32.
    EXPECT_EQ(sparks[0]->speed, i32(speedDraw & 16u) + 16);
    // The low four bits give 0 to 15, which puts the order between 8985 and 9000.
    EXPECT_EQ(sparks[0]->order, 9000 - i32(orderDraw & 15u));
    EXPECT_EQ(Random(), ReferenceDraw()) << "exactly three draws per hit";
    EXPECT_EQ(sound.played.size(), 1u);
    sound.played.clear();
    // The test clock stands still at 1000. Without this the next case's hit would come 0 ms after
    // this one and be swallowed.
    HitSoundLastTime = 0;
  }
}

// The shot's death follows from the contact, not from damage being taken: the two are 10 pixels
// apart, well inside their combined reach.
TEST_F(ShotWorld, ShotThatHitsAnObjectIgnoringDamageStillDies) {
  Probe* wall = new Probe(DrawOrderEnemy, GroupEnemies, Circle24Shape, Vec2(50, 50));
  PlayerBullet* shot = new PlayerBullet(Vec2(50, 60), 0.0f, false);
  world().MergePending();
  shot->Update();
  EXPECT_TRUE(shot->dead);
  EXPECT_FALSE(wall->dead);
}

TEST_F(ShotWorld, SparkThatCannotBeMadeLeavesTheHitAndOnlyTheJitterDraw) {
  Target* enemy = new Target(Vec2(100, 100));
  PlayerBullet* shot = new PlayerBullet(Vec2(100, 100), 0.0f, false);
  world().MergePending();
  // Leaves no room in the pool for a spark, so creating one fails while the hit itself goes on.
  FillPoolClass(sizeof(HitSpark), 0);
  shot->Update();
  EXPECT_EQ(enemy->hits.size(), 1u);
  EXPECT_TRUE(shot->dead);
  EXPECT_TRUE(Pending<HitSpark>().empty());
  EXPECT_TRUE(sound.played.empty()) << "the sound comes with the spark";
  // The jitter is drawn before the spark is created, so that one draw is spent even though the
  // spark's own two never happen.
  SkipReference(1);
  EXPECT_EQ(Random(), ReferenceDraw());
}

// A shot exactly on the margin lives on. From y 3 the first update reaches -9 and keeps it, the
// second reaches -21 and culls it; a pod's shot from x 320 stands at 329, then dies at 338.
TEST_F(ShotWorld, ShotIsCulledPastTheEdgeItFliesTowardsAndNeverAges) {
  struct Case {
    const char* name;
    Vec2 from;
    f32 heading;
    bool fromOption;
    int liveUpdates;  // updates before the one that culls it
  };
  // Margin 9 (the type's radius): up dies below y -9, right (a pod's
  // 9 per tick) past x 329.
  const Case cases[] = {
      {"up, from y 0", Vec2(100, 0), 0.0f, false, 0},
      {"up, from y 3 (exactly -9 first)", Vec2(100, 3), 0.0f, false, 1},
      {"up, from the bottom", Vec2(100, 240), 0.0f, false, 20},
      {"right, a pod's", Vec2(320, 100), kPi / 2, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerBullet* shot = new PlayerBullet(c.from, c.heading, c.fromOption);
    ASSERT_NE(shot, nullptr);
    for (int u = 0; u < c.liveUpdates; ++u) {
      shot->Update();
      ASSERT_FALSE(shot->dead) << u;
    }
    // Kept to show that the culling update leaves the velocity as it was.
    const Vec2 v = shot->velocity;
    shot->Update();
    EXPECT_TRUE(shot->dead);
    EXPECT_EQ(shot->age, 0);
    EXPECT_EQ(shot->velocity.x, v.x);
    EXPECT_EQ(shot->velocity.y, v.y);
  }
}

// The throttle lets one sound through and counts the hits that fall in the 60 ms after it. The
// probe takes no damage, so it is still there for each of the ten shots.
TEST_F(ShotWorld, TenHitsInOneWindowPlayOneSound) {
  new Probe(DrawOrderEnemy, GroupEnemies, Circle24Shape, Vec2(160, 100));  // takes no damage
  world().MergePending();
  sound.now = 5000;
  for (int i = 0; i < 10; ++i) {
    PlayerBullet* shot = new PlayerBullet(Vec2(160, 100), 0.0f, false);
    world().MergePending();
    sound.now = 5000 + u32(i) * 6;  // 5000 .. 5054
    shot->Update();
    ASSERT_TRUE(shot->dead) << i;
  }
  ASSERT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(sound.played[0].id, SoundHit);
  // Nothing had been swallowed before this hit, so it plays at a third of full volume, 42 in whole
  // numbers.
  EXPECT_EQ(sound.played[0].volume, 128 / 3);
  EXPECT_EQ(HitSoundSkipped, 9);

  // The first hit past the window is the only other sound, at full volume
  // for the hits it stands for.
  sound.now = 5061;
  new HitSpark(Vec2(10, 10), true);
  // One millisecond after the second sound, so this one is swallowed and becomes the new count of
  // 1.
  sound.now = 5062;
  new HitSpark(Vec2(10, 10), true);
  ASSERT_EQ(sound.played.size(), 2u);
  EXPECT_EQ(sound.played[1].volume, 128);
  EXPECT_EQ(HitSoundLastTime, 5061u);
  EXPECT_EQ(HitSoundSkipped, 1);
}

TEST_F(ShotWorld, HitSoundVolumeCountsTheSwallowedHits) {
  struct Case {
    const char* name;
    u32 last;
    u32 now;
    int skipped;
    bool heard;
    int volume;
  };
  // Volume is 128 times the hits stood for, divided by 3 and capped at 128: one hit gives 42, two
  // give 85, three or more give 128. A gap of exactly 60 ms is still inside the window. Across the
  // wrap the unsigned difference is 26, so that hit is swallowed too.
  const Case cases[] = {
      {"alone", 100, 161, 0, true, 42},
      {"after one swallowed", 100, 200, 1, true, 85},
      {"after many", 100, 200, 7, true, 128},
      {"inside the window", 100, 160, 0, false, 0},
      {"across a clock wrap", 0xfffffff0u, 10, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound.played.clear();
    HitSoundLastTime = c.last;
    HitSoundSkipped = c.skipped;
    sound.now = c.now;
    PlayHitSound();
    ASSERT_EQ(sound.played.size(), c.heard ? 1u : 0u);
    if (c.heard) {
      EXPECT_EQ(sound.played[0].volume, c.volume);
      EXPECT_EQ(HitSoundSkipped, 0);
      EXPECT_EQ(HitSoundLastTime, c.now);
    } else {
      // A swallowed hit leaves the time alone. If it moved the time, steady fire would keep the
      // window open and silence the sound for good.
      EXPECT_EQ(HitSoundSkipped, c.skipped + 1);
      EXPECT_EQ(HitSoundLastTime, c.last);
    }
  }
}

TEST_F(ShotWorld, SparkWithoutSoundLeavesTheThrottleAlone) {
  sound.now = 90000;
  new HitSpark(Vec2(10, 10), false);
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(HitSoundLastTime, 0u);
  EXPECT_EQ(HitSoundSkipped, 0);
}

// Each frame lasts until the speeds add up to 64: four updates at 16, two at 32. After 256 the
// spark dies. Its frames are 1 to 4 of the shot's set, whose frame 0 is the shot itself.
TEST_F(ShotWorld, SparkRunsItsFourFramesAtItsSpeed) {
  ScopedSpriteSet sprites(PlayerBulletSprites, 5);
  struct Case {
    i32 speed;
    int lifeUpdates;
    std::vector<int> frames;  // before each update
  };
  const Case cases[] = {
      {16, 16, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}},
      {32, 8, {1, 1, 2, 2, 3, 3, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    HitSpark* spark = new HitSpark(Vec2(30, 40), false);
    ASSERT_NE(spark, nullptr);
    EXPECT_GE(spark->order, 8985);
    EXPECT_LE(spark->order, 9000);
    EXPECT_EQ(spark->group, GroupNone);
    EXPECT_EQ(spark->shape, nullptr);
    // Replaces the randomly drawn speed, so that both rates are tested whatever the generator
    // gave.
    spark->speed = c.speed;
    for (int u = 0; u < c.lifeUpdates; ++u) {
      ASSERT_FALSE(spark->dead) << u;
      EXPECT_EQ(sprites.IndexOf(spark->Frame()), c.frames[size_t(u)]) << u;
      spark->Update();
    }
    EXPECT_TRUE(spark->dead);
    EXPECT_EQ(spark->position.x, 30.0f);
    EXPECT_EQ(spark->position.y, 40.0f);
  }
}

using ExplosionWorld = EffectsWorld;

TEST_F(ExplosionWorld, ScaleChoosesTheSetAndTheDrawingScale) {
  struct Case {
    f32 scale;
    const SpriteSet* set;
    f32 drawScale;
  };
  // From scale 2 upwards the big set is used and drawn at half the scale, so 4 becomes 2. Below
  // that the scale is used as it is, and a negative one picks the bomb's set.
  const Case cases[] = {
      {-1.0f, &BombExplosionSprites, -1.0f}, {0.5f, &ExplosionSprites, 0.5f},
      {1.5f, &ExplosionSprites, 1.5f},       {1.99f, &ExplosionSprites, 1.99f},
      {2.0f, &BigExplosionSprites, 1.0f},    {4.0f, &BigExplosionSprites, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Explosion* e = new Explosion(c.scale, Vec2(1, 2));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(&e->Sprites(), c.set);
    EXPECT_EQ(e->DrawScale(), c.drawScale);
    EXPECT_EQ(e->order, DrawOrderExplosion);
    EXPECT_EQ(e->group, GroupNone);
  }
}

TEST_F(ExplosionWorld, FramesRunOutThenNothingShowsUntilAgeHundred) {
  ScopedSpriteSet sprites(ExplosionSprites, 6);
  struct Case {
    i32 age;
    float t;
    int frame;  // -1: nothing drawn
  };
  // Each frame shows for three ticks, counted with the fraction: 4.5 / 3 gives frame 1 and 17.9 /
  // 3 gives frame 5. At 18 the six frames are used up, though the object lives on.
  const Case cases[] = {{0, 0.0f, 0}, {2, 0.99f, 0}, {4, 0.5f, 1}, {17, 0.9f, 5}, {18, 0.0f, -1}, {99, 0.5f, -1}};
  Explosion* e = new Explosion(1.0f, Vec2(10, 10));
  for (const Case& c : cases) {
    e->age = c.age;
    EXPECT_EQ(sprites.IndexOf(e->Frame(c.t)), c.frame) << c.age << " " << c.t;
  }

  Probe* dying = new Probe(DrawOrderEnemy, GroupNone, nullptr, Vec2(70, 80));
  // Built from an object instead of a point, the explosion takes that object's position.
  Explosion* at = new Explosion(2.0f, dying);
  EXPECT_EQ(at->position.x, 70.0f);
  EXPECT_EQ(at->position.y, 80.0f);
  for (int u = 1; u < ExplosionLifeTicks; ++u) {
    at->Update();
    ASSERT_FALSE(at->dead) << u;
  }
  at->Update();
  EXPECT_TRUE(at->dead);
  EXPECT_EQ(at->age, 100);
  EXPECT_EQ(at->position.x, 70.0f) << "it has no velocity";
}

using CrossHairWorld = EffectsWorld;

TEST_F(CrossHairWorld, RingsCloseInAndTheCentrePulses) {
  struct Case {
    i32 age;
    float t;
    int pieces;
    i32 centreFrame;
  };
  // Inner ring from 60 at 9 a tick, outer from 160.
  const Case cases[] = {
      {0, 0.0f, 9, 2}, {1, 0.0f, 9, 3},  {2, 0.0f, 9, 4},  {3, 0.0f, 9, 3},  {6, 0.0f, 9, 4},
      {6, 0.7f, 5, 4}, {17, 0.0f, 5, 3}, {17, 0.8f, 1, 3}, {18, 0.0f, 1, 4},
  };
  CrossHair* aim = new CrossHair(Vec2(100, 100));
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->order, DrawOrderCrossHair);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    aim->age = c.age;
    CrossHair::Piece pieces[CrossHair::MaxPieces];
    ASSERT_EQ(aim->Pieces(c.t, pieces), c.pieces);
    EXPECT_EQ(pieces[0].frame, c.centreFrame);
    // Brackets pulse together with the centre, from frames six further on in the set.
    for (int i = 1; i < c.pieces; ++i) EXPECT_EQ(pieces[i].frame, c.centreFrame + 6);
  }
}

TEST_F(CrossHairWorld, BracketsSitOnTheCornersTurnedToThem) {
  CrossHair* aim = new CrossHair(Vec2(100, 100));
  CrossHair::Piece pieces[CrossHair::MaxPieces];
  ASSERT_EQ(aim->Pieces(0.0f, pieces), 9);
  struct Expected {
    Vec2 at;
    f32 angle;
  };
  // The centre comes first, then the inner ring and the outer one, each from the top left corner
  // down and round by the bottom. Corners lie 60 and 160 from the centre on both axes.
  const Expected expected[] = {
      {Vec2(100, 100), 0.0f},     {Vec2(40, 40), 0.0f},     {Vec2(40, 160), -kPi / 2},
      {Vec2(160, 160), kPi},      {Vec2(160, 40), kPi / 2}, {Vec2(-60, -60), 0.0f},
      {Vec2(-60, 260), -kPi / 2}, {Vec2(260, 260), kPi},    {Vec2(260, -60), kPi / 2},
  };
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(pieces[i].position.x, expected[i].at.x) << i;
    EXPECT_EQ(pieces[i].position.y, expected[i].at.y) << i;
    EXPECT_EQ(pieces[i].angle, expected[i].angle) << i;
  }
}

TEST_F(CrossHairWorld, UpdateCountsButLeavesThePositionsToTheShip) {
  CrossHair* aim = new CrossHair(Vec2(100, 100));
  aim->SetPosition(Vec2(120, 90));
  aim->Update();
  EXPECT_EQ(aim->age, 1);
  // Update must not copy the position into the previous one. That would wipe out the movement from
  // 100 to 120, and the halfway drawing below would give 120 instead of 110.
  EXPECT_EQ(aim->previousPosition.x, 100.0f);
  EXPECT_EQ(aim->position.x, 120.0f);
  CrossHair::Piece pieces[CrossHair::MaxPieces];
  aim->Pieces(0.5f, pieces);
  EXPECT_EQ(pieces[0].position.x, 110.0f);
  EXPECT_EQ(pieces[0].position.y, 95.0f);
}

}  // namespace
