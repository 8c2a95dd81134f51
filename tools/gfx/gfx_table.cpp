/*
 * Holds the picture list as data: runs of equal-sized frames, each tied to a set number, a pivot,
 * a padding mode and a drawing function. FrameTable builds the list on its first call and hands
 * out the same one from then on; nothing is drawn here, since the rows only carry function
 * pointers for the caller to run. SetName takes its names from the engine, so the set numbers here
 * have to follow the engine's registration order.
 */
#include "tools/gfx/gfx_table.h"

#include "engine/graphics/sprite_sets.h"
#include "tools/gfx/art.h"

namespace gfx {

namespace {

// Values count up from 0 and serve as registration indices, so the order is the meaning: inserting
// or moving a name shifts every set after it. kSet07 (6), kSet12 (11) and kBullets (12) have no
// rows in the table, but their places keep the later numbers right.
enum : int {
  kOldEnemies,
  kControls,
  kGems,
  kExplosion,
  kBombExplosion,
  kBigExplosion,
  kSet07,
  kDebris,
  kShip,
  kPlayerBullets,
  kRanks,
  kSet12,
  kBullets,
  kFont,
  kLevel2Map,
  kDoorBoss,
  kLevel1Map,
  kClouds,
  kMenuMap,
  kTitle,
  kLevel1Boss,
  kArmBoss,
  kTriBoss,
  kTank,
  kPlane1,
  kPlane2,
  kPlane2Flash,
  kEnemyBullets,
  kGroundTurrets,
};

// C goes with free-standing pictures; X is used by the three tile maps, whose frames are drawn
// edge to edge.
constexpr Edge C = Edge::Clear;
constexpr Edge X = Edge::Extend;

// Enemy bullets: four animation rows of eleven columns; a column keeps its
// size in every row.
constexpr int kBulletColumns = 11;
// Indexed by column in step with kBulletSize. A name left out at the end would still compile and
// leave a null pointer.
const char* const kBulletWhat[kBulletColumns] = {
    "bullet column 0: big orb",
    "bullet column 1: medium orb",
    "bullet column 2: small orb",
    "bullet column 3: triangle",
    "bullet column 4: diamond",
    "bullet column 5: pellet",
    "bullet column 6: blue orb",
    "bullet column 7: bolt",
    "bullet column 8: pink beam",
    "bullet column 9: amber beam",
    "bullet column 10: muzzle flash (rows 0-2)",
};
// Width then height for each column, so column 4, the diamond, is 10 wide and 16 high.
const int kBulletSize[kBulletColumns][2] = {
    {28, 28}, {20, 20}, {14, 14}, {12, 12}, {10, 16}, {8, 8}, {12, 12}, {8, 18}, {10, 28}, {10, 28}, {16, 16},
};

// Row order within a set decides frame numbers, because a drawing function receives the index
// within the set, not within the row. The second kControls row follows one of 9 frames, so its
// four pictures are frames 9 to 12, and ControlsFrame tests for i < 9 to tell sticks from buttons.
// Adding, removing or reordering rows therefore renumbers the later frames of that set.
std::vector<FrameRow> BuildTable() {
  // An explicit pivot is in pixels from the frame's top-left corner: 38, 32 on a 76 x 52 plane
  // lies 6 pixels below the middle. Rows that stop at the description keep a detail of 1; the
  // blast ring alone sets its own.
  std::vector<FrameRow> t = {
      // set, count, w, h, pivot x, pivot y, edge, draw, what
      {kOldEnemies, 1, 56, 56, kMid, kMid, C, OldEnemyFrame, "rotor / orbit body / hover fighter / carrier pod"},
      {kOldEnemies, 1, 28, 28, kMid, kMid, C, OldEnemyFrame, "shield plate"},
      {kOldEnemies, 1, 32, 32, kMid, kMid, C, OldEnemyFrame, "default frame: spline enemy, boss bodies"},

      {kControls, 9, 32, 32, kMid, kMid, C, ControlsFrame, "stick: centre, right, left, up, down, UL, UR, DL, DR"},
      {kControls, 4, 24, 32, kMid, kMid, C, ControlsFrame, "fire off, fire on, bomb off, bomb on"},

      {kGems, 2, 10, 12, kMid, kMid, C, GemFrame, "small gem, its flash"},
      {kGems, 2, 14, 16, kMid, kMid, C, GemFrame, "big gem, its flash"},
      {kGems, 3, 10, 10, kMid, kMid, C, GemFrame, "bullet gem: normal, young, sparkle"},

      {kExplosion, 34, 48, 48, kMid, kMid, C, ExplosionFrame, "small explosion, 3 ticks a frame"},
      {kBombExplosion, 34, 96, 96, kMid, kMid, C, BombExplosionFrame, "smart-bomb flash"},
      {kBigExplosion, 34, 64, 64, kMid, kMid, C, BigExplosionFrame, "large explosion"},

      {kDebris, 63, 16, 16, kMid, kMid, C, DebrisFrame, "9 tumble rows x 7 kinds"},

      {kShip, 1, 32, 32, kMid, kMid, C, ShipFrame, "ship"},
      {kShip, 1, 16, 16, kMid, kMid, C, ShipFrame, "option pod"},
      {kShip, 3, 16, 16, kMid, kMid, C, ShipFrame, "cross-hair centre, 3 steps"},
      {kShip, 1, 32, 32, kMid, kMid, C, ShipFrame, "ship while aiming"},
      {kShip, 2, 32, 32, kMid, kMid, C, ShipFrame, "spare: ship banking left, right"},
      {kShip, 3, 8, 8, 0, 0, C, ShipFrame, "cross-hair bracket (top-left corner), 3 steps"},

      {kPlayerBullets, 1, 8, 18, kMid, kMid, C, PlayerBulletFrame, "player shot"},
      {kPlayerBullets, 2, 28, 28, kMid, kMid, C, PlayerBulletFrame, "hit spark: star, turned star"},
      {kPlayerBullets, 1, 28, 28, kMid, kMid, C, PlayerBulletFrame, "hit spark ring; the blast ring, radius 12",
       kBlastRingDetail},
      {kPlayerBullets, 1, 28, 28, kMid, kMid, C, PlayerBulletFrame, "hit spark: scattered dots"},

      {kRanks, 10, 32, 16, 0, 0, C, RankFrame, "rank badges 1st..10th"},

      {kFont, 110, 8, 8, 0, 0, C, FontFrame, "glyphs (byte - 33), x sign, lives, pod, bar"},

      {kLevel2Map, kMapColumns * kLevel2Rows, 16, 16, 0, 0, X, Level2Tile, "level 2 ground, 20 x 150"},

      {kDoorBoss, 6, 104, 72, kMid, kMid, C, DoorBossFrame, "forms 0/1, flashes 2/3, wreck 4, wreck cover 5"},

      {kLevel1Map, kMapColumns * kLevel1Rows, 16, 16, 0, 0, X, Level1Tile, "level 1 sea and coast, 20 x 96, loops"},

      {kClouds, 1, 80, 48, kMid, kMid, C, CloudFrame, "fast cloud"},
      {kClouds, 1, 56, 32, kMid, kMid, C, CloudFrame, "slow cloud"},

      {kMenuMap, kMapColumns * kMenuRows, 16, 16, 0, 0, X, MenuTile, "main-menu background, 20 x 15"},

      {kTitle, 1, 152, 44, kMid, kMid, C, TitleFrame, "title"},
      {kTitle, 1, 160, 56, kMid, kMid, C, TitleFrame, "title picture"},
      {kTitle, 1, 96, 8, kMid, kMid, C, TitleFrame, "subtitle"},
      {kTitle, 1, 64, 16, kMid, kMid, C, TitleFrame, "corner mark"},

      {kLevel1Boss, 8, 64, 64, 0, 0, C, Level1BossTile, "level-1 boss, 2 rows of 4 tiles"},

      {kArmBoss, 1, 104, 84, kMid, kMid, C, ArmBossFrame, "body"},
      {kArmBoss, 1, 78, 71, 40, 37, C, ArmBossFrame, "shoulder segment (right side)"},
      {kArmBoss, 1, 62, 38, 28, 23, C, ArmBossFrame, "arm segment (right side)"},
      {kArmBoss, 1, 56, 38, 26, 23, C, ArmBossFrame, "claw segment (right side)"},

      {kTriBoss, 1, 204, 100, 102, 82, C, TriBossFrame, "triangle boss"},

      {kTank, 1, 48, 40, kMid, kMid, C, TankFrame, "tank"},

      {kPlane1, 4, 76, 52, 38, 32, C, Plane1Frame, "spreader, swooper, swooper flash, spreader flash"},

      {kPlane2, 1, 36, 32, kMid, kMid, C, Plane2Frame, "small plane"},
      {kPlane2, 1, 48, 40, kMid, kMid, C, Plane2Frame, "medium plane"},
      {kPlane2, 1, 76, 52, 38, 32, C, Plane2Frame, "big plane"},
      {kPlane2, 1, 24, 24, kMid, kMid, C, Plane2Frame, "carrier pod"},
      {kPlane2, 1, 40, 40, kMid, kMid, C, Plane2Frame, "carrier core"},
      {kPlane2, 1, 44, 32, 22, 18, C, Plane2Frame, "diver"},

      {kPlane2Flash, 1, 36, 32, kMid, kMid, C, Plane2FlashFrame, "small plane flash"},
      {kPlane2Flash, 1, 48, 40, kMid, kMid, C, Plane2FlashFrame, "medium plane flash"},
      {kPlane2Flash, 1, 76, 52, 38, 32, C, Plane2FlashFrame, "big plane flash"},
      {kPlane2Flash, 1, 24, 24, kMid, kMid, C, Plane2FlashFrame, "carrier pod flash"},
      {kPlane2Flash, 1, 40, 40, kMid, kMid, C, Plane2FlashFrame, "carrier core flash"},
      {kPlane2Flash, 1, 44, 32, 22, 18, C, Plane2FlashFrame, "diver flash"},
  };

  // Columns run inside rows, so a bullet's frame is row * 11 + column: row 2, column 3 is frame
  // 25. The last row's flash column gets a frame too, which makes 44 in all.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < kBulletColumns; ++col)
      t.push_back({kEnemyBullets, 1, kBulletSize[col][0], kBulletSize[col][1], kMid, kMid, C, EnemyBulletFrame,
                   kBulletWhat[col]});

  // These 16 frames belong to the last set and are appended after the bullets to keep the table in
  // set order. The counts place the hatch at frames 1 to 6, the small wrecks at 8 and 9 and the
  // two flashes at 14 and 15.
  const FrameRow turrets[] = {
      {kGroundTurrets, 1, 28, 28, kMid, kMid, C, GroundTurretFrame, "small turret base"},
      {kGroundTurrets, 6, 28, 28, kMid, kMid, C, GroundTurretFrame, "hatch: opening 1-3, firing and closing 4-6"},
      {kGroundTurrets, 1, 28, 28, kMid, kMid, C, GroundTurretFrame, "spare: empty emplacement"},
      {kGroundTurrets, 2, 32, 32, kMid, kMid, C, GroundTurretFrame, "small turret wrecks (types 0, 1)"},
      {kGroundTurrets, 1, 56, 56, kMid, kMid, C, GroundTurretFrame, "big turret wreck"},
      {kGroundTurrets, 1, 48, 40, kMid, kMid, C, GroundTurretFrame, "tank wreck"},
      {kGroundTurrets, 1, 28, 28, kMid, kMid, C, GroundTurretFrame, "second small turret base"},
      {kGroundTurrets, 1, 56, 56, kMid, kMid, C, GroundTurretFrame, "big turret base"},
      {kGroundTurrets, 1, 28, 28, kMid, kMid, C, GroundTurretFrame, "small turret flash"},
      {kGroundTurrets, 1, 56, 56, kMid, kMid, C, GroundTurretFrame, "big turret flash"},
  };
  t.insert(t.end(), std::begin(turrets), std::end(turrets));
  return t;
}

}  // namespace

// Compares the number of sets only; a changed order with the same count still compiles.
static_assert(kSetCount == SpriteSetCount, "gfx.dat holds every registered set");

// The file's set order is the engine's registration order; the names come
// from there too.
const char* SetName(int set) {
  // A null set yields "?", so callers always have a string to print.
  const SpriteSet* sprites = SpriteSetAt(set);
  return sprites != nullptr ? SpriteSetName(sprites) : "?";
}

// The reference stays valid until the program exits, so callers may keep pointers to rows.
const std::vector<FrameRow>& FrameTable() {
  static const std::vector<FrameRow> table = BuildTable();
  return table;
}

}  // namespace gfx
