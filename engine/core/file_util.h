#pragma once
#include <cstdio>

// fopen for the game's own files, which only ever are regular files: a
// fifo, device or folder in the place of one is refused at once (null,
// errno EISDIR for a folder, EINVAL for the rest) instead of holding the
// game in its open, so every reader treats it as a missing file.
std::FILE* OpenRegularFile(const char* path, const char* mode);
// Whether path names a regular file (links followed), for the files that
// a library opens by name.
bool IsRegularFile(const char* path);

// Writes a file without ever leaving a half-written one behind: the bytes
// go to "<path>.tmp" in the same folder, which replaces the file only once
// everything was written and closed. Any failure removes the temporary file,
// keeps the old one and logs "Could not save <path>: <the system's reason>",
// once per save.
class TempFileWriter {
 public:
  explicit TempFileWriter(const char* path);
  // Removes the temporary file when Commit was never reached.
  ~TempFileWriter();
  TempFileWriter(const TempFileWriter&) = delete;
  TempFileWriter& operator=(const TempFileWriter&) = delete;

  // Opens the temporary file with the given fopen mode; null on failure.
  std::FILE* Open(const char* mode);
  // Flushes the stream Open gave (still open, owned by the caller until
  // now) to the disk, closes it and renames the temporary file over the
  // target when ok and every step succeeded. Returns whether the target
  // was replaced.
  bool Commit(std::FILE* stream, bool ok);

  const char* TempPath() const { return tempPath; }

 private:
  static constexpr int kMaxPath = 512;
  char path[kMaxPath];
  char tempPath[kMaxPath + 4];
  bool valid;    // the path fitted
  bool pending;  // a temporary file exists that is not yet committed
};
