#include "enemies/stages/boss_table.h"

#include "enemies/bosses/arm_boss.h"
#include "enemies/bosses/arm_pair_boss.h"
#include "enemies/bosses/level1_boss.h"
#include "enemies/bosses/level2_boss.h"
#include "enemies/bosses/orbit_boss.h"
#include "enemies/bosses/shield_boss.h"
#include "enemies/bosses/tri_boss.h"
#include "enemies/bosses/twin_boss.h"

namespace {

// By id - 1, for ids 1 to 25. Ids 1, 2, 3, 21 and 22 never reach a director
// from a level id (they go to the level stages, or 3 runs its scene for
// ever), but a director built with them ends in these bosses all the same.
constexpr BossKind kBossById[] = {
    BossLevel2,   // 1
    BossLevel1,   // 2
    BossTri,      // 3
    BossNone,     // 4
    BossNone,     // 5
    BossNone,     // 6
    BossNone,     // 7
    BossNone,     // 8
    BossNone,     // 9
    BossNone,     // 10
    BossLevel2,   // 11
    BossLevel1,   // 12
    BossTri,      // 13
    BossNone,     // 14
    BossNone,     // 15
    BossNone,     // 16
    BossNone,     // 17
    BossNone,     // 18
    BossNone,     // 19
    BossNone,     // 20
    BossOrbit,    // 21
    BossArms,     // 22
    BossShield,   // 23
    BossTwin,     // 24
    BossArmPair,  // 25
};
constexpr i32 kFirstBossId = 1;
constexpr i32 kLastBossId = kFirstBossId + i32(sizeof kBossById / sizeof kBossById[0]) - 1;
static_assert(kLastBossId == 25, "one row for each of the ids 1 to 25");

// A world with no room for a boss ends the level the plain way instead of
// leaving it with neither boss nor end. The bosses place themselves.
bool CreateLevel1Boss() { return new Level1Boss() != nullptr; }
bool CreateLevel2Boss() { return new Level2Boss() != nullptr; }
bool CreateTriBoss() { return new TriBoss() != nullptr; }
// Its segments come with it; those the world has no room for are left out.
bool CreateArmPairBoss() { return new ArmPairBoss() != nullptr; }

// Its first Think places the arm and already fires the shots of age 0.
bool CreateShieldBoss() {
  ShieldBoss* boss = new ShieldBoss(Vec2(160.0f, 40.0f));
  if (boss == nullptr) return false;
  boss->Think();
  return true;
}

// Each twin holds the other; one built alone fights as the survivor.
bool CreateTwinBosses() {
  TwinBoss* first = new TwinBoss(Vec2(40.0f, 40.0f), nullptr);
  TwinBoss* second = new TwinBoss(Vec2(280.0f, 40.0f), first);
  if (first != nullptr) first->partner = second;
  return first != nullptr || second != nullptr;
}

// Built where it will hover, then lifted above the screen to sink in.
bool CreateOrbitBoss() {
  OrbitBoss* boss = new OrbitBoss(Vec2(OrbitBoss::kBuiltX, OrbitBoss::kBuiltY));
  if (boss == nullptr) return false;
  boss->SetPosition(Vec2(OrbitBoss::kBuiltX, OrbitBoss::kStartY));
  boss->previousPosition = boss->position;
  return true;
}

// The arms come with the body, all of age 0.
bool CreateArmBoss() {
  ArmBoss* boss = new ArmBoss(Vec2(ArmBoss::kStartX, ArmBoss::kStartY));
  if (boss == nullptr) return false;
  for (i32 i = 0; i < ArmBoss::kArmCount; ++i) boss->GrowArm(i);
  return true;
}

// By BossKind. A null entry is a boss that is not in the game yet: its
// level ends without a fight until it comes.
using BossBuilder = bool (*)();
constexpr BossBuilder kBossBuilders[BossKindCount] = {
    nullptr,           // BossNone
    CreateLevel1Boss,  // BossLevel1
    CreateLevel2Boss,  // BossLevel2
    CreateTriBoss,     // BossTri
    CreateOrbitBoss,   // BossOrbit
    CreateArmBoss,     // BossArms
    CreateShieldBoss,  // BossShield
    CreateTwinBosses,  // BossTwin
    CreateArmPairBoss,  // BossArmPair
};

}  // namespace

BossKind BossFor(i32 id) {
  // Ids come from demo files as well: anything outside the rows is no boss,
  // and is never turned into an index.
  if (id < kFirstBossId || id > kLastBossId) return BossNone;
  return kBossById[id - kFirstBossId];
}

bool CreateBoss(BossKind kind) {
  if (kind < 0 || kind >= BossKindCount || kBossBuilders[kind] == nullptr) return false;
  return kBossBuilders[kind]();
}
