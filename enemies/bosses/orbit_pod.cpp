/*
 * Pods are passive: OrbitBoss::CarryPods moves and turns them and FireCycle shoots from them,
 * while the code here covers setup, drawing and removal.
 */
#include "enemies/bosses/orbit_pod.h"

#include "enemies/base/old_enemy_sprite.h"
#include "enemies/bosses/orbit_boss.h"

OrbitPod::OrbitPod(OrbitBoss* boss, const Vec2& podOffset) : Enemy(boss->position), parent(boss), offset(podOffset) {
  hitPoints = kHitPoints;
  gemValue = 0;
  // Passed through by shots, blasts, bombs and the ship alike.
  group = GroupNone;
  order = DrawOrderOrbitPod;
}

OrbitPod::~OrbitPod() { parent = nullptr; }

void OrbitPod::Update() {
  // Returns without running Enemy::Update, so CarryPods has to store the previous position and
  // angle itself.
  if (parent.Get() != nullptr) return;
  Die(DamageHit);
  dead = true;
}

void OrbitPod::Draw(float t) { DrawOldEnemyFrame(*this, t, 0, kSpriteScale); }

void OrbitPod::TakeDamage(int amount, int kind) {
  Enemy::TakeDamage(amount, kind);
  dead = true;
}
