#pragma once
#include "engine/core/types.h"
#include "engine/graphics/sprite_frame.h"

class TileLoader;

// The 29 sprite sets of gfx.dat, named by what they hold. gfx.dat stores
// them without names, in the order RegisterAllSpriteSets registers them.
extern SpriteSet OldEnemiesSprites;
extern SpriteSet ControlsSprites;
extern SpriteSet GemSprites;
extern SpriteSet ExplosionSprites;
extern SpriteSet BombExplosionSprites;
extern SpriteSet BigExplosionSprites;
extern SpriteSet SpriteSet07;
extern SpriteSet DebrisSprites;
extern SpriteSet ShipSprites;
extern SpriteSet PlayerBulletSprites;
extern SpriteSet RankSprites;
extern SpriteSet SpriteSet12;
extern SpriteSet BulletSprites;
extern SpriteSet FontSprites;
extern SpriteSet Level2TileMap;
extern SpriteSet DoorBossSprites;
extern SpriteSet Level1TileMap;
extern SpriteSet CloudSprites;
extern SpriteSet MenuTileMap;
extern SpriteSet TitleSprites;
extern SpriteSet Level1BossSprites;
extern SpriteSet ArmBossSprites;
extern SpriteSet TriBossSprites;
extern SpriteSet TankSprites;
extern SpriteSet Plane1Sprites;
extern SpriteSet Plane2Sprites;
extern SpriteSet Plane2FlashSprites;
extern SpriteSet EnemyBulletSprites;
extern SpriteSet GroundTurretSprites;

constexpr int SpriteSetCount = 29;

// Drawn by objects without a draw of their own; game creation replaces it
// with a frame of OldEnemiesSprites once the graphics are loaded.
extern SpriteFrame DefaultSpriteFrame;

// Registers the 29 sets in file order (30 registrations: the door boss
// comes twice and is kept once). A null store ends the run (code 103).
void RegisterAllSpriteSets(TileLoader* loader);

// The game's graphics store as start-up makes it: a new TheTileLoader with
// every set registered, filled from the file at path (not yet uploaded).
// False when the file cannot be used; TheTileLoader->LastError() says why.
bool ReadGameGraphics(const char* path);

// The set at file position i (0-based) and its name, for tools and logs.
SpriteSet* SpriteSetAt(int i);
const char* SpriteSetName(const SpriteSet* set);  // "?" for a set that is not one of the 29

// Frame index of a set, or null when the index is outside it. Every lookup
// with a computed index goes through here: a missing frame draws nothing
// and is logged once per set and index, so a play-through shows whether the
// art is complete.
const SpriteFrame* FrameAt(const SpriteSet& set, int index);

// Distinct (set, index) pairs FrameAt has refused since the last reset.
int MissingFrameCount();
void ResetMissingFrames();
