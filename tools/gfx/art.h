// Every picture of the game, by sprite set. Each function returns frame i of
// its set at exactly the size the frame table gives for that frame, times
// the row's detail.
#pragma once

#include "tools/gfx/canvas.h"

namespace gfx {

// font.cpp
Image FontGlyph(int i);  // frames 0..94: bytes 33..127
// hud.cpp
Image FontFrame(int i);  // the whole font set: glyphs, then the HUD icons from 95
Image ControlsFrame(int i);
Image RankFrame(int i);
// title.cpp
Image TitleFrame(int i);
// ship.cpp
Image ShipFrame(int i);
Image BigShip(float scale);  // for the title
// enemies.cpp
Image OldEnemyFrame(int i);
Image Plane1Frame(int i);
Image Plane2Frame(int i);
Image Plane2FlashFrame(int i);
Image TankFrame(int i);
Image GroundTurretFrame(int i);
// bosses.cpp
Image DoorBossFrame(int i);
Image Level1BossTile(int i);
Image ArmBossFrame(int i);
Image TriBossFrame(int i);
// effects.cpp
Image GemFrame(int i);
Image DebrisFrame(int i);
Image PlayerBulletFrame(int i);
// Texels per playfield pixel of the blast ring (player-shot frame 3): the
// blast draws it up to 25 times enlarged, the hit spark at its own size.
constexpr int kBlastRingDetail = 16;
Image EnemyBulletFrame(int i);
// explosions.cpp
Image ExplosionFrame(int i);
Image BigExplosionFrame(int i);
Image BombExplosionFrame(int i);
// tiles.cpp
Image Level1Tile(int i);
Image Level2Tile(int i);
Image MenuTile(int i);
Image CloudFrame(int i);

// Map sizes in 16-pixel tiles, 20 to a row.
constexpr int kMapColumns = 20;
constexpr int kLevel1Rows = 96;
constexpr int kLevel2Rows = 150;
constexpr int kMenuRows = 15;

// The whole map pictures, for the preview.
const Image& Level1Map();
const Image& Level2Map();
const Image& MenuMap();

}  // namespace gfx
