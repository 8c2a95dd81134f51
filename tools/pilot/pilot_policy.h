#pragma once
// The pilot that flies the shipped demos: each tick it reads the world (the
// ship, the enemy bullets, the enemies and the gems) and picks the next
// input. It keeps no clock and draws no random numbers, so the same world
// always gets the same input and the build always writes the same demos.
#include <vector>

#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "world/core/replay.h"

class PlayerShip;

class PilotPolicy {
 public:
  // The input for the next tick; the stick bytes are -127, 0 or 127 per
  // axis (the keys that make them give 89 on a diagonal).
  ControlState Choose();

  // What it did, for the log.
  i32 bombs = 0;
  i32 throws = 0;

 private:
  // An enemy bullet, flying straight on.
  struct Threat {
    Vec2 position;
    Vec2 velocity;
    f32 reach;  // from its centre to the ship's hit point at a touch
  };
  // A way to move: the stick held for `ticks`, then let go.
  struct Move {
    i8 x, y;
    i32 ticks;
  };
  struct Outlook {
    double danger = 0;
    i32 firstHit = 0;  // tick of the first touch, 0 for none
    Vec2 settled;      // where the ship stands after kSettleTicks
  };

  void SeeThreats(const PlayerShip& ship);
  Outlook Foresee(const PlayerShip& ship, const Move& move) const;
  // Where to stand, and what the standing there is worth.
  double GoalCost(Vec2 at) const;
  void ChooseTarget(const PlayerShip& ship);
  ControlState Aim(const PlayerShip& ship);
  bool ThrowPays(const PlayerShip& ship, const Outlook& still) const;

  std::vector<Threat> threats;
  Vec2 targetAt;       // where to stand under
  bool hasGem = false;  // targetAt is a gem to pick up
  bool hasBoss = false;
  Vec2 bossAt;
  enum class Button { None, Bomb, Throw };
  Button held = Button::None;
};
