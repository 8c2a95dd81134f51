// The gfx.dat reader: the file is outside input, so every damaged form must
// end in a clean refusal with nothing half loaded. No GL context is needed:
// texture names and uploads are no-ops without one.
#include "engine/graphics/tile_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/sprite_sets.h"

namespace {

using Bytes = std::vector<u8>;

// The low byte goes first, so the file is little-endian whatever the host is: 0x464c4954 becomes
// the bytes 54 49 4c 46, the text "TILF".
void PutU32(Bytes& b, u32 v) {
  for (int i = 0; i < 4; ++i) b.push_back(u8(v >> (8 * i)));
}
// Stores the float's bit pattern unchanged through memcpy, which is why the tests can compare
// loaded floats with plain equality.
void PutF32(Bytes& b, f32 v) {
  u32 u;
  std::memcpy(&u, &v, 4);
  PutU32(b, u);
}

// One frame as it lies in the file: eleven 4-byte fields, 44 bytes in all, with height before
// width. Build writes them one by one in this order.
struct FrameRecord {
  u32 texture;
  i32 carriedA, carriedB, height, width;
  f32 s0, t0, ds, dt, pivotX, pivotY;
};

// Tag 100 gives carriedA 100, carriedB -100, height 116, width 108, s0 12.5 and t0 6.25. Tag 0
// would make several fields equal, so SmallFile starts its tags at 100.
FrameRecord Frame(u32 texture, i32 tag) {
  // Every field distinct, so a field read into the wrong place shows.
  const f32 f = f32(tag);
  return {texture, tag, -tag, 16 + tag, 8 + tag, f / 8, f / 16, 0.25f + f, -0.5f - f, 3.5f + f, -1.25f - f};
}

// A gfx.dat written field by field; every texture's pixel bytes follow a
// pattern the tests can check.
struct DatFile {
  // Stated and stored sizes are kept apart so that a test can state 468 x 60 and still write the
  // 512 x 64 block that has to follow it.
  struct Texture {
    u32 width, height;     // as stated in the file
    u32 storedW, storedH;  // the pixel block that follows
  };
  std::vector<Texture> textures;
  std::vector<std::vector<FrameRecord>> sets;
  const char* magic = "TILE";
  // Only the stated number changes; Build still writes every set in the list.
  int setCountDelta = 0;  // states a set count off by this

  // The i >> 8 term shifts the pattern every 256 bytes, because i * 11 alone repeats there in a
  // byte. Texture 1 starts with 37, texture 0 with 0, so a mixed-up block shows.
  static u8 PixelByte(u32 texture, size_t i) { return u8(texture * 37 + i * 11 + (i >> 8)); }

