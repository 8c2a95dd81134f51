// Every reader of the game's files given a fifo or a folder in the place of
// its file: it treats it as a missing file, at once (a fifo once held the
// game in its open for good, behind a frozen splash).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/core/options.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/saved_settings.h"
#include "tests/support/scratch_dir.h"
#include "world/core/high_score_table.h"
#include "world/core/replay.h"

namespace {

// Reads the file at path; true when the reader did as for a missing file.
using Reader = std::function<bool(const char* path)>;

bool OptionsKeptAsTheyWere(const char*) {
  OptionsRecord before = Options;
  before.difficulty = 1;  // not a default: a missing file keeps it too
  Options = before;
  ReadWriteOptions("rb");
  return std::memcmp(&Options, &before, sizeof before) == 0;
}

bool HighScoresStayDefault(const char* path) {
  HighScoreTable table;
  table.Reset();
  HighScoreTable defaults;
  defaults.Reset();
  table.LoadSave(path, "rb");
  if (table.entries.count != defaults.entries.count) return false;
  for (i32 i = 0; i < table.entries.count; ++i) {
    const HighScoreEntry& a = table.entries[i];
    const HighScoreEntry& b = defaults.entries[i];
    if (std::memcmp(a.name, b.name, 3) != 0 || a.score != b.score) return false;
  }
  return true;
}

bool DemoRefused(const char* path) {
  i32 level = 0;
  return !LoadDemoFile(path, level) && ReplayBuffer.count == 0;
}

bool GraphicsRefusedAsUnopened(const char* path) {
  TileLoader loader;
  RegisterAllSpriteSets(&loader);
  const bool refused =
      !loader.LoadDat(path) && loader.textures.count == 0 && std::strstr(loader.LastError(), "cannot open") != nullptr;
  for (int i = 0; i < SpriteSetCount; ++i) SpriteSetAt(i)->Destroy();
  return refused;
}

struct ReaderCase {
  const char* name;
  const char* path;
  Reader read;
};

const ReaderCase kReaders[] = {
    {"options", "data/options.dat", OptionsKeptAsTheyWere},
    {"high scores", "data/highscore.dat", HighScoresStayDefault},
    {"demo", "data/demo_0.dat", DemoRefused},
    {"graphics", "data/gfx.dat", GraphicsRefusedAsUnopened},
};

TEST(NotAFile, EveryReaderTakesAFifoOrAFolderForAMissingFile) {
  SavedSettings saved;
  for (const ReaderCase& r : kReaders) {
    for (const char* kind : {"fifo", "folder"}) {
      SCOPED_TRACE(std::string(r.name) + ", " + kind);
      ScratchWorkDir scratch("notafile");
      if (std::strcmp(kind, "fifo") == 0) {
        ASSERT_EQ(mkfifo(r.path, 0600), 0);
      } else {
        ASSERT_EQ(mkdir(r.path, 0700), 0);
      }
      bool asMissing = false;
      EXPECT_TRUE(ReturnsWithoutWaitingOn(r.path, [&] { asMissing = r.read(r.path); })) << "the reader waited";
      EXPECT_TRUE(asMissing);
    }
  }
}

}  // namespace
