#include "enemies/bosses/arm_boss.h"

#include "enemies/base/old_enemy_sprite.h"
#include "world/core/collision.h"

ArmBoss::ArmBoss(const Vec2& pos) : BossBase(pos) {
  arms.Resize(kArmCount);  // no slots at all when there is no room
  hitPoints = kHitPoints;
  SetShape(Circle24Shape);
}

ArmBoss::~ArmBoss() = default;

void ArmBoss::Draw(float t) { DrawOldEnemyFrame(*this, t, 2, kSpriteScale); }

void ArmBoss::GrowArm(i32 index) {
  if (index < 0 || index >= arms.count || arms[index].Get() != nullptr) return;
  arms[index] = new BossArm(this, age, index);
}

void ArmBoss::Think() {
  // A destroyed arm's slot empties only when the world step has deleted it.
  for (i32 i = 0; i < arms.count; ++i) GrowArm(i);
  if (position.y < kStartY) SetPosition(Vec2(position.x, position.y + 1.0f));
}
