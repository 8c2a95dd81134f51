// Opening the game's files: only a regular file opens, and nothing in its
// place (a fifo above all) can hold the game in its open.
#include "engine/core/file_util.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/support/fifo_guard.h"
#include "tests/support/scratch_dir.h"

namespace {

enum class Kind { Regular, Fifo, Folder, Missing };

void Make(const std::string& path, Kind kind) {
  switch (kind) {
    case Kind::Regular: {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fputs("old", f);
      std::fclose(f);
      break;
    }
    case Kind::Fifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      break;
    case Kind::Folder:
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
      break;
    case Kind::Missing:
      break;
  }
}

struct OpenCase {
  const char* name;
  Kind kind;
  const char* mode;
  int error;  // 0: the file opens
};

class OpenRegular : public ::testing::TestWithParam<OpenCase> {
 protected:
  ScratchWorkDir scratch{"open"};
};

TEST_P(OpenRegular, OpensOnlyRegularFilesAndNeverWaits) {
  const OpenCase& c = GetParam();
  const std::string path = "data/file.dat";
  Make(path, c.kind);
  std::FILE* stream = nullptr;
  int error = 0;
  ASSERT_TRUE(ReturnsWithoutWaitingOn(path, [&] {
    errno = 0;
    stream = OpenRegularFile(path.c_str(), c.mode);
    error = errno;
  })) << "the open waited";
  if (c.error != 0) {
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(error, c.error) << std::strerror(error);
    EXPECT_EQ(IsRegularFile(path.c_str()), c.kind == Kind::Regular);
    return;
  }
  ASSERT_NE(stream, nullptr) << std::strerror(error);
  // An ordinary stream from here on: blocking, and it reads or writes.
  EXPECT_EQ(fcntl(fileno(stream), F_GETFL) & O_NONBLOCK, 0);
  if (c.mode[0] == 'r') {
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, stream), 3u);
    EXPECT_STREQ(text, "old");
  } else {
    EXPECT_EQ(std::fputs("new", stream), 1);
  }
  EXPECT_EQ(std::fclose(stream), 0);
  EXPECT_TRUE(IsRegularFile(path.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenRegular,
                         ::testing::Values(OpenCase{"ReadRegular", Kind::Regular, "rb", 0},
                                           OpenCase{"ReadFifo", Kind::Fifo, "rb", EINVAL},
                                           OpenCase{"ReadFolder", Kind::Folder, "rb", EISDIR},
                                           OpenCase{"ReadMissing", Kind::Missing, "rb", ENOENT},
                                           OpenCase{"WriteRegular", Kind::Regular, "wb", 0},
                                           OpenCase{"WriteMissing", Kind::Missing, "wb", 0},
                                           // No reader: the non-blocking open refuses at once.
                                           OpenCase{"WriteFifo", Kind::Fifo, "wb", ENXIO},
                                           OpenCase{"WriteFolder", Kind::Folder, "wb", EISDIR},
                                           OpenCase{"BadMode", Kind::Regular, "q", EINVAL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TempFileWriterOpen, AFifoWhereTheTemporaryFileGoesIsRefusedAndTheOldFileKept) {
  ScratchWorkDir scratch("tempfifo");
  Make("data/file.dat", Kind::Regular);
  Make("data/file.dat.tmp", Kind::Fifo);
  ASSERT_TRUE(ReturnsWithoutWaitingOn("data/file.dat.tmp", [] {
    TempFileWriter writer("data/file.dat");
    std::FILE* stream = writer.Open("wb");
    EXPECT_EQ(stream, nullptr);
    if (stream != nullptr) writer.Commit(stream, true);
  }));
  std::FILE* f = std::fopen("data/file.dat", "rb");
  ASSERT_NE(f, nullptr);
  char text[4] = {};
  EXPECT_EQ(std::fread(text, 1, 3, f), 3u);
  std::fclose(f);
  EXPECT_STREQ(text, "old");
}

}  // namespace
