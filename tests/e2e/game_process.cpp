/*
 * Runs the real game binary as a child process in a scratch folder, feeds it keys through xdotool
 * or pad commands through a fifo, and judges it by its log, its files, its exit status and
 * pictures of the screen. Displays, pads and variables have to be set up before Start, because the
 * child takes its environment at that moment. The methods that wait share pid_, status_ and
 * exited_: whichever reaps the child first records its status, and the others then no longer wait
 * for it. The free functions at the end work on text and pixels already fetched and need no
 * process.
 */
#include "game_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

std::string BuildDataDir() { return std::string(OMBRIN_BUILD_DIR) + "/data"; }

// Mirrors the tree with real folders and linked files, so that files the game creates land in the
// scratch copy and not in the build's folder. Saved options and high scores are left out at every
// depth, so a run does not start with those of the build folder.
void LinkDataInto(const std::string& from, const std::string& to) {
  mkdir(to.c_str(), 0755);
  DIR* d = opendir(from.c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || name == "options.dat" || name == "highscore.dat") continue;
    const std::string src = from + "/" + name;
    struct stat st;
    // stat follows links, so a link to a folder is mirrored as a folder, and a link that leads
    // nowhere is passed over.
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
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/ombrin-e2e-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = made;
  LinkDataInto(BuildDataDir(), dir_ + "/data");
}