  // Layout: magic, texture count, then width, height and pixels for each texture, then the set
  // count, then a frame count and the frames for each set. Sets carry no name, so their position
  // alone ties them to a registered set.
  Bytes Build() const {
    Bytes b(magic, magic + 4);
    PutU32(b, u32(textures.size()));
    for (u32 t = 0; t < textures.size(); ++t) {
      PutU32(b, textures[t].width);
      PutU32(b, textures[t].height);
      const size_t n = size_t(textures[t].storedW) * textures[t].storedH * 4;
      for (size_t i = 0; i < n; ++i) b.push_back(PixelByte(t, i));
    }
    PutU32(b, u32(int(sets.size()) + setCountDelta));
    for (const auto& set : sets) {
      PutU32(b, u32(set.size()));
      for (const FrameRecord& f : set) {
        PutU32(b, f.texture);
        PutU32(b, u32(f.carriedA));
        PutU32(b, u32(f.carriedB));
        PutU32(b, u32(f.height));
        PutU32(b, u32(f.width));
        PutF32(b, f.s0);
        PutF32(b, f.t0);
        PutF32(b, f.ds);
        PutF32(b, f.dt);
        PutF32(b, f.pivotX);
        PutF32(b, f.pivotY);
      }
    }
    return b;
  }
};

// Two small textures and 29 sets: set i holds i % 3 frames, so empty sets
// sit between full ones.
DatFile SmallFile() {
  DatFile d;
  d.textures = {{2, 2, 2, 2}, {1, 4, 1, 4}};
  d.sets.resize(SpriteSetCount);
  for (int s = 0; s < SpriteSetCount; ++s) {
    // The tag 100 * s + k tells which set and frame a record belongs to. Set 1 gets one frame on
    // texture 1 with tag 100; set 2 gets tags 200 and 201 on textures 0 and 1.
    for (int k = 0; k < s % 3; ++k) d.sets[s].push_back(Frame(u32((s + k) % 2), 100 * s + k));
  }
  return d;
}

// Byte offsets of the fields of SmallFile, for the damage table.
constexpr size_t kTextureCountAt = 4;
constexpr size_t kTexture0WidthAt = 8;
constexpr size_t kTexture0HeightAt = 12;
// 16 is the start of texture 0's pixels, behind magic, texture count, width and height; its 16
// pixel bytes put this field at 32.
constexpr size_t kTexture1WidthAt = 16 + 2 * 2 * 4;
// Texture 1 has 8 bytes of size and 16 of pixels, so the set count lies at 32 + 8 + 16 = 56.
constexpr size_t kSetCountAt = kTexture1WidthAt + 8 + 1 * 4 * 4;
constexpr size_t kSet1FrameCountAt = kSetCountAt + 4 + 4;  // set 0 is empty
// Offset 68. A frame record begins with its texture index, so overwriting the u32 here damages
// that index.
constexpr size_t kSet1Frame0At = kSet1FrameCountAt + 4;

// Entry i must name the set that SpriteSetAt(i) returns and that the file stores in place i.
// Swapping two entries here breaks the registration test.
const char* const kFileOrder[SpriteSetCount] = {
    "OldEnemiesSprites",    "ControlsSprites",     "GemSprites",         "ExplosionSprites",
    "BombExplosionSprites", "BigExplosionSprites", "SpriteSet07",        "DebrisSprites",
    "ShipSprites",          "PlayerBulletSprites", "RankSprites",        "SpriteSet12",
    "BulletSprites",        "FontSprites",         "Level2TileMap",      "DoorBossSprites",
    "Level1TileMap",        "CloudSprites",        "MenuTileMap",        "TitleSprites",
    "Level1BossSprites",    "ArmBossSprites",      "TriBossSprites",     "TankSprites",
    "Plane1Sprites",        "Plane2Sprites",       "Plane2FlashSprites", "EnemyBulletSprites",
    "GroundTurretSprites"};

// A death test's child leaves through exit() and never reaches TearDown;
// its scratch folder goes at exit instead.
std::string LeftoverDir;
// TearDown clears the name once it has removed the folder, so after ordinary tests there is
// nothing left to do here.
void RemoveLeftoverDir() {
  if (!LeftoverDir.empty()) std::filesystem::remove_all(LeftoverDir);
}

class TileLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ombrin_gfx_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // A function-local static, so the handler is registered once per process although SetUp runs
    // for each test.
    static const bool registered = std::atexit(RemoveLeftoverDir) == 0;
    (void)registered;
    LeftoverDir = dir;
    RegisterAllSpriteSets(&loader);
    // The list head before any load. Tests compare against it instead of null, so textures linked
    // earlier by others do not matter.
    listBefore = TextureList;
  }
  void TearDown() override {
    // The sprite sets are globals that outlive this fixture, and their frames point at the
    // loader's textures. They are emptied here, while the loader member still exists.
    for (int i = 0; i < SpriteSetCount; ++i) SpriteSetAt(i)->Destroy();
    std::filesystem::remove_all(dir);
    LeftoverDir.clear();
  }

  // Overwrites an earlier file of the same name. EXPECT is used because ASSERT cannot return from
  // a function with a result. Empty input still creates the file, with length zero.
  std::string Write(const Bytes& bytes, const char* name = "gfx.dat") {
    const std::string path = dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }

  // The state required after each refusal: no textures in the store or the global list, every set
  // empty, and an error text to report. The argument only labels the failure output.
  void ExpectNothingLoaded(const char* what) {
    EXPECT_EQ(loader.textures.count, 0) << what;
    EXPECT_EQ(TextureList, listBefore) << what << ": a texture stayed linked";
    EXPECT_STRNE(loader.LastError(), "") << what;
    for (int i = 0; i < SpriteSetCount; ++i) EXPECT_EQ(SpriteSetAt(i)->count, 0) << what << " set " << i;
  }

  std::string dir;
  TileLoader loader;
  ManagedTexture* listBefore = nullptr;
};

