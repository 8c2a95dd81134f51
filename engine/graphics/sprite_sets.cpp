/*
 * Holds the global sprite sets and one table that ties each of them to a name and a place in the
 * graphics file. ReadGameGraphics registers the sets with a new loader in table order and has it
 * fill them; SpriteSetAt and SpriteSetName read the same table, so order and names are kept in one
 * place. FrameAt is the checked lookup into a filled set and hands an index outside it to
 * ReportMissingFrame, whose list and count MissingFrameCount and ResetMissingFrames share.
 */
#include "engine/graphics/sprite_sets.h"

#include "engine/core/log.h"
#include "engine/graphics/tile_loader.h"

SpriteSet OldEnemiesSprites;
SpriteSet ControlsSprites;
SpriteSet GemSprites;
SpriteSet ExplosionSprites;
SpriteSet BombExplosionSprites;
SpriteSet BigExplosionSprites;
SpriteSet SpriteSet07;
SpriteSet DebrisSprites;
SpriteSet ShipSprites;
SpriteSet PlayerBulletSprites;
SpriteSet RankSprites;
SpriteSet SpriteSet12;
SpriteSet BulletSprites;
SpriteSet FontSprites;
SpriteSet Level2TileMap;
SpriteSet DoorBossSprites;
SpriteSet Level1TileMap;
SpriteSet CloudSprites;
SpriteSet MenuTileMap;
SpriteSet TitleSprites;
SpriteSet Level1BossSprites;
SpriteSet ArmBossSprites;
SpriteSet TriBossSprites;
SpriteSet TankSprites;
SpriteSet Plane1Sprites;
SpriteSet Plane2Sprites;
SpriteSet Plane2FlashSprites;
SpriteSet EnemyBulletSprites;
SpriteSet GroundTurretSprites;

// Starts with a null texture from its constructor, so it draws nothing until it is replaced.
SpriteFrame DefaultSpriteFrame;

namespace {

struct Registration {
  SpriteSet* set;
  const char* setName;
  const char* fileName;  // passed along, never opened; null for none
};

// The order of this table is the order of the sets in gfx.dat.
const Registration kRegistrations[] = {
    {&OldEnemiesSprites, "OldEnemiesSprites", "data/old_enemies.spr"},
    {&ControlsSprites, "ControlsSprites", "data/controls.spr"},
    {&GemSprites, "GemSprites", "data/gem.spr"},
    {&ExplosionSprites, "ExplosionSprites", "data/explosion.spr"},
    {&BombExplosionSprites, "BombExplosionSprites", "data/explosion_bomb.spr"},
    {&BigExplosionSprites, "BigExplosionSprites", "data/explosion2.spr"},
    {&SpriteSet07, "SpriteSet07", nullptr},
    {&DebrisSprites, "DebrisSprites", nullptr},
    {&ShipSprites, "ShipSprites", nullptr},
    {&PlayerBulletSprites, "PlayerBulletSprites", "data/player_bullets.spr"},
    {&RankSprites, "RankSprites", nullptr},
    {&SpriteSet12, "SpriteSet12", nullptr},
    {&BulletSprites, "BulletSprites", "data/bullets.spr"},
    {&FontSprites, "FontSprites", nullptr},
    {&Level2TileMap, "Level2TileMap", nullptr},
    {&DoorBossSprites, "DoorBossSprites", "data/door_boss.spr"},
    // The same set again: it holds its place once.
    {&DoorBossSprites, "DoorBossSprites", "data/door_hole.spr"},
    {&Level1TileMap, "Level1TileMap", nullptr},
    {&CloudSprites, "CloudSprites", "data/clouds.spr"},
    {&MenuTileMap, "MenuTileMap", nullptr},
    {&TitleSprites, "TitleSprites", "data/title_parts.spr"},
    {&Level1BossSprites, "Level1BossSprites", nullptr},
    {&ArmBossSprites, "ArmBossSprites", "data/arm_boss.spr"},
    {&TriBossSprites, "TriBossSprites", "data/boss_tri.spr"},
    {&TankSprites, "TankSprites", "data/tank.spr"},
    {&Plane1Sprites, "Plane1Sprites", "data/plane1.spr"},
    {&Plane2Sprites, "Plane2Sprites", "data/plane2.spr"},
    {&Plane2FlashSprites, "Plane2FlashSprites", nullptr},
    {&EnemyBulletSprites, "EnemyBulletSprites", nullptr},
    {&GroundTurretSprites, "GroundTurretSprites", "data/ground_turret.spr"},
};
constexpr int kRegistrationCount = static_cast<int>(sizeof kRegistrations / sizeof kRegistrations[0]);
// A set added to the table needs SpriteSetCount raised with it. LoadDat makes the matching check
// at run time and ends the run when the file's set count differs from the number registered.
static_assert(kRegistrationCount == SpriteSetCount + 1, "one registration per set, the door boss twice");

// Pairs already reported; past the table's end further misses are counted
// but not logged, so a broken loop cannot flood the log.
struct MissingFrame {
  const SpriteSet* set;
  int index;
};
constexpr int kMaxMissingLogged = 256;
MissingFrame missingFrames[kMaxMissingLogged];
// Can grow past kMaxMissingLogged, so it is clamped before it serves as the length of
// missingFrames.
int missingFrameCount = 0;

void ReportMissingFrame(const SpriteSet& set, int index) {
  const int logged = missingFrameCount < kMaxMissingLogged ? missingFrameCount : kMaxMissingLogged;
  for (int i = 0; i < logged; ++i) {
    // A known pair returns before the count goes up, so asking for the same bad frame on every
    // tick logs and counts it once.
    if (missingFrames[i].set == &set && missingFrames[i].index == index) return;
  }
  if (missingFrameCount < kMaxMissingLogged) {
    missingFrames[missingFrameCount] = {&set, index};
    Log("missing frame %d of %s (%d frames)\n", index, SpriteSetName(&set), set.count);
  }
  ++missingFrameCount;
}

}  // namespace

