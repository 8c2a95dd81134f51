/*
 * Turns an enemy bullet's hit on the ship into its death or, while the ship is aiming, into a
 * smart bomb.
 */
#include "world/player/player_hitbox.h"

#include "world/core/game.h"
#include "world/effects/cross_hair.h"
#include "world/player/player_ship.h"

PlayerHitbox::PlayerHitbox(PlayerShip* target) {
  order = DrawOrderPlayerHitbox;
  ship = target;
}

PlayerHitbox::~PlayerHitbox() { ship = nullptr; }

void PlayerHitbox::Update() {
  PlayerShip* target = ship.Get();
  if (target == nullptr) {
    dead = true;
    return;
  }
  // Die sets deathTicks to 1, so this test also keeps a dying ship from costing a second life.
  if (target->deathTicks != 0 || target->dead || target->invulnerableTicks != 0 || TheGame->levelFinished != 0) return;
  if (!target->IsHit()) return;
  if (target->aimTicks == 0) {
    target->Die();
    return;
  }
  // Hit while aiming: the pods go off instead of the ship.
  if (target->crossHair != nullptr) target->crossHair->dead = true;
  target->SmartBomb(true);
  target->aimTicks = 0;
}
