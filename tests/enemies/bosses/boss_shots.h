#pragma once
// The enemy bullets one world step made, for the boss tests.
#include <algorithm>
#include <vector>

#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"
#include "world/effects/bullet_type.h"

struct BossShot {
  int type;  // index into BulletTypes
  Vec2 at;
  f32 heading;
};

inline int BulletTypeIndex(const BulletType* type) {
  for (int i = 0; i < BulletTypeCount; ++i)
    if (BulletTypes[i] == type) return i;
  return -1;
}

// Steps the world once; the bullets made during the step, in creation order.
inline std::vector<BossShot> StepCollectingShots() {
  const u32 firstSerial = TheObjectManager->nextSerial;
  TheGame->StepWorld();
  std::vector<Bullet*> made;
  for (GameObject* o : TheObjectManager->objects)
    if (o->serial >= firstSerial && o->group == GroupEnemyBullets) made.push_back(static_cast<Bullet*>(o));
  std::sort(made.begin(), made.end(), [](Bullet* a, Bullet* b) { return a->serial < b->serial; });
  std::vector<BossShot> shots;
  for (Bullet* b : made) shots.push_back({BulletTypeIndex(b->type), b->position, b->angle.value});
  return shots;
}

inline int CountShotsOfType(const std::vector<BossShot>& shots, int type) {
  return int(std::count_if(shots.begin(), shots.end(), [type](const BossShot& s) { return s.type == type; }));
}
