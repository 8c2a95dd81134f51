/*
 * Builds a file under a temporary name and renames it to the target once its data has been written
 * out. Open creates the temporary file, Commit closes the stream and then renames or removes the
 * file, and the destructor removes one that was never committed.
 */
#include "engine/core/file_util.h"

#include <cstring>

TempFileWriter::TempFileWriter(const char* target) : path(), tempPath(), valid(false), pending(false) {
  if (target == nullptr) return;
  const std::size_t len = std::strlen(target);
  // A length equal to sizeof path is refused too, since the copy needs one more byte for the NUL.
  if (len == 0 || len >= sizeof path) return;
  std::memcpy(path, target, len + 1);
  std::memcpy(tempPath, target, len);
  std::memcpy(tempPath + len, ".tmp", 5);
  valid = true;
}

TempFileWriter::~TempFileWriter() {
  if (pending) std::remove(tempPath);
}

std::FILE* TempFileWriter::Open(const char* mode) {
  if (!valid || pending || mode == nullptr) return nullptr;
  std::FILE* stream = std::fopen(tempPath, mode);
  if (stream != nullptr) pending = true;
  return stream;
}

bool TempFileWriter::Commit(std::FILE* stream, bool ok) {
  if (stream == nullptr || !pending) return false;
  // Every step runs even after a failure so the stream is always closed.
  if (std::fflush(stream) != 0) ok = false;
  if (std::ferror(stream)) ok = false;
  if (std::fclose(stream) != 0) ok = false;
  if (ok && std::rename(tempPath, path) != 0) ok = false;
  if (!ok) std::remove(tempPath);
  pending = false;
  return ok;
}