GameProcess::~GameProcess() {
  // Once the child has been reaped its pid may belong to another process, hence the test of
  // exited_ before the kill.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (xvfbPid_ > 0) {
    kill(xvfbPid_, SIGTERM);
    waitpid(xvfbPid_, nullptr, 0);
  }
  // OMBRIN_E2E_KEEP=1 keeps the folder, screenshots and log, to look at.
  if (std::getenv("OMBRIN_E2E_KEEP") != nullptr) {
    std::fprintf(stderr, "kept %s\n", dir_.c_str());
    return;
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

// A missing file reads as an empty string, so it fails the size test like a truncated one, and the
// record is left untouched.
bool GameProcess::ReadSavedOptions(OptionsRecord* record) const {
  const std::string bytes = ReadFile("data/options.dat");
  if (bytes.size() != sizeof *record) return false;
  std::memcpy(record, bytes.data(), sizeof *record);
  return true;
}

void GameProcess::MakeFifo(const std::string& relative) const {
  const std::string path = dir_ + "/" + relative;
  // mkfifo refuses a name that exists, so a linked data file has to go first. Only the link is
  // removed, not the file it points to.
  unlink(path.c_str());
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

void GameProcess::MakeFolder(const std::string& relative) const {
  const std::string path = dir_ + "/" + relative;
  // This clears a file or a link of that name but not a folder: if a real folder already stands
  // there, mkdir fails and the method throws.
  unlink(path.c_str());
  if (mkdir(path.c_str(), 0700) != 0) throw std::runtime_error("mkdir failed");
}

std::string GameProcess::ReadFile(const std::string& relative) const {
  std::ifstream in(dir_ + "/" + relative, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// With -displayfd the X server picks a free display number itself and writes it to the pipe once
// it is ready. Reading that line therefore both learns the number and waits for the server, and
// tests running side by side do not compete for a fixed display.
void GameProcess::UseOwnDisplay(int screenWidth, int screenHeight) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  xvfbPid_ = fork();
  if (xvfbPid_ == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(202);
  }
  // The parent has to drop its own writing end: otherwise, if Xvfb failed to start, the read below
  // would wait forever instead of seeing the end of the pipe.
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
  // The keys go into a single xdotool call, one after the other. "Down z" holds Down for 0.2 s,
  // waits 0.15 s and then does the same with z, so the call returns after about 0.7 s.
  std::istringstream list(keys);
  std::string key;
  while (list >> key) cmd += " keydown " + key + " sleep 0.2 keyup " + key + " sleep 0.15";
  return std::system(cmd.c_str()) == 0;
}

bool GameProcess::StrikeKeys(const std::string& keys, int delayMs) const {
  const std::string cmd = "DISPLAY=" + display_ + " xdotool key --delay " + std::to_string(delayMs) + " " + keys;
  return std::system(cmd.c_str()) == 0;
}

// The keys stay down in the X server after xdotool has ended, until ReleaseKeys names them. They
// go down in the order given.
bool GameProcess::HoldKeys(const std::string& keys) const {
  std::string cmd = "DISPLAY=" + display_ + " xdotool";
  std::istringstream list(keys);
  std::string key;
  while (list >> key) cmd += " keydown " + key;
  return std::system(cmd.c_str()) == 0;
}

bool GameProcess::ReleaseKeys(const std::string& keys) const {
  std::string cmd = "DISPLAY=" + display_ + " xdotool";
  std::istringstream list(keys);
  std::string key;
  while (list >> key) cmd += " keyup " + key;
  return std::system(cmd.c_str()) == 0;
}

void GameProcess::UseVirtualPad() {
  padFifo_ = dir_ + "/pad.fifo";
  if (mkfifo(padFifo_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  SetEnv("LD_PRELOAD", OMBRIN_PAD_SHIM);
  SetEnv("OMBRIN_PAD_FIFO", padFifo_);
  // By default SDL drops joystick events while its window lacks the focus; this hint lets them
  // through.
  SetEnv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
}

bool GameProcess::PadCommand(const std::string& command) const {
  // Without a reader (the pad not attached, or the game gone) this fails
  // at once instead of blocking.
  const int fd = open(padFifo_.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd < 0) return false;
  const std::string line = command + "\n";
  const bool ok = write(fd, line.data(), line.size()) == ssize_t(line.size());
  close(fd);
  return ok;
}

// Sends the control's active state and then its neutral one. "button 3" becomes "button 3 1" and
// then "button 3 0"; "axis 1 32767" is sent as it stands and released with "axis 1 0"; "hat 1" is
// released with "hat 0". Other kinds are refused before anything is sent.
bool GameProcess::PadPress(const std::string& control) const {
  std::istringstream words(control);
  std::string kind, index;
  words >> kind >> index;
  std::string on = control, off;
  if (kind == "hat") {
    off = "hat 0";
  } else if (kind == "button") {
    on = control + " 1";
    off = control + " 0";
  } else if (kind == "axis") {
    off = "axis " + index + " 0";
  } else {
    return false;
  }
  // The same timing as PressKeys.
  if (!PadCommand(on)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const bool ok = PadCommand(off);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  return ok;
}

bool GameProcess::GameWindow(WindowRect* rect) const {
  const std::string cmd =
      "DISPLAY=" + display_ + " xdotool search --name '^Ombrin$' getwindowgeometry --shell 2>/dev/null";
  FILE* out = popen(cmd.c_str(), "r");
  if (out == nullptr) return false;
  // KEY=value lines, one block per window; the first block counts.
  const std::pair<const char*, int*> fields[] = {
      {"X=%d", &rect->x}, {"Y=%d", &rect->y}, {"WIDTH=%d", &rect->width}, {"HEIGHT=%d", &rect->height}};
  bool seen[4] = {false, false, false, false};
  char line[256];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    for (int i = 0; i < 4; ++i) {
      // A field already seen is not read again, which keeps a second window's block from
      // overwriting the first.
      if (!seen[i] && std::sscanf(line, fields[i].first, fields[i].second) == 1) seen[i] = true;
    }
  }
  pclose(out);
  return seen[0] && seen[1] && seen[2] && seen[3];
}

bool GameProcess::WindowShown(const std::string& name) const {
  // xdotool cannot match a UTF-8 window title such as SDL's message box has.
  const std::string cmd = "DISPLAY=" + display_ + " xwininfo -name '" + name + "' >/dev/null 2>&1";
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
  // The raw format has no header, just three bytes per pixel, so the size alone shows whether the
  // picture is whole: 800x600 would need 1,440,000 bytes.
  if (bytes.size() != size_t(screenWidth_) * screenHeight_ * 3) return {};
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void GameProcess::Start() {
  const std::string logPath = dir_ + "/log.txt";
  pid_ = fork();
  if (pid_ == 0) {
    // The game opens its files by relative paths such as data/gfx.dat, so the working folder is
    // what leads it to the scratch copy. A failure here shows up as exit status 200, a failed exec
    // as 201.
    if (chdir(dir_.c_str()) != 0) _exit(200);
    const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    // No error box unless a test asks for one by unsetting this.
    setenv("OMBRIN_NO_MESSAGEBOX", "1", 1);
    // Removing comes after the default above, so that a test can take it away, and before the
    // test's own values, so that a name in both lists ends up set. This is the child, so the
    // test's own environment does not change.
    for (const auto& name : unset_) unsetenv(name.c_str());
    for (const auto& [name, value] : env_) setenv(name.c_str(), value.c_str(), 1);
    execl(OMBRIN_BINARY, OMBRIN_BINARY, static_cast<char*>(nullptr));
    _exit(201);
  }
}

bool GameProcess::StartToMainLoop(double seconds) {
  Start();
  return WaitForLog("--------Main loop starts now\n", seconds);
}

// Returns the very picture that passed the test, so the caller can measure the moment that was
// recognised. The result is empty on a timeout and, without waiting further, when the game has
// exited.
std::vector<unsigned char> GameProcess::WaitForScreen(
    const std::function<bool(const std::vector<unsigned char>&)>& test, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    if (exited_) return {};
    std::vector<unsigned char> rgb = ScreenPixels();
    if (!rgb.empty() && test(rgb)) return rgb;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

std::string GameProcess::Log() const { return ReadFile("log.txt"); }

bool GameProcess::WaitForLog(const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Log().find(text) != std::string::npos) return true;
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
    // The game may have written the line after the look above and then exited, so the log is read
    // once more before giving up.
    if (exited_) return Log().find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Gives the exit code, or the negated signal number if a signal ended the game: -15 for SIGTERM. A
// game still running at the deadline is killed and reported as -1000, which neither of those can
// equal.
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
    // The search goes on behind the match, so a line listed twice has to occur twice; other text
    // may stand in between.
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

// The rectangle is in view pixels, with right and bottom exclusive, but the count is in screen
// pixels: a 10x10 rectangle at a scale of 2 would give up to 400.
int CountInView(const std::vector<unsigned char>& rgb, ViewRect rect, bool (*test)(const unsigned char*)) {
  if (rgb.size() != size_t(GameProcess::kScreenWidth) * GameProcess::kScreenHeight * 3) return 0;
  int count = 0;
  for (int y = kViewTop + kViewScale * rect.top; y < kViewTop + kViewScale * rect.bottom; ++y) {
    for (int x = kViewLeft + kViewScale * rect.left; x < kViewLeft + kViewScale * rect.right; ++x) {
      if (test(&rgb[(size_t(y) * GameProcess::kScreenWidth + x) * 3])) ++count;
    }
  }
  return count;
}

double MeanLevelInView(const std::vector<unsigned char>& rgb, ViewRect rect) {
  if (rgb.size() != size_t(GameProcess::kScreenWidth) * GameProcess::kScreenHeight * 3) return 0;
  double sum = 0;
  int pixels = 0;
  for (int y = kViewTop + kViewScale * rect.top; y < kViewTop + kViewScale * rect.bottom; ++y) {
    for (int x = kViewLeft + kViewScale * rect.left; x < kViewLeft + kViewScale * rect.right; ++x) {
      const unsigned char* p = &rgb[(size_t(y) * GameProcess::kScreenWidth + x) * 3];
      sum += p[0] + p[1] + p[2];
      ++pixels;
    }
  }
  // Averages over the three channels too, so the result stays within 0 to 255: a lone pixel of 30,
  // 60, 90 gives 60. An empty rectangle gives 0 instead of a division by zero.
  return pixels == 0 ? 0 : sum / (3.0 * pixels);
}
