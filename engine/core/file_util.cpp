#include "engine/core/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace {

// open(2) flags of an fopen mode; -1 for a mode fopen would refuse.
int OpenFlags(const char* mode) {
  const bool update = std::strchr(mode, '+') != nullptr;
  int flags;
  switch (mode[0]) {
    case 'r':
      flags = update ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      return -1;
  }
  if (std::strchr(mode, 'x') != nullptr) flags |= O_EXCL;
  return flags;
}

// Whatever the step that failed left in errno survives the clean-up.
std::FILE* Refuse(int fd, int error) {
  if (fd >= 0) close(fd);
  errno = error;
  return nullptr;
}

// A folder's entries are only lasting once the folder itself is synced;
// some file systems cannot, and the file is written all the same.
void SyncFolderOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const std::string folder = slash == nullptr ? std::string(".") : std::string(path, slash == path ? 1 : slash - path);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void LogSaveFailure(const char* path, int error) { Log("Could not save %s: %s\n", path, std::strerror(error)); }

}  // namespace

std::FILE* OpenRegularFile(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return Refuse(-1, EINVAL);
  const int flags = OpenFlags(mode);
  if (flags < 0) return Refuse(-1, EINVAL);
  // Non-blocking for the open alone: a fifo with no writer would otherwise
  // hold it for good.
  const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0) return Refuse(fd, errno);
  if (!S_ISREG(st.st_mode)) return Refuse(fd, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  const int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return Refuse(fd, errno);
  std::FILE* stream = fdopen(fd, mode);
  if (stream == nullptr) return Refuse(fd, errno);
  return stream;
}

bool IsRegularFile(const char* path) {
  struct stat st;
  return path != nullptr && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

TempFileWriter::TempFileWriter(const char* target) : path(), tempPath(), valid(false), pending(false) {
  const char* name = target != nullptr ? target : "";
  const std::size_t len = std::strlen(name);
  if (len == 0 || len >= sizeof path) {
    LogSaveFailure(name, len == 0 ? ENOENT : ENAMETOOLONG);
    return;
  }
  std::memcpy(path, name, len + 1);
  std::memcpy(tempPath, name, len);
  std::memcpy(tempPath + len, ".tmp", 5);
  valid = true;
}

TempFileWriter::~TempFileWriter() {
  if (pending) std::remove(tempPath);
}

std::FILE* TempFileWriter::Open(const char* mode) {
  if (!valid || pending) return nullptr;
  std::FILE* stream = OpenRegularFile(tempPath, mode);
  if (stream == nullptr) {
    LogSaveFailure(path, errno);
  } else {
    pending = true;
  }
  return stream;
}

bool TempFileWriter::Commit(std::FILE* stream, bool ok) {
  if (stream == nullptr || !pending) return false;
  // Every step runs even after a failure so the stream is always closed;
  // the first one that failed gives the reason (a write the caller saw fail
  // left its errno behind). The bytes reach the disk before the rename: a
  // crash after it must find the new file whole, not an empty one under the
  // old name.
  int error = ok ? 0 : (errno != 0 ? errno : EIO);
  if (std::fflush(stream) != 0 && error == 0) error = errno;
  if (std::ferror(stream) && error == 0) error = EIO;
  if (fsync(fileno(stream)) != 0 && error == 0) error = errno;
  if (std::fclose(stream) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(tempPath, path) != 0) error = errno;
  pending = false;
  if (error != 0) {
    std::remove(tempPath);
    LogSaveFailure(path, error);
    return false;
  }
  SyncFolderOf(path);
  return true;
}
