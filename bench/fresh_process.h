#pragma once
// Figures only a new process can give: a first load, a first frame. The
// benchmark binary runs itself again as `<binary> --fresh-process TASK`;
// the child does that one thing, writes its figures to descriptor 3 and
// ends without tearing anything down. Its standard output, the game's log,
// is thrown away. A binary that includes this defines main as
// `return fresh_process::Main(argc, argv, kTasks);` (bench/CMakeLists.txt
// then leaves benchmark_main out).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/checked_run.h"

extern char** environ;

namespace fresh_process {

constexpr int kReportFd = 3;
constexpr int kMaxFigures = 8;

struct Figures {
  int count = 0;
  double value[kMaxFigures] = {};
  void Add(double v) {
    if (count < kMaxFigures) value[count++] = v;
  }
};

// Fills the figures; returns null, or why it could not.
using TaskRun = const char* (*)(Figures* figures);
struct Task {
  const char* name;
  TaskRun run;
};

// This process's environment for the child, with `setting` ("NAME=value")
// in place of any NAME it holds.
inline std::vector<char*> ChildEnvironment(const char* setting) {
  std::vector<char*> env;
  const char* equals = setting != nullptr ? std::strchr(setting, '=') : nullptr;
  const size_t nameLength = equals != nullptr ? size_t(equals - setting) + 1 : 0;
  for (char** e = environ; *e != nullptr; ++e) {
    if (nameLength == 0 || std::strncmp(*e, setting, nameLength) != 0) env.push_back(*e);
  }
  if (nameLength != 0) env.push_back(const_cast<char*>(setting));
  env.push_back(nullptr);
  return env;
}

// Runs `task` in a new process of this binary, with `setting` in its
// environment when given, and reads back its figures.
inline bool Run(const char* task, Figures* figures, std::string* error, const char* setting = nullptr) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    *error = "no pipe for the child";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);  // the copy stays open across exec
  char exe[] = "/proc/self/exe";
  char flag[] = "--fresh-process";
  std::string name = task;
  char* argv[] = {exe, flag, name.data(), nullptr};
  std::vector<char*> env = ChildEnvironment(setting);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) report.append(buffer, size_t(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(fds[0]);
  if (spawned != 0) {
    *error = "cannot start a fresh process";
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = report.empty() ? "the fresh process failed" : report;
    return false;
  }
  *figures = Figures();
  const char* at = report.c_str();
  for (char* end = nullptr;; at = end) {
    const double v = std::strtod(at, &end);
    if (end == at) break;
    figures->Add(v);
  }
  return true;
}

// Run within a benchmark: true with the child's `count` figures, else the
// benchmark is skipped with the reason.
inline bool RunOrSkip(benchmark::State& state, const char* task, int count, Figures* figures,
                      const char* setting = nullptr) {
  std::string error;
  if (Run(task, figures, &error, setting) && figures->count == count) return true;
  state.SkipWithError(error.empty() ? "the fresh process gave other figures" : error.c_str());
  return false;
}

// The child's side when asked for a task, else the benchmarks as usual.
template <size_t N>
int Main(int argc, char** argv, const Task (&tasks)[N]) {
  if (argc == 3 && std::strcmp(argv[1], "--fresh-process") == 0) {
    for (const Task& task : tasks) {
      if (std::strcmp(argv[2], task.name) != 0) continue;
      Figures figures;
      const char* error = task.run(&figures);
      std::string report = error != nullptr ? error : "";
      for (int i = 0; error == nullptr && i < figures.count; ++i) {
        char number[40];
        std::snprintf(number, sizeof number, "%.17g\n", figures.value[i]);
        report += number;
      }
      if (write(kReportFd, report.data(), report.size()) != ssize_t(report.size())) _exit(2);
      _exit(error != nullptr ? 1 : 0);  // no destructors: nothing of the game is saved or freed
    }
    std::fprintf(stderr, "no such task: %s\n", argv[2]);
    return 1;
  }
  return checked_run::Main(argc, argv);
}

}  // namespace fresh_process
