#pragma once
// Runs the real game binary in a scratch folder of its own, with its log
// captured, so end-to-end tests can watch it start, poke it and see it end.
#include <string>
#include <utility>
#include <vector>

class GameProcess {
 public:
  // A scratch working folder holding data/ with the built data linked in.
  GameProcess();
  ~GameProcess();

  const std::string& Dir() const { return dir_; }
  void SetEnv(const std::string& name, const std::string& value) { env_.emplace_back(name, value); }
  void UnsetEnv(const std::string& name) { unset_.push_back(name); }
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string ReadFile(const std::string& relative) const;

  // Gives the game an X server of its own, so key presses reach only it.
  void UseOwnDisplay();
  // Sends real key presses (xdotool syntax) through the game's X server.
  bool PressKeys(const std::string& keys) const;
  // Screenshot of the game's X screen as PNG.
  bool Screenshot(const std::string& path) const;
  // The screen's pixels as RGB bytes, rows top first (empty on failure).
  std::vector<unsigned char> ScreenPixels() const;
  static constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

  void Start();
  // Starts the game and waits until its main loop runs (past the splash).
  bool StartToMainLoop(double seconds = 40.0);
  // Waits until the log holds text; false on timeout or exit.
  bool WaitForLog(const std::string& text, double seconds);
  // Waits for the exit; returns the exit code, -signal when killed, or
  // -1000 on timeout (the process is then killed).
  int WaitForExit(double seconds);
  void Signal(int signal) const;
  std::string Log() const;
  int Pid() const { return pid_; }

 private:
  std::string dir_;
  std::vector<std::pair<std::string, std::string>> env_;
  std::vector<std::string> unset_;
  int pid_ = -1;
  int xvfbPid_ = -1;
  std::string display_;
  int status_ = 0;
  bool exited_ = false;
};

// Lines of the log in order, so a test can check a sequence appears in it.
bool LogHasInOrder(const std::string& log, const std::vector<std::string>& lines);

// A pixel of ScreenPixels (three bytes) that is clearly not black.
inline bool IsLit(const unsigned char* rgb) { return rgb[0] > 40 || rgb[1] > 40 || rgb[2] > 40; }
// How many pixels of a ScreenPixels image are lit.
int LitPixels(const std::vector<unsigned char>& rgb);
