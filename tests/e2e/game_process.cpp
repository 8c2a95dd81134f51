#include "game_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

std::string BuildDataDir() { return std::string(OMBRIN_BUILD_DIR) + "/data"; }

void LinkDataInto(const std::string& from, const std::string& to) {
  mkdir(to.c_str(), 0755);
  DIR* d = opendir(from.c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || name == "options.dat" || name == "highscore.dat") continue;
    const std::string src = from + "/" + name;
    struct stat st;
    if (stat(src.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      LinkDataInto(src, to + "/" + name);
    } else {
      symlink(src.c_str(), (to + "/" + name).c_str());
    }
  }
  closedir(d);
}

}  // namespace

GameProcess::GameProcess() {
  char pattern[] = "/tmp/ombrin-e2e-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = made;
  LinkDataInto(BuildDataDir(), dir_ + "/data");
}

GameProcess::~GameProcess() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (xvfbPid_ > 0) {
    kill(xvfbPid_, SIGTERM);
    waitpid(xvfbPid_, nullptr, 0);
  }
  const std::string cmd = "rm -rf '" + dir_ + "'";
  if (std::system(cmd.c_str()) != 0) {
  }
}

void GameProcess::WriteFile(const std::string& relative, const std::string& bytes) const {
  // Data files are links to the build's own: replace the link, never write
  // through it.
  unlink((dir_ + "/" + relative).c_str());
  std::ofstream out(dir_ + "/" + relative, std::ios::binary);
  out << bytes;
}

std::string GameProcess::ReadFile(const std::string& relative) const {
  std::ifstream in(dir_ + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void GameProcess::UseOwnDisplay() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  xvfbPid_ = fork();
  if (xvfbPid_ == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(202);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
  SetEnv("DISPLAY", display_);
}

bool GameProcess::PressKeys(const std::string& keys) const {
  // Each key is held for 200 ms: menus look at the held state once a tick,
  // and a busy machine can leave a long gap between ticks.
  std::string cmd = "DISPLAY=" + display_ + " xdotool";
  std::istringstream list(keys);
  std::string key;
  while (list >> key) cmd += " keydown " + key + " sleep 0.2 keyup " + key + " sleep 0.15";
  return std::system(cmd.c_str()) == 0;
}

bool GameProcess::Screenshot(const std::string& path) const {
  const std::string cmd = "DISPLAY=" + display_ + " import -window root '" + path + "'";
  return std::system(cmd.c_str()) == 0;
}

std::vector<unsigned char> GameProcess::ScreenPixels() const {
  const std::string raw = dir_ + "/screen.rgb";
  const std::string cmd = "DISPLAY=" + display_ + " import -window root -depth 8 'rgb:" + raw + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  const std::string bytes = ReadFile("screen.rgb");
  if (bytes.size() != size_t(kScreenWidth) * kScreenHeight * 3) return {};
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void GameProcess::Start() {
  const std::string logPath = dir_ + "/log.txt";
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(200);
    const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    for (const auto& name : unset_) unsetenv(name.c_str());
    for (const auto& [name, value] : env_) setenv(name.c_str(), value.c_str(), 1);
    setenv("OMBRIN_NO_MESSAGEBOX", "1", 1);
    execl(OMBRIN_BINARY, OMBRIN_BINARY, static_cast<char*>(nullptr));
    _exit(201);
  }
}

bool GameProcess::StartToMainLoop(double seconds) {
  Start();
  return WaitForLog("--------Main loop starts now\n", seconds);
}

std::string GameProcess::Log() const { return ReadFile("log.txt"); }

bool GameProcess::WaitForLog(const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Log().find(text) != std::string::npos) return true;
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    if (exited_) return Log().find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int GameProcess::WaitForExit(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!exited_ && std::chrono::steady_clock::now() < end) {
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
      exited_ = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    exited_ = true;
    return -1000;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  if (WIFSIGNALED(status_)) return -WTERMSIG(status_);
  return -999;
}

void GameProcess::Signal(int signal) const {
  if (pid_ > 0 && !exited_) kill(pid_, signal);
}

bool LogHasInOrder(const std::string& log, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const auto& line : lines) {
    const size_t found = log.find(line, at);
    if (found == std::string::npos) return false;
    at = found + line.size();
  }
  return true;
}

int LitPixels(const std::vector<unsigned char>& rgb) {
  int lit = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    if (IsLit(&rgb[i])) ++lit;
  }
  return lit;
}
