/*
 * Calls each gun's Fire by hand with a muzzle and a tick, and checks when bullets appear, how
 * many, and their type, heading and speed. The table test runs every gun through 300 ticks in both
 * modes, and the later tests look closely at single volleys. Aimed shots are measured against the
 * player at (160, 200). NextCase ends the world and starts another, so bullets from one case are
 * not carried into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "enemies/guns/bullet_patterns.h"
#include "enemies/guns/delayed_bullet.h"
#include "enemies/guns/fan_gun.h"
#include "enemies/guns/fast_aimed_gun.h"
#include "enemies/guns/single_shot_gun.h"
#include "enemies/guns/slow_aimed_gun.h"
#include "enemies/guns/spread_gun.h"
#include "enemies/guns/swoop_gun.h"
#include "engine/core/angle.h"
#include "tests/enemies/guns/gun_fixture.h"

namespace {

// Bullets made at each window tick t that made any.
using Volleys = std::map<i32, int>;

// Each 100-tick window of a swooping plane repeats the same ticks.
Volleys EveryWindow(const Volleys& one, int windows) {
  // Window w shifts each tick by w * 100, so tick 5 over three windows gives 5, 105 and 205. Ticks
  // in `one` must stay below 100, or they would land in the next window and could be overwritten.
  Volleys out;
  for (int w = 0; w < windows; ++w) {
    for (const auto& v : one) out[w * 100 + v.first] = v.second;
  }
  return out;
}

struct TickCase {
  const char* gun;
  // A factory and not a gun, so each case starts with a new gun that carries nothing over from the
  // case before.
  std::function<Gun*()> make;
  bool hard;
  Vec2 muzzle;
  Volleys volleys;  // over t = 0 .. 299
};

TEST_F(GunWorld, FiresOnItsTicksInNormalAndHardMode) {
  // Two muzzles, because in normal mode SpreadGun's ticks depend on x: at 160 it fires on 0, 5 and
  // 10 of each window, at 100 on 32, 37 and 42. In hard mode both places get all six.
  const Vec2 mid(160.0f, 60.0f);
  const Vec2 side(100.0f, 60.0f);
  const TickCase cases[] = {
      {"SingleShotGun", [] { return new SingleShotGun(); }, false, side, {{0, 1}}},
      {"SingleShotGun", [] { return new SingleShotGun(); }, true, side, {{0, 3}}},
      {"FanGun", [] { return new FanGun(); }, false, side, {{0, 5}, {20, 5}}},
      {"FanGun", [] { return new FanGun(); }, true, side, {{0, 5}, {20, 5}}},
      {"SlowAimedGun", [] { return new SlowAimedGun(); }, false, side, {{0, 1}, {20, 1}}},
      {"SlowAimedGun", [] { return new SlowAimedGun(); }, true, side, {{0, 1}, {20, 1}, {40, 1}, {60, 1}}},
      {"FastAimedGun", [] { return new FastAimedGun(); }, false, side, {{0, 1}}},
      {"FastAimedGun", [] { return new FastAimedGun(); }, true, side, {{0, 1}, {15, 1}}},
      {"SwoopGun", [] { return new SwoopGun(); }, false, side,
       EveryWindow({{0, 1}, {5, 1}, {20, 1}, {32, 1}, {37, 1}}, 3)},
      {"SwoopGun", [] { return new SwoopGun(); }, true, side,
       EveryWindow({{0, 1}, {5, 1}, {10, 1}, {20, 1}, {32, 1}, {37, 1}, {42, 1}}, 3)},
      {"SpreadGun", [] { return new SpreadGun(); }, false, mid, EveryWindow({{0, 7}, {5, 7}, {10, 7}}, 3)},
      {"SpreadGun", [] { return new SpreadGun(); }, false, side, EveryWindow({{32, 7}, {37, 7}, {42, 7}}, 3)},
      {"SpreadGun", [] { return new SpreadGun(); }, true, mid,
       EveryWindow({{0, 7}, {5, 7}, {10, 7}, {32, 7}, {37, 7}, {42, 7}}, 3)},
      {"SpreadGun", [] { return new SpreadGun(); }, true, side,
       EveryWindow({{0, 7}, {5, 7}, {10, 7}, {32, 7}, {37, 7}, {42, 7}}, 3)},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gun << (c.hard ? " hard" : " normal") << " x " << c.muzzle.x);
    NextCase(c.hard);
    std::unique_ptr<Gun> gun(c.make());
    ASSERT_NE(gun, nullptr);
    Volleys seen;
    // Running past the first window separates guns that repeat every 100 ticks from those that
    // fire one burst and must then stay silent.
    for (i32 t = 0; t < 300; ++t) {
      const size_t n = BulletsMadeBy([&] { gun->Fire(&c.muzzle, t); }).size();
      // Silent ticks are left out because comparing maps compares keys too: an entry of 0 would
      // not equal a missing one.
      if (n != 0) seen[t] = int(n);
    }
    EXPECT_EQ(seen, c.volleys);
  }
}

// Heading of bullet b, from its velocity.
f32 HeadingOf(const Bullet* b) { return f32(std::atan2(double(b->velocity.x), -double(b->velocity.y))); }

TEST_F(GunWorld, SingleShotGunFiresDownAndAddsASlowPairInHardMode) {
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard);
    NextCase(hard);
    SingleShotGun gun;
    const Vec2 muzzle(100.0f, 60.0f);
    const std::vector<Bullet*> shots = BulletsMadeBy([&] { gun.Fire(&muzzle, 0); });
    ASSERT_EQ(shots.size(), hard ? 3u : 1u);
    for (const Bullet* b : shots) EXPECT_EQ(b->type, BulletTypes[4]);
    EXPECT_NEAR(shots[0]->velocity.x, 0.0f, 1e-6);
    EXPECT_NEAR(shots[0]->velocity.y, 3.1f, 1e-6);
    // Normal mode made a single shot, so reading shots[1] and shots[2] would run past the end.
    if (!hard) continue;
    // The pair flies 0.15 to either side of straight down. The far one, pi + 0.15, wraps to -pi +
    // 0.15, whose size is again pi - 0.15, so the next check takes the absolute value.
    EXPECT_NEAR(shots[1]->angle.value, kPi - 0.15f, 1e-5);
    EXPECT_NEAR(std::fabs(shots[2]->angle.value), kPi - 0.15f, 1e-5);  // across the seam
    EXPECT_NEAR(SpeedOf(shots[1]), 3.1f * 0.75f, 1e-5);
    EXPECT_NEAR(SpeedOf(shots[2]), 3.1f * 0.75f, 1e-5);
  }
}

TEST_F(GunWorld, FanGunSecondFanIsSlower) {
  FanGun gun;
  const Vec2 muzzle(100.0f, 60.0f);
  const std::vector<Bullet*> first = BulletsMadeBy([&] { gun.Fire(&muzzle, 0); });
  const std::vector<Bullet*> second = BulletsMadeBy([&] { gun.Fire(&muzzle, 20); });
  ASSERT_EQ(first.size(), 5u);
  ASSERT_EQ(second.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(first[i]->type, BulletTypes[6]);
    EXPECT_NEAR(SpeedOf(first[i]), 2.5f, 1e-5);
    // The second fan flies at nine tenths of the first: 2.5 * 0.9 = 2.25. The headings stay the
    // same.
    EXPECT_NEAR(SpeedOf(second[i]), 2.25f, 1e-5);
    EXPECT_NEAR(HeadingOf(first[i]), HeadingOf(second[i]), 1e-5);
  }
  // Straight down in the middle of a one-radian fan.
  EXPECT_NEAR(first[2]->velocity.x, 0.0f, 1e-5);
  // The x velocity is speed times the sine of the heading. The first bullet, at pi - 0.5, goes
  // right at about 1.2 a tick, and the last mirrors it to the left.
  EXPECT_NEAR(first[0]->velocity.x, 2.5f * std::sin(kPi - 0.5f), 1e-4);
  EXPECT_NEAR(first[4]->velocity.x, -2.5f * std::sin(kPi - 0.5f), 1e-4);
}

TEST_F(GunWorld, AimedGunsFireAtThePlayer) {
  struct Case {
    const char* gun;
    std::function<Gun*()> make;
    int type;
  };
  const Case cases[] = {
      {"SlowAimedGun", [] { return new SlowAimedGun(); }, 8},
      {"FastAimedGun", [] { return new FastAimedGun(); }, 4},
  };
  // The third muzzle is below the player, so a gun that merely fired downward would fail there.
  const Vec2 muzzles[] = {Vec2(40.0f, 30.0f), Vec2(160.0f, 60.0f), Vec2(300.0f, 220.0f)};
  for (const Case& c : cases) {
    for (const Vec2& muzzle : muzzles) {
      SCOPED_TRACE(testing::Message() << c.gun << " at " << muzzle.x);
      std::unique_ptr<Gun> gun(c.make());
      // The world is kept across these cases; BulletsMadeBy counts from the current end of the
      // pending list, so earlier shots are not picked up again.
      const std::vector<Bullet*> shots = BulletsMadeBy([&] { gun->Fire(&muzzle, 0); });
      ASSERT_EQ(shots.size(), 1u);
      EXPECT_EQ(shots[0]->type, BulletTypes[c.type]);
      EXPECT_FLOAT_EQ(shots[0]->angle.value, AimFrom(muzzle));
      // Toward the player at (160, 200).
      const Vec2 to = TheGame->playerPos - muzzle;
      // A positive dot product rules out flying directly away from the player, which the cross
      // product below cannot tell apart from flying at them. The cross product near 0 then puts
      // the shot on the line.
      EXPECT_GT(double(shots[0]->velocity.x) * to.x + double(shots[0]->velocity.y) * to.y, 0.0);
      EXPECT_NEAR(double(shots[0]->velocity.x) * to.y - double(shots[0]->velocity.y) * to.x, 0.0, 1e-3);
    }
  }
}

TEST_F(GunWorld, SwoopGunFiresDelayedShotsAndOneAimed) {
  SwoopGun gun;
  const Vec2 muzzle(60.0f, 40.0f);
  struct Shot {
    i32 t;
    int type;
    bool aimed;
  };
  const Shot shots[] = {{0, 9, false}, {5, 10, false}, {20, 10, true}, {32, 9, false}, {37, 10, false}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.t);
    // Adding 100 asks for the same ticks in the second window, so types and headings are checked
    // on a repeat.
    const std::vector<Bullet*> made = BulletsMadeBy([&] { gun.Fire(&muzzle, s.t + 100); });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(dynamic_cast<DelayedBullet*>(made[0]), nullptr);
    EXPECT_EQ(made[0]->type, BulletTypes[s.type]);
    const f32 heading = s.aimed ? AimFrom(muzzle) : kPi;
    EXPECT_FLOAT_EQ(made[0]->angle.value, heading);
    if (s.aimed) {
      // The gun keeps the angle of its aimed shot in lastAim, and it must match the bullet just
      // made.
      EXPECT_FLOAT_EQ(gun.lastAim, heading);
    }
  }
}

TEST_F(GunWorld, SpreadGunFiresSevenWayFansOfDelayedBullets) {
  SpreadGun gun;
  const Vec2 muzzle(100.0f, 40.0f);
  // These are the ticks for a muzzle at x 100; they would make nothing in normal mode from the
  // middle of the screen.
  for (i32 t : {32, 37, 42}) {
    SCOPED_TRACE(t);
    const std::vector<Bullet*> fan = BulletsMadeBy([&] { gun.Fire(&muzzle, t); });
    ASSERT_EQ(fan.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      EXPECT_NE(dynamic_cast<DelayedBullet*>(fan[size_t(i)]), nullptr);
      // The first fan of the burst uses type 9 and the two after it type 10.
      EXPECT_EQ(fan[size_t(i)]->type, BulletTypes[t == 32 ? 9 : 10]);
      // i - 3 runs from -3 to 3, so the fan spans 1.2 to each side of straight down in steps of
      // 0.4. The last heading, pi + 1.2, wraps to about -1.94.
      EXPECT_FLOAT_EQ(fan[size_t(i)]->angle.value, NormalizeAngle(kPi + 0.4f * f32(i - 3)));
    }
  }
}

}  // namespace
