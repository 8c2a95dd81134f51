/*
 * Checks that the high score table survives the trip through data/highscore.dat, and what a load
 * makes of a missing, edited or short file. Several tests save the played table, change or cut the
 * bytes, load the file again and compare plain rows with the expected ones. The file is a
 * four-byte count of 10 followed by ten entries of 20 bytes, 204 bytes in all. The path is
 * relative, so the helpers depend on the scratch folder held by the fixture.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"
#include "world/core/high_score_table.h"

namespace {

using Bytes = std::vector<u8>;

struct Row {
  std::string name;
  i64 score;
};

std::vector<Row> Rows(const HighScoreTable& t) {
  std::vector<Row> rows;
  // The length is given explicitly, so the copy does not depend on a terminator after the three
  // name bytes.
  for (const HighScoreEntry& e : t.entries) rows.push_back({std::string(e.name, 3), e.score});
  return rows;
}

bool operator==(const Row& a, const Row& b) { return a.name == b.name && a.score == b.score; }
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.name << " " << r.score; }

const std::vector<Row> kDefaultRows = {
    {"URV", 1000000}, {"...", 750000}, {"...", 500000}, {"...", 200000}, {"...", 100000},
    {"...", 50000},   {"...", 10000},  {"...", 1000},   {"...", 500},    {"...", 10},
};

// Scores not in order, so a load has to sort them.
const std::vector<Row> kPlayedRows = {
    {"ABC", 900}, {"ZED", 5000000},        {"Q-!", 70}, {"URV", 1000000},        {"...", 750000}, {"?.<", 3},
    {"AAA", 0},   {"MEE", 123456789012LL}, {"BOB", 42}, {"XYZ", 999999999999LL},
};

void Fill(HighScoreTable& t, const std::vector<Row>& rows) {
  // Reset supplies the ten entries and their index values, which the loop leaves alone. Pass at
  // most ten rows; with fewer, the remaining entries keep their defaults.
  t.Reset();
  for (size_t i = 0; i < rows.size(); ++i) {
    std::memcpy(t.entries[i32(i)].name, rows[i].name.data(), 3);
    t.entries[i32(i)].score = rows[i].score;
  }
}

std::vector<Row> SortedByScoreThenName(std::vector<Row> rows) {
  // Both sides of a comparison go through this order, so tied scores cannot make equal tables look
  // different.
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.score != b.score ? a.score > b.score : a.name < b.name; });
  return rows;
}

// Highest score first; equal scores may stand in any order.
void ExpectTable(const std::vector<Row>& actual, const std::vector<Row>& expectedInAnyOrder) {
  // Starting at 1 keeps the unsigned i - 1 from wrapping, and an empty table simply has no pair to
  // check.
  for (size_t i = 1; i < actual.size(); ++i) EXPECT_GE(actual[i - 1].score, actual[i].score) << "row " << i;
  EXPECT_EQ(SortedByScoreThenName(actual), SortedByScoreThenName(expectedInAnyOrder));
}

// Each test runs in a fresh folder with a data/ subfolder.
class HighScoreTest : public ::testing::Test {
 protected:
  static Bytes ReadFile() { return ReadFileBytes("data/highscore.dat"); }
  static void WriteFile(const Bytes& bytes) { WriteFileBytes("data/highscore.dat", bytes); }

  // The played table as the game writes it.
  static Bytes PlayedFile() {
    HighScoreTable t;
    Fill(t, kPlayedRows);
    // Saving keeps the order of the rows: ZED stays entry 1 in the file although it outscores
    // entry 0. The tests that edit single entries rely on this.
    t.LoadSave("wb");
    return ReadFile();
  }
  static std::vector<Row> Load() {
    HighScoreTable t;
    t.Reset();
    t.LoadSave("rb");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that has to return one.
    EXPECT_EQ(t.entries.count, 10);
    return Rows(t);
  }

  ScratchWorkDir scratch{"scores"};
};

TEST_F(HighScoreTest, DefaultsAndMissingFile) {
  HighScoreTable t;
  t.Reset();
  EXPECT_EQ(Rows(t), kDefaultRows);
  for (i32 i = 0; i < 10; ++i) EXPECT_EQ(t.entries[i].index, i);
  EXPECT_EQ(Load(), kDefaultRows);
}

TEST_F(HighScoreTest, RoundTripSortsByScore) {
  const Bytes file = PlayedFile();
  ASSERT_EQ(file.size(), 204u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{10, 0, 0, 0}));
  // The index follows the three name bytes of an entry, so entry 2 has it at 4 + 40 + 3 = 47.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(file[size_t(7 + 20 * i)], i) << "index byte of entry " << i;
  ExpectTable(Load(), kPlayedRows);
  EXPECT_FALSE(std::filesystem::exists("data/highscore.dat.tmp"));
}

TEST_F(HighScoreTest, EditedEntries) {
  struct Case {
    const char* name;
    size_t offset;  // within entry 1 ("ZED", 5000000 = 0x4C4B40): name, index, score, check
    u8 flip;
    Row expected;  // what entry 1 reads as
  };
  // The first flip turns the low score byte 0x40 into 0x99, so the row loads as 5000000 - 64 + 153
  // = 5000089. Flip 0x80 in the top byte makes the score negative, which loads as 0; 0x7F one byte
  // lower takes it past the cap.
  const Case cases[] = {
      {"score changed", 4, 0x40 ^ 0x99, {"ZED", 5000000 - 0x40 + 0x99}},
      {"name changed", 0, 0x03, {"...", 0}},
      {"index changed", 3, 0x06, {"...", 0}},
      {"check changed", 12, 0x10, {"...", 0}},
      {"score negative", 11, 0x80, {"ZED", 0}},
      {"score past the cap", 10, 0x7F, {"ZED", 999999999999LL}},
  };
  const Bytes played = PlayedFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = played;
    // 4 skips the count and 20 skips entry 0, so offset 12 lands on byte 36 of the file.
    file[4 + 20 + c.offset] ^= c.flip;
    WriteFile(file);
    std::vector<Row> expected = kPlayedRows;
    expected[1] = c.expected;
    ExpectTable(Load(), expected);
  }
}

TEST_F(HighScoreTest, UndrawableNameBytesBecomeStops) {
  HighScoreTable t;
  Fill(t, kPlayedRows);
  // Each undrawable byte turns into a dot by itself; the A between them and the score stay. The
  // space in the next name counts as drawable.
  const char odd[3] = {'\x01', 'A', '\x7f'};
  std::memcpy(t.entries[2].name, odd, 3);  // a valid check over bytes the font lacks
  std::memcpy(t.entries[3].name, "A C", 3);
  t.LoadSave("wb");
  std::vector<Row> expected = kPlayedRows;
  expected[2].name = ".A.";
  expected[3].name = "A C";
  ExpectTable(Load(), expected);
}

TEST_F(HighScoreTest, CountOtherThanTenGivesDefaults) {
  const Bytes played = PlayedFile();
  for (u32 count : {0u, 1u, 9u, 11u, 1000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    Bytes file = played;
    std::memcpy(file.data(), &count, 4);
    WriteFile(file);
    HighScoreTable t;
    // Load() starts from the defaults and could not tell them from a table left untouched.
    // Starting from the played rows shows that the load itself puts the defaults back.
    Fill(t, kPlayedRows);
    t.LoadSave("rb");
    EXPECT_EQ(Rows(t), kDefaultRows);
  }
}

TEST_F(HighScoreTest, ShortFilesKeepWhatTheyLack) {
  const Bytes played = PlayedFile();
  // Three whole entries: the other seven stay the defaults.
  WriteFile(Bytes(played.begin(), played.begin() + 4 + 3 * 20));
  std::vector<Row> expected(kPlayedRows.begin(), kPlayedRows.begin() + 3);
  expected.insert(expected.end(), kDefaultRows.begin() + 3, kDefaultRows.end());
  ExpectTable(Load(), expected);

  // The cuts fall inside the count, right after it, inside an entry and one byte before the end.
  // 50 bytes hold two whole entries and 6 bytes of the third.
  for (size_t size : {size_t(0), size_t(2), size_t(4), size_t(9), size_t(50), played.size() - 1}) {
    SCOPED_TRACE(size);
    WriteFile(Bytes(played.begin(), played.begin() + long(size)));
    for (const Row& r : Load()) {
      EXPECT_GE(r.score, 0);
      EXPECT_LE(r.score, 999999999999LL);
    }
  }
}

TEST_F(HighScoreTest, FailedWriteKeepsTheOldFile) {
  const Bytes old = PlayedFile();
  HighScoreTable t;
  t.Reset();

  // The temporary file cannot be created.
  ASSERT_EQ(mkdir("data/highscore.dat.tmp", 0700), 0);
  t.LoadSave("wb");
  EXPECT_EQ(ReadFile(), old);
  ASSERT_EQ(rmdir("data/highscore.dat.tmp"), 0);

  // The disk fills up halfway through the table.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // A table needs 204 bytes, so the write fails partway.
  small.rlim_cur = 100;
  // By default SIGXFSZ ends the process; while it is ignored, the write reports an error instead.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStdout();  // the line is shorter than the limit
  t.LoadSave("wb");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not save data/highscore.dat: File too large\n");
  EXPECT_EQ(ReadFile(), old);
  EXPECT_FALSE(std::filesystem::exists("data/highscore.dat.tmp"));

  t.LoadSave("wb");
  EXPECT_EQ(Load(), kDefaultRows) << "a write that can finish replaces the file";
}

}  // namespace
