#pragma once
#include "engine/core/weak_ref.h"
#include "world/core/game_object.h"

class PlayerShip;

// Decides, once the ship, the bullets and the blasts of the tick have all
// moved (draw order 50000), whether an enemy bullet hit the ship: the ship
// dies, or, while aiming, sets off the smart bomb by itself and lives on.
// Follows its ship out of the world.
class PlayerHitbox : public Controller {
 public:
  explicit PlayerHitbox(PlayerShip* target);
  ~PlayerHitbox() override;

  void Update() override;

  WeakRef<PlayerShip> ship;
};