void RegisterAllSpriteSets(TileLoader* loader) {
  if (loader == nullptr) FatalError(103, "load error");
  // The loader appends sets in this order and LoadDat fills them by position, so swapping two rows
  // would put one set's frames into the other.
  for (const Registration& r : kRegistrations) loader->RegisterSpriteSet(r.fileName, r.set);
}

bool ReadGameGraphics(const char* path) {
  TheTileLoader = new TileLoader();
  // Registration has to come before LoadDat, which clears, counts and fills only the sets it
  // already knows.
  RegisterAllSpriteSets(TheTileLoader);
  return TheTileLoader->LoadDat(path);
}

SpriteSet* SpriteSetAt(int i) {
  // Position i counts the door boss once.
  int position = 0;
  for (int k = 0; k < kRegistrationCount; ++k) {
    // Only neighbouring rows are compared, so a repeated set must stay directly below its first
    // row. The door boss is in rows 15 and 16: position 15 gives row 15, and position 16 gives row
    // 17, Level1TileMap.
    if (k > 0 && kRegistrations[k].set == kRegistrations[k - 1].set) continue;
    if (position == i) return kRegistrations[k].set;
    ++position;
  }
  return nullptr;
}

const char* SpriteSetName(const SpriteSet* set) {
  for (const Registration& r : kRegistrations) {
    // Sets are matched by address, so a copy of a registered set gets "?".
    if (r.set == set) return r.setName;
  }
  return "?";
}

const SpriteFrame* FrameAt(const SpriteSet& set, int index) {
  // The pointer leads into the set's own array, which a reload clears and resizes, so look the
  // frame up again afterwards. An empty set refuses every index.
  if (index >= 0 && index < set.count) return &set.data[index];
  ReportMissingFrame(set, index);
  return nullptr;
}

int MissingFrameCount() { return missingFrameCount; }

// The old entries may stay in the table: the search stops at the count and new misses overwrite
// them. A pair seen before the reset is logged again.
void ResetMissingFrames() { missingFrameCount = 0; }
