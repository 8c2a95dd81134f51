// The gfx.dat our tool makes, read back through the game's own loader: every
// set holds at least the frames the game draws from it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"

namespace {

struct SetNeed {
  const char* name;
  int frames;
};

// Registration order; the least each set must hold.
const SetNeed kNeeds[SpriteSetCount] = {
    {"OldEnemiesSprites", 3},     {"ControlsSprites", 13},     {"GemSprites", 7},           {"ExplosionSprites", 34},
    {"BombExplosionSprites", 34}, {"BigExplosionSprites", 34}, {"SpriteSet07", 0},          {"DebrisSprites", 63},
    {"ShipSprites", 11},          {"PlayerBulletSprites", 5},  {"RankSprites", 10},         {"SpriteSet12", 0},
    {"BulletSprites", 0},         {"FontSprites", 110},        {"Level2TileMap", 20 * 100}, {"DoorBossSprites", 6},
    {"Level1TileMap", 20 * 16},   {"CloudSprites", 2},         {"MenuTileMap", 300},        {"TitleSprites", 4},
    {"Level1BossSprites", 8},     {"ArmBossSprites", 4},       {"TriBossSprites", 1},       {"TankSprites", 1},
    {"Plane1Sprites", 4},         {"Plane2Sprites", 6},        {"Plane2FlashSprites", 6},   {"EnemyBulletSprites", 44},
    {"GroundTurretSprites", 16},
};

TEST(GameData, GfxDatHoldsEveryFrameTheGameDraws) {
  TileLoader loader;
  RegisterAllSpriteSets(&loader);
  ASSERT_EQ(loader.sets.count, SpriteSetCount);
  const std::string path = std::string(OMBRIN_BUILD_DIR) + "/data/gfx.dat";
  ASSERT_TRUE(loader.LoadDat(path.c_str())) << loader.LastError();
  for (int i = 0; i < SpriteSetCount; ++i) {
    const SpriteSet* set = loader.sets.data[i];
    EXPECT_STREQ(SpriteSetName(set), kNeeds[i].name) << "set " << i + 1;
    EXPECT_GE(set->count, kNeeds[i].frames) << kNeeds[i].name;
    for (int f = 0; f < set->count; ++f) {
      const SpriteFrame& frame = set->data[f];
      // Every frame lies inside its texture.
      ASSERT_NE(frame.texture, nullptr) << kNeeds[i].name << " frame " << f;
      for (f32 edge : {frame.s0, frame.s0 + frame.ds, frame.t0, frame.t0 + frame.dt}) {
        EXPECT_GE(edge, -1e-6f) << kNeeds[i].name << " frame " << f;
        EXPECT_LE(edge, 1.0f + 1e-6f) << kNeeds[i].name << " frame " << f;
      }
    }
  }
  // Glyphs are 8-pixel cells; digits sit at 15 to 24.
  const SpriteSet& font = *loader.sets.data[13];
  for (int digit = 15; digit <= 24; ++digit) {
    EXPECT_LE(font.data[digit].width, 8);
    EXPECT_LE(font.data[digit].height, 8);
  }
  // The blast draws player-shot frame 3 up to 25 times enlarged: its region
  // holds at least 4 texels to a playfield pixel, and its brightest line
  // lies 12 pixels out from the pivot, the radius the blast scales by.
  const SpriteFrame& ring = loader.sets.data[9]->data[3];
  const f32 texelsX = ring.ds * ring.texture->width / ring.width;
  const f32 texelsY = ring.dt * ring.texture->height / ring.height;
  EXPECT_GE(texelsX, 4.0f);
  EXPECT_GE(texelsY, 4.0f);
  for (const f32 dir : {0.0f, 0.7f, 1.6f, 2.5f, 3.9f, 5.1f}) {
    f32 brightestAt = 0;
    int brightest = -1;
    for (f32 d = 0; d < 14; d += 0.05f) {
      const f32 x = ring.pivotX + d * std::cos(dir), y = ring.pivotY + d * std::sin(dir);
      const int tx = int((ring.s0 + ring.ds * x / ring.width) * ring.texture->width);
      const int ty = int((ring.t0 + ring.dt * y / ring.height) * ring.texture->height);
      const u8* p = ring.texture->pixels + (ty * ring.texture->width + tx) * 4;
      if (p[3] != 0 && p[0] + p[1] + p[2] > brightest) {
        brightest = p[0] + p[1] + p[2];
        brightestAt = d;
      }
    }
    EXPECT_NEAR(brightestAt, 12.0f, 0.5f) << "direction " << dir;
  }
  for (int i = 0; i < SpriteSetCount; ++i) loader.sets.data[i]->Destroy();
}

}  // namespace