TEST_F(TileLoaderTest, RegistersTwentyNineSetsInFileOrderWithTheDoorBossOnce) {
  ASSERT_EQ(loader.sets.count, SpriteSetCount);
  for (int i = 0; i < SpriteSetCount; ++i) {
    EXPECT_STREQ(SpriteSetName(loader.sets[i]), kFileOrder[i]) << i;
    EXPECT_EQ(loader.sets[i], SpriteSetAt(i)) << i;
  }
  // Registering again, or the same set under another name, adds nothing.
  RegisterAllSpriteSets(&loader);
  // The name differs and the set is the same, so a duplicate cannot be recognised by name alone.
  loader.RegisterSpriteSet("data/door_hole.spr", &DoorBossSprites);
  loader.RegisterSpriteSet(nullptr, nullptr);
  EXPECT_EQ(loader.sets.count, SpriteSetCount);
}

TEST_F(TileLoaderTest, LoadsEveryFrameIntoItsSetAndEmptySetsStayEmpty) {
  const DatFile d = SmallFile();
  ASSERT_TRUE(loader.LoadDat(Write(d.Build()).c_str())) << loader.LastError();
  ASSERT_EQ(loader.textures.count, 2);
  EXPECT_EQ(loader.textures[0]->width, 2);
  EXPECT_EQ(loader.textures[1]->height, 4);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(loader.textures[1]->pixels[i], DatFile::PixelByte(1, size_t(i)));

  for (int s = 0; s < SpriteSetCount; ++s) {
    const SpriteSet& set = *SpriteSetAt(s);
    ASSERT_EQ(set.count, s % 3) << kFileOrder[s];
    for (int k = 0; k < set.count; ++k) {
      const FrameRecord& want = d.sets[s][k];
      const SpriteFrame& got = set[k];
      // The file stores an index; the loaded frame must hold the pointer to that texture in the
      // store.
      EXPECT_EQ(got.texture, loader.textures[i32(want.texture)]);
      EXPECT_EQ(got.carriedA, want.carriedA);
      EXPECT_EQ(got.carriedB, want.carriedB);
      EXPECT_EQ(got.height, want.height);
      EXPECT_EQ(got.width, want.width);
      EXPECT_EQ(got.s0, want.s0);
      EXPECT_EQ(got.t0, want.t0);
      EXPECT_EQ(got.ds, want.ds);
      EXPECT_EQ(got.dt, want.dt);
      EXPECT_EQ(got.pivotX, want.pivotX);
      EXPECT_EQ(got.pivotY, want.pivotY);
    }
  }
}

TEST_F(TileLoaderTest, StatedSizeRoundsUpAndTakesTheRoundedPixelBlock) {
  DatFile d = SmallFile();
  // 468 x 60 rounds up to 512 x 64 and 3 x 1 to 4 x 1; a side that is already a power of two, such
  // as 1, stays.
  d.textures = {{468, 60, 512, 64}, {3, 1, 4, 1}};
  ASSERT_TRUE(loader.LoadDat(Write(d.Build()).c_str())) << loader.LastError();
  const PixelTexture* t = loader.textures[0];
  EXPECT_EQ(t->width, 512);
  EXPECT_EQ(t->height, 64);
  const size_t last = 512 * 64 * 4 - 1;
  EXPECT_EQ(t->pixels[last], DatFile::PixelByte(0, last));
  // The next record starts right behind 512 x 64 x 4 bytes.
  EXPECT_EQ(loader.textures[1]->width, 4);
  EXPECT_EQ(loader.textures[1]->pixels[0], DatFile::PixelByte(1, 0));
  // GemSprites is set 2 and so has two frames. Getting that count right shows the reader was still
  // in step after both pixel blocks.
  EXPECT_EQ(GemSprites.count, 2);
}

