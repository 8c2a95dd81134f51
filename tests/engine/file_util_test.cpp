// Opening the game's files: only a regular file opens, and nothing in its
// place (a fifo above all) can hold the game in its open. Saving them: a
// save that cannot be made keeps what was there and says why.
#include "engine/core/file_util.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fifo_guard.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each test puts a known state under data/, runs a file helper against it and checks both the
// reported error and what is left on disk. The open cases name a Kind, which Make creates before
// OpenRegularFile is called. The save cases carry a function that arranges the obstacle, and
// StateOf then compares the target and its .tmp neighbour before and after. Paths are relative, so
// a ScratchWorkDir has to exist before Make runs.
enum class Kind { Regular, Fifo, Folder, Missing };

// A failed ASSERT here returns from Make alone; the caller runs on unless it checks
// HasFatalFailure. Missing creates nothing. A fifo or folder needs a free name, while Regular
// overwrites a file already there.
void Make(const std::string& path, Kind kind) {
  switch (kind) {
    case Kind::Regular: {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      // Three bytes with no newline: the readers below fetch exactly three and compare them with
      // "old".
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
    // errno is per thread and later calls may change it, so it is copied inside the callable,
    // right after the open.
    error = errno;
  })) << "the open waited";
  if (c.error != 0) {
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(error, c.error) << std::strerror(error);
    // BadMode is the one failing case with a regular file at the path, so only there is true
    // expected.
    EXPECT_EQ(IsRegularFile(path.c_str()), c.kind == Kind::Regular);
    return;
  }
  ASSERT_NE(stream, nullptr) << std::strerror(error);
  // An ordinary stream from here on: blocking, and it reads or writes.
  EXPECT_EQ(fcntl(fileno(stream), F_GETFL) & O_NONBLOCK, 0);
  if (c.mode[0] == 'r') {
    // Four zeroed bytes leave a terminator after the three that are read.
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, stream), 3u);
    EXPECT_STREQ(text, "old");
  } else {
    EXPECT_EQ(std::fputs("new", stream), 1);
  }
  // The written text may still sit in the stream's buffer, so a failed write can first show at the
  // close.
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
    // The writer is destroyed when the callable ends, so the old file is read back after its
    // destructor has run too.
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

// What stands at path: a file's text, or what stands in its place.
std::string StateOf(const std::string& path) {
  // The error_code overloads report failure by returning false instead of throwing. A name too
  // long for the system therefore reads as "<missing>", which the long-name case relies on for its
  // temporary file.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "<folder>";
  if (!std::filesystem::exists(path, error)) return "<missing>";
  const std::vector<u8> bytes = ReadFileBytes(path.c_str());
  return std::string(bytes.begin(), bytes.end());
}

// Names at and beyond what a writer or the system takes: a name of 255
// characters, whose temporary file's name is too long for the system, and
// a path of more than 512 characters.
const std::string kLongName = "data/" + std::string(251, 'n') + ".dat";
// Each folder name has 250 characters, within the usual limit of 255, so the folders can be
// created. The length is 5 + 250 + 1 + 250 = 506, and "/file.dat" adds 9, giving 515.
const std::string kLongFolders = "data/" + std::string(250, 'd') + "/" + std::string(250, 'e');
const std::string kLongPath = kLongFolders + "/file.dat";

struct FailedSaveCase {
  const char* name;
  std::string target;
  // A plain function pointer takes only lambdas without captures, so the target is passed in as an
  // argument.
  void (*arrange)(const std::string& target);  // puts what stands in the way
  int error;                                   // the reason the line gives
  bool failsForRoot;                           // root writes past permissions
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the struct's namespace;
// otherwise failures would print the parameter as raw bytes.
void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

class FailedSave : public ::testing::TestWithParam<FailedSaveCase> {
 protected:
  ScratchWorkDir scratch{"failedsave"};
};

TEST_P(FailedSave, KeepsTheOldFileAndLogsOneLineWithTheReason) {
  const FailedSaveCase& c = GetParam();
  if (!c.failsForRoot && geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  c.arrange(c.target);
  // An ASSERT inside arrange leaves only arrange, so a half-built situation has to be stopped
  // here.
  if (HasFatalFailure()) return;
  const std::string temp = c.target + ".tmp";
  // Taken after arrange, so the expected state fits the case: "old" for a kept file, "<folder>" or
  // "<missing>" elsewhere.
  const std::string before = StateOf(c.target);
  const std::string tempBefore = StateOf(temp);

  testing::internal::CaptureStdout();
  bool saved = false;
  {
    // The inner scope destroys the writer before the captured output and the disk are examined, so
    // its destructor's effects are checked as well.
    TempFileWriter writer(c.target.c_str());
    std::FILE* stream = writer.Open("wb");
    // The save may be refused at Open or at Commit; either way saved stays false.
    if (stream != nullptr) {
      std::fputs("new", stream);
      saved = writer.Commit(stream, true);
    }
  }
  const std::string log = testing::internal::GetCapturedStdout();
  chmod("data", 0700);  // the scratch folder can go

  EXPECT_FALSE(saved);
  // The whole output is compared, so a second line fails too. With ENOENT, glibc gives "Could not
  // save data/file.dat: No such file or directory".
  EXPECT_EQ(log, "Could not save " + c.target + ": " + std::strerror(c.error) + "\n");
  EXPECT_EQ(StateOf(c.target), before) << "the old file changed";
  EXPECT_EQ(StateOf(temp), tempBefore) << "the temporary file stayed";
}

void OldFile(const std::string& target) { Make(target, Kind::Regular); }

INSTANTIATE_TEST_SUITE_P(
    Situations, FailedSave,
    ::testing::Values(FailedSaveCase{"ReadOnlyFolder", "data/file.dat",
                                     [](const std::string& target) {
                                       // The old file comes first, because mode 0500 forbids new
                                       // entries in the folder. It still allows reading and
                                       // searching, so StateOf can look inside.
                                       OldFile(target);
                                       ASSERT_EQ(chmod("data", 0500), 0);
                                     },
                                     EACCES, false},
                      FailedSaveCase{"FolderInPlaceOfTheFile", "data/file.dat",
                                     [](const std::string& target) { Make(target, Kind::Folder); }, EISDIR, true},
                      FailedSaveCase{"FolderInPlaceOfTheTemporaryFile", "data/file.dat",
                                     [](const std::string& target) {
                                       OldFile(target);
                                       Make(target + ".tmp", Kind::Folder);
                                     },
                                     EISDIR, true},
                      FailedSaveCase{"NoDataFolder", "data/file.dat",
                                     [](const std::string&) { ASSERT_EQ(rmdir("data"), 0); }, ENOENT, true},
                      FailedSaveCase{"NameTooLongForTheSystem", kLongName, OldFile, ENAMETOOLONG, true},
                      FailedSaveCase{"PathTooLongForTheWriter", kLongPath,
                                     [](const std::string& target) {
                                       // create_directories returns true only when it made
                                       // something, and fopen creates no parent folders, so this
                                       // precedes OldFile.
                                       ASSERT_TRUE(std::filesystem::create_directories(kLongFolders));
                                       OldFile(target);
                                     },
                                     ENAMETOOLONG, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
