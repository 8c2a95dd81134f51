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
  f32 speed;
};

inline int BulletTypeIndex(const BulletType* type) {
  for (int i = 0; i < BulletTypeCount; ++i)
    if (BulletTypes[i] == type) return i;
  return -1;
}

// Merged and pending objects from the serial `firstSerial` on, oldest first:
// the world's own list goes by draw order.
inline std::vector<GameObject*> MadeSince(u32 firstSerial) {
  std::vector<GameObject*> made;
  for (GameObject* o : TheObjectManager->objects)
    if (o->serial >= firstSerial) made.push_back(o);
  for (GameObject* o : TheObjectManager->pending)
    if (o->serial >= firstSerial) made.push_back(o);
  std::sort(made.begin(), made.end(), [](GameObject* a, GameObject* b) { return a->serial < b->serial; });
  return made;
}

// The enemy bullets among `made`, in its order.
inline std::vector<BossShot> ShotsAmong(const std::vector<GameObject*>& made) {
  std::vector<BossShot> shots;
  for (GameObject* o : made) {
    if (o->group != GroupEnemyBullets) continue;
    const Bullet* b = static_cast<Bullet*>(o);
    shots.push_back({BulletTypeIndex(b->type), b->position, b->angle.value, b->velocity.Length()});
  }
  return shots;
}

// Steps the world once; the bullets made during the step, in creation order.
inline std::vector<BossShot> StepCollectingShots() {
  const u32 firstSerial = TheObjectManager->nextSerial;
  TheGame->StepWorld();
  return ShotsAmong(MadeSince(firstSerial));
}

inline int CountShotsOfType(const std::vector<BossShot>& shots, int type) {
  return int(std::count_if(shots.begin(), shots.end(), [type](const BossShot& s) { return s.type == type; }));
}