TEST_F(TileLoaderTest, ASecondLoadReplacesTheFirst) {
  const std::string path = Write(SmallFile().Build());
  ASSERT_TRUE(loader.LoadDat(path.c_str()));
  ASSERT_TRUE(loader.LoadDat(path.c_str()));
  EXPECT_EQ(loader.textures.count, 2);
  // ControlsSprites is set 1 with one frame; a load that appended would leave two here, and four
  // textures above.
  EXPECT_EQ(ControlsSprites.count, 1);
}

TEST_F(TileLoaderTest, ASecondLoadRefillsTheFirstOnesTextures) {
  DatFile three = SmallFile();
  three.textures.push_back({8, 8, 8, 8});
  ASSERT_TRUE(loader.LoadDat(Write(three.Build(), "three.dat").c_str())) << loader.LastError();
  PixelTexture* first = loader.textures[0];
  const u8* firstPixels = first->pixels;
  // Inverting the byte guarantees it differs from the file's, so the later check passes only if
  // the pixels were read again.
  first->pixels[0] = u8(~DatFile::PixelByte(0, 0));
  DatFile two = SmallFile();
  two.textures[1] = {4, 4, 4, 4};
  ASSERT_TRUE(loader.LoadDat(Write(two.Build(), "two.dat").c_str())) << loader.LastError();
  ASSERT_EQ(loader.textures.count, 2);
  // Same size: the same texture and buffer, read again.
  EXPECT_EQ(loader.textures[0], first);
  EXPECT_EQ(first->pixels, firstPixels);
  EXPECT_EQ(first->pixels[0], DatFile::PixelByte(0, 0));
  // Another size: the texture takes it; the texture left over is gone.
  const PixelTexture* second = loader.textures[1];
  EXPECT_EQ(second->width, 4);
  EXPECT_EQ(second->height, 4);
  EXPECT_EQ(second->pixels[4 * 4 * 4 - 1], DatFile::PixelByte(1, 4 * 4 * 4 - 1));
  int linked = 0;
  // New textures are linked at the front, so the nodes ahead of listBefore are the ones these
  // loads created.
  for (ManagedTexture* t = TextureList; t != nullptr && t != listBefore; t = t->next) ++linked;
  EXPECT_EQ(linked, 2);
  EXPECT_EQ(ControlsSprites[0].texture, second);
}

TEST_F(TileLoaderTest, SetCountOtherThanRegisteredEndsTheRun) {
  // In this style the child starts the test program afresh and runs this test from the beginning,
  // so it goes through SetUp and makes a scratch folder of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int delta : {-1, 1}) {
    DatFile d = SmallFile();
    d.setCountDelta = delta;
    const std::string path = Write(d.Build(), delta < 0 ? "28.dat" : "30.dat");
    // FatalError logs on standard output; the death test reads standard error.
    EXPECT_EXIT(
        {
          setenv("OMBRIN_NO_MESSAGEBOX", "1", 1);
          dup2(2, 1);
          loader.LoadDat(path.c_str());
        },
        ::testing::ExitedWithCode(101), "ERROR: data inconsistant")
        << delta;
  }
}

TEST_F(TileLoaderTest, RegisteringWithoutAStoreEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("OMBRIN_NO_MESSAGEBOX", "1", 1);
        dup2(2, 1);
        RegisterAllSpriteSets(nullptr);
      },
      ::testing::ExitedWithCode(103), "load error");
}

TEST_F(TileLoaderTest, EveryTruncationIsRefusedCleanly) {
  const Bytes good = SmallFile().Build();
  // Covers each length from 0 to one byte short of the full file, so cuts fall inside fields as
  // well as between them.
  for (size_t n = 0; n < good.size(); ++n) {
    const Bytes cut(good.begin(), good.begin() + long(n));
    EXPECT_FALSE(loader.LoadDat(Write(cut).c_str())) << "cut at " << n;
    ExpectNothingLoaded(("cut at " + std::to_string(n)).c_str());
    // One bad cut is enough to diagnose; going on could repeat the failure for over a thousand
    // lengths.
    if (HasFailure()) break;
  }
}

