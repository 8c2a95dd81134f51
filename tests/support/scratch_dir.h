#pragma once
// A fresh working folder for tests that read and write files where the game
// does: /tmp/ombrin_<name>_XXXXXX holding data/, entered while the object
// lives, then left and removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

class ScratchWorkDir {
 public:
  explicit ScratchWorkDir(const char* name) { Enter(name); }
  ~ScratchWorkDir() {
    if (entered_) {
      EXPECT_EQ(chdir(savedCwd_.c_str()), 0);
    }
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  ScratchWorkDir(const ScratchWorkDir&) = delete;
  ScratchWorkDir& operator=(const ScratchWorkDir&) = delete;

  const std::string& Path() const { return path_; }

 private:
  // A failure here is fatal for the test that owns the folder: gtest runs
  // neither SetUp nor the body of a fixture whose construction failed.
  void Enter(const char* name) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    savedCwd_ = cwd;
    std::string pattern = std::string("/tmp/ombrin_") + name + "_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    ASSERT_EQ(mkdir((path_ + "/data").c_str(), 0700), 0);
    ASSERT_EQ(chdir(path_.c_str()), 0);
    entered_ = true;
  }

  std::string savedCwd_;
  std::string path_;
  bool entered_ = false;
};
