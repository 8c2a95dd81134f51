#include "tools/pilot/pilot_policy.h"

#include <cmath>

#include "enemies/base/boss_base.h"
#include "engine/core/random.h"
#include "world/core/collision.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/gem.h"
#include "world/player/player_manager.h"
#include "world/player/player_ship.h"
#include "world/player/ship_option.h"

namespace {

constexpr i32 kHorizon = 20;     // ticks looked ahead for bullets
constexpr i32 kShortMove = 6;    // ticks of a short dodge before standing still
constexpr i32 kSettleTicks = 8;  // where a move has taken the ship, for the goal
constexpr double kShipSpeed = 2.75;
constexpr double kDiagonal = 89.0 / 127.0;
constexpr double kShipMargin = 8.0;
const Vec2 kHitPointOffset(0.5f, 0.5f);  // the centre of the ship's hit circle
constexpr f32 kShipHitRadius = 1.0f;
constexpr f32 kDefaultBulletReach = 4.0f;
constexpr double kWatchRadius = 160.0;  // bullets farther away are left for later

constexpr double kHitCost = 1000.0;
constexpr double kNearMiss = 8.0;  // pixels of clearance that still cost
constexpr double kNearMissCost = 2.0;

constexpr double kRestY = 190.0;  // low, for time to see what comes
constexpr double kGemReach = 110.0;
constexpr double kGemTopY = 24.0;  // gems higher up are left to fall
constexpr double kEdgeX = 24.0;
constexpr double kTopY = 120.0;
constexpr double kBottomY = 226.0;

constexpr i32 kBombWhenHitWithin = 3;  // ticks to a touch no move avoids
// So many bullets this near are worth the pods it takes to clear them.
constexpr double kCrowdRadius = 48.0;
constexpr int kCrowd = 10;
constexpr int kCrowdBombPods = 2;
constexpr i32 kSmartBombAimTicks = PlayerShip::SmartBombAimTicks;
constexpr double kThrowClearance = 40.0;  // no bullet nearer when a throw starts
constexpr i32 kThrowGiveUpTicks = 45;
constexpr double kThrowOnTarget = 8.0;
constexpr double kBossTopY = 24.0;
constexpr double kBossBottomY = 140.0;

// The moves looked at, in the order ties go: standing still first.
constexpr i8 kDirections[9][2] = {{0, 0},  {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                  {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

Vec2 StepOf(i8 x, i8 y) {
  const double k = (x != 0 && y != 0) ? kDiagonal : 1.0;
  return Vec2(f32(x * k * kShipSpeed), f32(y * k * kShipSpeed));
}

Vec2 Clamped(Vec2 p) {
  return Vec2(f32(Clamp(p.x, PlayfieldMin.x + kShipMargin, PlayfieldMax.x - kShipMargin)),
              f32(Clamp(p.y, PlayfieldMin.y + kShipMargin, PlayfieldMax.y - kShipMargin)));
}

double Distance(Vec2 a, Vec2 b) {
  const double dx = double(a.x) - double(b.x);
  const double dy = double(a.y) - double(b.y);
  return std::sqrt(dx * dx + dy * dy);
}

i8 StickByte(int sign) { return i8(sign * 127); }

int SignBeyond(double v, double deadBand) { return v > deadBand ? 1 : (v < -deadBand ? -1 : 0); }

bool HasPod(const PlayerShip& ship) {
  for (const auto& pod : ship.options) {
    if (pod.Get() != nullptr) return true;
  }
  return false;
}

}  // namespace

void PilotPolicy::SeeThreats(const PlayerShip& ship) {
  threats.clear();
  for (GameObject* o : TheObjectManager->groups[GroupEnemyBullets]) {
    if (o == nullptr || o->dead) continue;
    if (Distance(o->position, ship.position) > kWatchRadius) continue;
    const Bullet* bullet = static_cast<const Bullet*>(o);  // group 2 holds bullets only
    // What it did last tick says more than its velocity for the bullets
    // that curve or ride on something; a new one has not moved yet.
    Vec2 v = bullet->position - bullet->previousPosition;
    if (v.LengthSquared() < 1e-4f) v = bullet->velocity;
    const f32 reach = (bullet->shape != nullptr ? bullet->shape->boundRadius : kDefaultBulletReach) + kShipHitRadius;
    threats.push_back(Threat{bullet->position, v, reach});
  }
}

PilotPolicy::Outlook PilotPolicy::Foresee(const PlayerShip& ship, const Move& move) const {
  Outlook out;
  Vec2 at = ship.position;
  const Vec2 step = StepOf(move.x, move.y);
  for (i32 t = 1; t <= kHorizon; ++t) {
    if (t <= move.ticks) at = Clamped(at + step);
    if (t == kSettleTicks) out.settled = at;
    // A ship still blinking from its respawn sweeps the bullets away.
    if (ship.invulnerableTicks > t + 1) continue;
    const double weight = double(kHorizon + 1 - t) / kHorizon;
    const Vec2 hitPoint = at + kHitPointOffset;
    for (const Threat& b : threats) {
      const Vec2 bullet = b.position + b.velocity * f32(t);
      const double gap = Distance(hitPoint, bullet) - double(b.reach);
      if (gap < 0.0) {
        out.danger += kHitCost * weight;
        if (out.firstHit == 0) out.firstHit = t;
      } else if (gap < kNearMiss) {
        out.danger += (kNearMiss - gap) * (kNearMiss - gap) * kNearMissCost * weight;
      }
    }
  }
  return out;
}

void PilotPolicy::ChooseTarget(const PlayerShip& ship) {
  hasGem = false;
  hasBoss = false;
  double bestGem = kGemReach;
  for (GameObject* o : TheObjectManager->groups[GroupGems]) {
    if (o == nullptr || o->dead) continue;
    const Gem* gem = static_cast<const Gem*>(o);  // group 7 holds gems only
    if (gem->homing || gem->position.y < kGemTopY || gem->position.y > PlayfieldMax.y - kShipMargin) continue;
    const double d = Distance(gem->position, ship.position);
    if (d < bestGem) {
      bestGem = d;
      targetAt = gem->position;
      hasGem = true;
    }
  }

  double bestEnemy = 1e30;
  Vec2 enemyAt(160, f32(kRestY));
  for (GameObject* o : TheObjectManager->groups[GroupEnemies]) {
    if (o == nullptr || o->dead) continue;
    if (const BossBase* boss = dynamic_cast<const BossBase*>(o); boss != nullptr && boss->hitPoints > 0) {
      hasBoss = true;
      bossAt = boss->position;
    }
    const Vec2 p = o->position;
    if (p.x < 0 || p.x > PlayfieldMax.x || p.y < 0 || p.y > ship.position.y - 16) continue;
    // Near in x first: the shots climb fast, so height matters less.
    const double score = std::fabs(double(p.x) - double(ship.position.x)) + 0.5 * (double(ship.position.y) - p.y);
    if (score < bestEnemy) {
      bestEnemy = score;
      enemyAt = p;
    }
  }
  if (hasBoss) enemyAt = bossAt;
  if (!hasGem) targetAt = Vec2(enemyAt.x, f32(kRestY));
}

double PilotPolicy::GoalCost(Vec2 at) const {
  double cost = 0;
  if (hasGem) {
    cost += Distance(at, targetAt);
  } else {
    cost += 0.6 * std::fabs(double(at.x) - double(targetAt.x)) + 0.15 * std::fabs(double(at.y) - double(targetAt.y));
  }
  if (at.x < kEdgeX) cost += (kEdgeX - at.x) * 2.0;
  if (at.x > PlayfieldMax.x - kEdgeX) cost += (at.x - (PlayfieldMax.x - kEdgeX)) * 2.0;
  if (at.y < kTopY) cost += kTopY - at.y;
  if (at.y > kBottomY) cost += (at.y - kBottomY) * 2.0;
  return cost;
}

bool PilotPolicy::ThrowPays(const PlayerShip& ship, const Outlook& still) const {
  if (!hasBoss || ship.aimTicks != 0 || ship.LiveOptionCount() < 2 || still.firstHit != 0) return false;
  if (bossAt.y < kBossTopY || bossAt.y > kBossBottomY) return false;
  for (const Threat& b : threats) {
    if (Distance(b.position, ship.position) < kThrowClearance) return false;
  }
  return true;
}

ControlState PilotPolicy::Aim(const PlayerShip& ship) {
  ControlState c{};
  const bool fast = ship.aimTicks >= kSmartBombAimTicks;
  const double deadBand = fast ? 4.2 : 1.5;
  // The press puts the cross-hair on the ship before it moves it.
  const Vec2 cross = ship.aimTicks == 0 ? ship.position : ship.crossHairPos;
  const Vec2 d = bossAt - cross;
  // The cross-hair moves against the stick.
  const int sx = -SignBeyond(d.x, deadBand);
  const int sy = -SignBeyond(d.y, deadBand);
  const bool onTarget = Distance(bossAt, cross) < kThrowOnTarget;
  const bool canThrow = ship.aimTicks > kSmartBombAimTicks;  // a release sooner bombs
  bool release = canThrow && (onTarget || ship.aimTicks > kThrowGiveUpTicks);
  if (canThrow && !release) {
    const Outlook o = Foresee(ship, Move{i8(sx), i8(sy), kHorizon});
    if (o.firstHit != 0 && o.firstHit <= kBombWhenHitWithin) release = true;
  }
  c.buttons = ButtonFire;
  if (release) {
    held = Button::None;
    ++throws;
    return c;
  }
  c.buttons |= ButtonSpecial;
  c.stickX = StickByte(sx);
  c.stickY = StickByte(sy);
  return c;
}

ControlState PilotPolicy::Choose() {
  ControlState c{};
  c.buttons = ButtonFire;
  PlayerManager* manager = LevelPlayerManager();
  const PlayerShip* ship = manager != nullptr ? manager->ship.Get() : nullptr;
  if (ship == nullptr || ship->dead || ship->deathTicks != 0) {
    held = Button::None;
    return c;
  }
  SeeThreats(*ship);
  ChooseTarget(*ship);

  if (held == Button::Throw) {
    if (ship->aimTicks != 0 && hasBoss) return Aim(*ship);
    held = Button::None;  // the pods went off, or the boss did
  }
  const bool bombHeld = held == Button::Bomb;
  held = Button::None;

  Outlook best;
  Move bestMove{0, 0, 0};
  double bestCost = 1e30;
  Outlook still;
  for (const auto& dir : kDirections) {
    for (const i32 ticks : {kHorizon, kShortMove}) {
      if (dir[0] == 0 && dir[1] == 0 && ticks != kHorizon) continue;
      const Move move{dir[0], dir[1], ticks};
      const Outlook o = Foresee(*ship, move);
      if (dir[0] == 0 && dir[1] == 0) still = o;
      const double cost = o.danger + GoalCost(o.settled);
      if (cost < bestCost) {
        bestCost = cost;
        best = o;
        bestMove = move;
      }
    }
  }
  c.stickX = StickByte(bestMove.x);
  c.stickY = StickByte(bestMove.y);
  // Let go of a bomb press at once: a short press is the smart bomb.
  if (bombHeld) return c;

  int near = 0;
  for (const Threat& b : threats) {
    if (Distance(b.position, ship->position) < kCrowdRadius) ++near;
  }
  const bool cornered = best.firstHit != 0 && best.firstHit <= kBombWhenHitWithin && HasPod(*ship);
  // At a boss the pods are worth more thrown.
  const bool crowded = !hasBoss && near >= kCrowd && ship->LiveOptionCount() >= kCrowdBombPods;
  if ((cornered || crowded) && ship->invulnerableTicks <= 1 && ship->aimTicks == 0) {
    held = Button::Bomb;
    ++bombs;
    c.buttons |= ButtonSpecial;
    return c;
  }
  if (ThrowPays(*ship, still)) {
    held = Button::Throw;
    return Aim(*ship);
  }
  return c;
}
