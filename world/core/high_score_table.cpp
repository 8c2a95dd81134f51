#include "world/core/high_score_table.h"

#include <cstring>

#include "engine/core/archive.h"
#include "engine/core/file_util.h"
#include "engine/core/object_sort.h"

namespace {

struct DefaultEntry {
  const char* name;
  i64 score;
};

const DefaultEntry kDefaults[HighScoreTable::kEntryCount] = {
    {"URV", 1000000}, {"...", 750000}, {"...", 500000}, {"...", 200000}, {"...", 100000},
    {"...", 50000},   {"...", 10000},  {"...", 1000},   {"...", 500},    {"...", 10},
};

constexpr i64 kMaxScore = 999999999999LL;

// The font draws bytes 33..126; a space is a blank letter of the name entry.
char DrawableNameByte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return (b >= 32 && b <= 126) ? c : '.';
}

}  // namespace

HighScoreEntry::HighScoreEntry(const char* threeChars, u8 position, i64 points) : index(position), score(points) {
  std::memcpy(name, threeChars, 3);
}

u64 HighScoreEntry::CheckValue(const char n[3], u8 idx) {
  u64 x = u64(u8(n[0])) | (u64(u8(n[1])) << 8) | (u64(u8(n[2])) << 16) | (u64(idx) << 24);
  // A 64-bit finaliser: every input bit reaches every output bit.
  x = (x ^ 0x4f6d6272696e4853ull) + 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

void HighScoreEntry::Serialize(Archive& a) {
  a.Transfer(name, 3);
  a.Transfer(&index, 1);
  a.Transfer(&score, 8);
  const u64 c = CheckValue(name, index);
  // Missing check bytes leave v at c: a short file keeps what it did read.
  u64 v = c;
  a.Transfer(&v, 8);
  if (v != c) {
    score = 0;
    std::memcpy(name, "...", 3);
  }
  if (!a.IsWriting()) {
    // The file is outside input: keep what the game can show.
    if (score < 0) score = 0;
    if (score > kMaxScore) score = kMaxScore;
    for (char& ch : name) ch = DrawableNameByte(ch);
  }
}

HighScoreTable::~HighScoreTable() { entries.Destroy(); }

void HighScoreTable::Reset() {
  entries.Clear();
  if (!entries.Resize(kEntryCount)) return;
  for (i32 i = 0; i < kEntryCount; ++i) {
    entries[i] = HighScoreEntry(kDefaults[i].name, u8(i), kDefaults[i].score);
  }
}

void HighScoreTable::Serialize(Archive& a) {
  for (i32 i = 0; i < entries.count; ++i) entries[i].index = u8(i);
  // The count goes through a local: a damaged file must not size the table.
  u32 n = u32(entries.count);
  a.Serialize4(n);
  if (!a.IsWriting()) {
    if (!a.IsGood() || n != u32(kEntryCount)) {
      Reset();
      return;
    }
    if (entries.count != kEntryCount) Reset();
    if (entries.count != kEntryCount) return;
  }
  for (i32 i = 0; i < entries.count; ++i) entries[i].Serialize(a);
  if (!a.IsWriting()) SortHighScoreEntries(entries.data, entries.count);
}

void HighScoreTable::LoadSave(const char* mode) { LoadSave(kPath, mode); }

void HighScoreTable::LoadSave(const char* path, const char* mode) {
  if (ModeReads(mode)) {
    FileArchive a(path, mode);
    if (!a.IsOpen()) return;
    Serialize(a);
    return;
  }
  // A failed write keeps the old file.
  TempFileWriter writer(path);
  std::FILE* stream = writer.Open(mode);
  if (stream == nullptr) return;
  FileArchive a(stream, true);
  Serialize(a);
  const bool ok = a.IsGood();
  writer.Commit(a.Release(), ok);
}
