#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"

class Archive;

// A record that moves through an Archive with one routine for both
// directions.
class Serializable {
 public:
  virtual void Serialize(Archive& a) = 0;

 protected:
  Serializable() = default;
  Serializable(const Serializable&) = default;
  Serializable& operator=(const Serializable&) = default;
  ~Serializable() = default;
};

// One line of the table. The stored check value covers name and index, so
// an entry edited by hand loses its score.
class HighScoreEntry final : public Serializable {
 public:
  HighScoreEntry() = default;
  HighScoreEntry(const char* threeChars, u8 position, i64 points);

  void Serialize(Archive& a) override;

  // Fixed function of the name bytes and the index byte taken as one
  // little-endian word.
  static u64 CheckValue(const char name[3], u8 index);

  char name[3] = {'.', '.', '.'};
  u8 index = 0;
  i64 score = 0;
};

// The ten best scores, highest first.
class HighScoreTable {
 public:
  static constexpr i32 kEntryCount = 10;
  static constexpr const char* kPath = "data/highscore.dat";

  HighScoreTable() = default;
  ~HighScoreTable();
  HighScoreTable(const HighScoreTable&) = delete;
  HighScoreTable& operator=(const HighScoreTable&) = delete;

  // The ten default entries.
  void Reset();
  // A mode holding 'r' or 'R' reads data/highscore.dat, any other writes
  // it. A missing file leaves the table as it is.
  void LoadSave(const char* mode);
  // The same on any path (tests, tools).
  void LoadSave(const char* path, const char* mode);
  // The count word and the entries through an open archive; reading sorts
  // the table and falls back to the defaults for a count other than ten.
  void Serialize(Archive& a);

  Array<HighScoreEntry> entries;
};
