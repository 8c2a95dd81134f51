/*
 * Checks the exact bytes an archive writes, how it reads them back, and how it refuses short or
 * damaged input; then checks that a file is replaced only by a successful commit. Write and
 * StreamOf are the two halves of the archive tests: one turns calls into bytes, the other turns
 * bytes into a stream to read. The round trip sends one Record through a real file with the same
 * Serialize method both ways. The file writer tests each work in a fresh folder that holds an old
 * file, so any unwanted change to it shows.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/file_util.h"

namespace {

using Bytes = std::vector<u8>;

// Runs f on a writing archive over a scratch file and returns the bytes.
Bytes Write(const std::function<void(Archive&)>& f) {
  // The second argument sets the direction: true writes, false reads.
  FileArchive archive(std::tmpfile(), true);
  f(archive);
  EXPECT_TRUE(archive.IsGood());
  // Release takes the stream out of the archive, so this function can read it back and close it
  // itself.
  std::FILE* stream = archive.Release();
  std::fflush(stream);
  // C requires a flush or a reposition between writing and reading on one stream. The rewind also
  // goes back to the first byte.
  std::rewind(stream);
  Bytes out;
  // The variable is an int because EOF must stay distinct from the byte 0xff.
  for (int c; (c = std::fgetc(stream)) != EOF;) out.push_back(u8(c));
  std::fclose(stream);
  return out;
}

// A reading archive over a scratch file holding the bytes.
std::FILE* StreamOf(const Bytes& bytes) {
  std::FILE* stream = std::tmpfile();
  // An empty vector may hand out a null pointer, so the write is skipped for it.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::rewind(stream);
  return stream;
}

TEST(Archive, WritesLittleEndianBytes) {
  struct Case {
    const char* name;
    std::function<void(Archive&)> write;
    Bytes expected;
  };
  // Each lambda keeps its value in a local because the serialize calls take a reference, also when
  // writing. A bool fills four bytes, and a string is a four-byte length followed by its
  // characters without a NUL. The i32 -2 is 0xfffffffe, so its low byte fe comes first; 1.0f is
  // 0x3f800000 and ends in 80 3f. With two arguments Marker writes the second: 99, 8 gives 8.
  const Case cases[] = {
      {"bool true", [](Archive& a) { bool b = true; a.SerializeBool(b); }, {1, 0, 0, 0}},
      {"bool false", [](Archive& a) { bool b = false; a.SerializeBool(b); }, {0, 0, 0, 0}},
      {"u64 low word first",
       [](Archive& a) { u64 v = 0x1122334455667788ull; a.Serialize64(v); },
       {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}},
      {"value", [](Archive& a) { a.Value(0x3021); }, {0x21, 0x30, 0, 0}},
      {"markers", [](Archive& a) { a.Marker(7); a.Marker(99, 8); }, {7, 0, 0, 0, 8, 0, 0, 0}},
      {"u16", [](Archive& a) { u16 v = 0xabcd; a.Serialize2(v); }, {0xcd, 0xab}},
      {"bytes", [](Archive& a) { u8 u = 0xfe; i8 s = -2; a.Serialize1(u); a.Serialize1(s); }, {0xfe, 0xfe}},
      {"i32", [](Archive& a) { i32 v = -2; a.Serialize4(v); }, {0xfe, 0xff, 0xff, 0xff}},
      {"f32", [](Archive& a) { f32 v = 1.0f; a.Serialize4(v); }, {0, 0, 0x80, 0x3f}},
      {"string", [](Archive& a) { String s("abc"); a.SerializeString(s); }, {3, 0, 0, 0, 'a', 'b', 'c'}},
      {"empty string", [](Archive& a) { String s; a.SerializeString(s); }, {0, 0, 0, 0}},
      {"nop", [](Archive& a) { a.Nop(nullptr); }, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Write(c.write), c.expected) << c.name;

  // The blocks keep their bytes in order.
  u8 block[28];
  // The values 1 to 28 are all different, so a swapped, repeated or missing byte would show.
  for (int i = 0; i < 28; i++) block[i] = u8(i + 1);
  const Bytes quadTriple = Write([&](Archive& a) { a.SerializeQuadTriple(block); });
  EXPECT_EQ(quadTriple, Bytes(block, block + 28));
  // Only the first 16 of the 28 bytes belong to this block.
  const Bytes quad = Write([&](Archive& a) { a.SerializeQuad(block); });
  EXPECT_EQ(quad, Bytes(block, block + 16));
}

struct Record {
  bool flag = false;
  u64 big = 0;
  i32 number = 0;
  f32 real = 0;
  u16 half = 0;
  i8 small = 0;
  String name;
  u8 triple[12] = {};

  // The stream holds no field names, so the order of these calls is the format. One method for
  // both directions keeps reading and writing in step. With a six-letter name the record takes 4 +
  // 8 + 4 + 4 + 2 + 1 + 10 + 12 = 45 bytes.
  void Serialize(Archive& a) {
    a.SerializeBool(flag);
    a.Serialize64(big);
    a.Serialize4(number);
    a.Serialize4(real);
    a.Serialize2(half);
    a.Serialize1(small);
    a.SerializeString(name);
    a.SerializeTriple(triple);
  }
};

TEST(Archive, RoundTripThroughAFile) {
  const std::string path = testing::TempDir() + "archive_round_trip.bin";
  Record out;
  out.flag = true;
  out.big = 0xfedcba9876543210ull;
  out.number = -123456;
  out.real = -0.375f;
  out.half = 65535;
  out.small = -100;
  out.name.Set("Ombrin");
  // The bytes 200 to 211 all have the top bit set and none equals the zeros the reading record
  // starts with.
  for (int i = 0; i < 12; i++) out.triple[i] = u8(200 + i);
  {
    // The braces end the writer's life before the reader opens the same path, so that buffered
    // bytes have reached the file.
    FileArchive writer(path.c_str(), "wb");
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.IsWriting());
    out.Serialize(writer);
    EXPECT_TRUE(writer.IsGood());
  }
  Record in;
  // The longer text must be cut down by the read; left-over characters would show in the length or
  // the comparison below.
  in.name.Set("something longer than the stored name");
  {
    FileArchive reader(path.c_str(), "rb");
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_FALSE(reader.IsWriting());
    in.Serialize(reader);
    EXPECT_TRUE(reader.IsGood());
  }
  EXPECT_EQ(in.flag, out.flag);
  EXPECT_EQ(in.big, out.big);
  EXPECT_EQ(in.number, out.number);
  EXPECT_EQ(in.real, out.real);
  EXPECT_EQ(in.half, out.half);
  EXPECT_EQ(in.small, out.small);
  EXPECT_STREQ(in.name.CStr(), "Ombrin");
  EXPECT_EQ(in.name.Length(), 6);
  EXPECT_EQ(std::memcmp(in.triple, out.triple, 12), 0);
  std::remove(path.c_str());
}

TEST(Archive, ReadingRules) {
  // Any non-zero word reads as true.
  {
    FileArchive a(StreamOf({2, 0, 0, 0}), false);
    bool b = false;
    a.SerializeBool(b);
    EXPECT_TRUE(b);
  }
  // Value returns what was read.
  {
    FileArchive a(StreamOf({0x30, 0x4c, 0x50, 0x52}), false);
    // The first byte is the lowest, so 30 4c 50 52 reads as 0x52504c30. The argument 0 plays no
    // part when reading.
    EXPECT_EQ(a.Value(0), 0x52504c30u);
  }
  // A short read keeps the bytes it could not fill and marks the archive.
  {
    FileArchive a(StreamOf({1, 2}), false);
    // The nines mark bytes that the read did not touch: with two bytes in the file, the last two
    // stay 9.
    u8 buffer[4] = {9, 9, 9, 9};
    a.Transfer(buffer, 4);
    EXPECT_FALSE(a.IsGood());
    const u8 expected[4] = {1, 2, 9, 9};
    EXPECT_EQ(std::memcmp(buffer, expected, 4), 0);
  }
}

TEST(Archive, RejectsDamagedStringLengths) {
  struct Case {
    const char* name;
    Bytes file;
  };
  // Each entry is a length word and perhaps some data. Four ff bytes are -1, the fourth entry
  // promises ten characters but brings three, and the last has only two of the four length bytes.
  const Case cases[] = {
      {"negative", {0xff, 0xff, 0xff, 0xff, 'x'}},
      {"above the cap", {0x01, 0x10, 0, 0, 'x'}},  // 4097
      {"huge", {0xff, 0xff, 0xff, 0x7f}},
      {"beyond the data", {10, 0, 0, 0, 'a', 'b', 'c'}},
      {"length cut short", {3, 0}},
  };
  for (const Case& c : cases) {
    FileArchive a(StreamOf(c.file), false);
    // Starting from a text shows that a refused length empties the string instead of leaving the
    // old content.
    String s("old");
    a.SerializeString(s);
    EXPECT_FALSE(a.IsGood()) << c.name;
    EXPECT_EQ(s.Length(), 0) << c.name;
    EXPECT_STREQ(s.CStr(), "") << c.name;
  }
  // The cap itself is accepted.
  Bytes file = {0x00, 0x10, 0, 0};
  // The header is 0x1000, which is 4096, followed by exactly that many characters.
  file.resize(4 + 4096, 'z');
  FileArchive a(StreamOf(file), false);
  String s;
  a.SerializeString(s);
  EXPECT_TRUE(a.IsGood());
  EXPECT_EQ(s.Length(), 4096);
  EXPECT_EQ(s.CStr()[4096], '\0');
}

TEST(Archive, ArrayCountIsBoundedBeforeResizing) {
  struct Case {
    u32 stored;
    i32 before;
    i32 after;
    bool good;
  };
  const Case cases[] = {
      {10, 3, 10, true},          // grows
      {2, 5, 2, true},            // shrinks
      {0, 4, 0, true},
      {11, 3, 3, false},          // above the caller's maximum
      {0xffffffffu, 3, 3, false},
  };
  for (const Case& c : cases) {
    // The casts keep the low eight bits of each shift, giving the little-endian order the archive
    // reads.
    const Bytes file = {u8(c.stored), u8(c.stored >> 8), u8(c.stored >> 16), u8(c.stored >> 24)};
    FileArchive a(StreamOf(file), false);
    Array<i32> array;
    array.Resize(c.before);
    // The stored count is returned even when it is refused: 11 comes back while the array stays at
    // 3. A caller must look at IsGood before using it as a loop limit.
    EXPECT_EQ(a.SerializeArrayCount(array, 10), c.stored);
    EXPECT_EQ(array.count, c.after) << c.stored;
    EXPECT_EQ(a.IsGood(), c.good) << c.stored;
  }
  Array<i32> array;
  array.Resize(10);
  // Writing the maximum itself is allowed. The parentheses around the expected bytes keep the
  // macro from splitting them at the commas.
  EXPECT_EQ(Write([&](Archive& a) { a.SerializeArrayCount(array, 10); }), (Bytes{10, 0, 0, 0}));
}

TEST(FileArchive, DirectionFollowsTheMode) {
  struct Case {
    const char* mode;
    bool reads;
  };
  // An r in either case means reading, and "r+b" counts as reading although it also permits
  // writing. An empty or null mode does not read.
  const Case cases[] = {{"rb", true}, {"R", true}, {"r+b", true}, {"wb", false}, {"ab", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(ModeReads(c.mode), c.reads) << c.mode;
  EXPECT_FALSE(ModeReads(nullptr));

  FileArchive missing("/nonexistent-folder/none.dat", "rb");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_FALSE(missing.IsGood());
  u32 v = 5;
  missing.Serialize4(v);  // no stream: nothing happens
  EXPECT_EQ(v, 5u);
}

class TempFileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X letters, so the pattern must be an array that can
    // be changed.
    char pattern[] = "/tmp/ombrin_tempfile_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    target = dir + "/file.dat";
    Put(target, "old");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static void Put(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  static std::string Get(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // The marker text tells a missing file from an empty one.
    if (f == nullptr) return "<missing>";
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(char(c));
    std::fclose(f);
    return s;
  }
  bool TempExists() const { return std::filesystem::exists(target + ".tmp"); }

  std::string dir;
  std::string target;
};

TEST_F(TempFileWriterTest, CommitReplacesTheFile) {
  TempFileWriter writer(target.c_str());
  std::FILE* f = writer.Open("wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(writer.TempPath(), target + ".tmp");
  std::fputs("new", f);
  EXPECT_EQ(Get(target), "old");  // untouched until the commit
  // The stream is handed to Commit and is not closed here; the new text must be in the target when
  // it returns.
  EXPECT_TRUE(writer.Commit(f, true));
  EXPECT_EQ(Get(target), "new");
  EXPECT_FALSE(TempExists());
}

TEST_F(TempFileWriterTest, FailuresKeepTheOldFile) {
  {  // the writer reports a failed write
    TempFileWriter writer(target.c_str());
    std::FILE* f = writer.Open("wb");
    ASSERT_NE(f, nullptr);
    std::fputs("half", f);
    EXPECT_FALSE(writer.Commit(f, false));
  }
  EXPECT_EQ(Get(target), "old");
  EXPECT_FALSE(TempExists());
  {  // never committed
    TempFileWriter writer(target.c_str());
    std::FILE* f = writer.Open("wb");
    ASSERT_NE(f, nullptr);
    // Without a Commit the test closes the stream itself. The temporary file must be gone once the
    // writer leaves its scope.
    std::fclose(f);
  }
  EXPECT_EQ(Get(target), "old");
  EXPECT_FALSE(TempExists());
  {  // the temporary file cannot be created
    // A folder with the temporary name makes opening that name for writing fail. It stays there
    // until the last block removes it.
    ASSERT_EQ(mkdir((target + ".tmp").c_str(), 0700), 0);
    TempFileWriter writer(target.c_str());
    EXPECT_EQ(writer.Open("wb"), nullptr);
    EXPECT_FALSE(writer.Commit(nullptr, true));
  }
  EXPECT_EQ(Get(target), "old");
  // A stream that saw a write error is not committed.
  {
    std::filesystem::remove(target + ".tmp");
    TempFileWriter writer(target.c_str());
    std::FILE* f = writer.Open("wb");
    ASSERT_NE(f, nullptr);
    // Reopening without a name changes the mode of the same stream, so the write below fails. The
    // caller still reports success, which leaves the stream's own error state as the only sign of
    // trouble.
    std::FILE* readOnly = std::freopen(nullptr, "rb", f);
    ASSERT_NE(readOnly, nullptr);
    std::fputc('x', readOnly);  // sets the error indicator
    EXPECT_FALSE(writer.Commit(readOnly, true));
  }
  EXPECT_EQ(Get(target), "old");
  EXPECT_FALSE(TempExists());
}

}  // namespace
