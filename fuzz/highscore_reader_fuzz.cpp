// Any bytes as data/highscore.dat: the table that comes out always has ten
// entries the game can show, in order, and survives a round trip.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/archive.h"
#include "world/core/high_score_table.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Zero bytes go through an empty temporary file because fmemopen may refuse a buffer of size 0.
// The const_cast only meets fmemopen's signature: the stream is opened for reading, so the input
// is not written to.
void ReadFromBytes(HighScoreTable& t, const void* data, size_t size) {
  std::FILE* f = size == 0 ? std::tmpfile() : fmemopen(const_cast<void*>(data), size, "rb");
  Require(f != nullptr);
  FileArchive a(f, false);
  t.Serialize(a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HighScoreTable t;
  t.Reset();
  ReadFromBytes(t, data, size);
  Require(t.entries.count == HighScoreTable::kEntryCount);
  for (i32 i = 0; i < t.entries.count; ++i) {
    const HighScoreEntry& e = t.entries[i];
    Require(e.score >= 0 && e.score <= 999999999999LL);
    // Equal neighbours are allowed; the first entry has none before it to compare with.
    if (i > 0) Require(t.entries[i - 1].score >= e.score);
    for (char c : e.name) Require(c >= 32 && c <= 126);
  }

  char* buffer = nullptr;
  size_t length = 0;
  std::FILE* out = open_memstream(&buffer, &length);
  Require(out != nullptr);
  {
    // A memory stream's buffer and length are only current after a flush or close, so the
    // archive's scope ends before either is read.
    FileArchive a(out, true);
    t.Serialize(a);
    Require(a.IsGood());
  }
  Require(length == 204);
  HighScoreTable back;
  back.Reset();
  ReadFromBytes(back, buffer, length);
  std::free(buffer);
  for (i32 i = 0; i < t.entries.count; ++i) {
    Require(back.entries[i].score == t.entries[i].score);
  }
  return 0;
}