TEST_F(TileLoaderTest, DamagedFilesAreRefusedCleanly) {
  struct Damage {
    const char* name;
    size_t at;  // byte offset of a u32 to overwrite
    u32 value;
  };
  // Some values sit just past a limit: 4097 is over the 4096 maximum, and index 2 is the first
  // invalid one with two textures. Width 4096 is itself allowed, but 4096 x 4 x 4 = 65536 bytes
  // exceed this small file.
  const Damage cases[] = {
      {"texture count past the file", kTextureCountAt, 1000},
      {"huge texture count", kTextureCountAt, 0xffffffffu},
      {"zero width", kTexture0WidthAt, 0},
      {"zero height", kTexture0HeightAt, 0},
      {"width past 4096", kTexture0WidthAt, 4097},
      {"height past 4096", kTexture0HeightAt, 4097},
      {"negative width", kTexture0WidthAt, 0x80000000u},
      {"pixels past the file", kTexture1WidthAt, 4096},
      {"huge frame count", kSet1FrameCountAt, 0xffffffffu},
      {"frame count past the file", kSet1FrameCountAt, 1000},
      {"texture index = count", kSet1Frame0At, 2},
      {"huge texture index", kSet1Frame0At, 0xffffffffu},
      {"magic", 0, 0x464c4954},  // "TILF"
  };
  const Bytes good = SmallFile().Build();
  for (const Damage& c : cases) {
    // Each case starts from a fresh copy, so only one field is damaged at a time.
    Bytes bad = good;
    ASSERT_LE(c.at + 4, bad.size());
    for (int i = 0; i < 4; ++i) bad[c.at + size_t(i)] = u8(c.value >> (8 * i));
    EXPECT_FALSE(loader.LoadDat(Write(bad).c_str())) << c.name;
    ExpectNothingLoaded(c.name);
  }
  // The offsets above point at the fields they name: the undamaged file loads.
  ASSERT_TRUE(loader.LoadDat(Write(good).c_str())) << loader.LastError();
  EXPECT_EQ(loader.textures.count, 2);
}

TEST_F(TileLoaderTest, MissingOrUnreadableFilesAreRefusedCleanly) {
  // A good load first, so the refusal must also clear what was there.
  ASSERT_TRUE(loader.LoadDat(Write(SmallFile().Build()).c_str()));
  const std::string missing = dir + "/no_such.dat";
  EXPECT_FALSE(loader.LoadDat(missing.c_str()));
  ExpectNothingLoaded("missing");
  // On Linux a folder can be opened for reading and fail only at the first read, a different path
  // from the missing file.
  EXPECT_FALSE(loader.LoadDat(dir.c_str()));
  ExpectNothingLoaded("a folder");
  EXPECT_FALSE(loader.LoadDat(Write(Bytes{}).c_str()));
  ExpectNothingLoaded("empty");
}

TEST_F(TileLoaderTest, DestroyingTheStoreUnlinksItsTextures) {
  // Heap-allocated so the test can choose when the destructor runs. It must unlink the textures
  // and also reset the global TheTileLoader, which is set by hand here.
  auto* store = new TileLoader();
  TheTileLoader = store;
  RegisterAllSpriteSets(store);
  ASSERT_TRUE(store->LoadDat(Write(SmallFile().Build()).c_str()));
  EXPECT_NE(TextureList, listBefore);
  delete store;
  EXPECT_EQ(TextureList, listBefore);
  EXPECT_EQ(TheTileLoader, nullptr);
}

TEST(FrameAt, RefusesIndicesOutsideTheSetAndReportsEachOnce) {
  SpriteSet set;
  set.Resize(3);
  // The count is shared by all sets and outlives them, so it is reset before the test and again at
  // its end.
  ResetMissingFrames();
  EXPECT_EQ(FrameAt(set, 0), &set[0]);
  EXPECT_EQ(FrameAt(set, 2), &set[2]);
  EXPECT_EQ(MissingFrameCount(), 0);
  for (int i : {3, -1, 3, 1000, -1}) EXPECT_EQ(FrameAt(set, i), nullptr) << i;
  EXPECT_EQ(MissingFrameCount(), 3);  // 3, -1 and 1000, each once
  SpriteSet empty;
  EXPECT_EQ(FrameAt(empty, 0), nullptr);
  // Index 0 is new for this set, so the total goes from 3 to 4.
  EXPECT_EQ(MissingFrameCount(), 4);
  ResetMissingFrames();
}

}  // namespace
