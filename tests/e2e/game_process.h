#pragma once
// Runs the real game binary in a scratch folder of its own, with its log
// captured, so end-to-end tests can watch it start, poke it and see it end.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/options.h"

class GameProcess {
 public:
  // A scratch working folder holding data/ with the built data linked in.
  GameProcess();
  ~GameProcess();

  const std::string& Dir() const { return dir_; }
  void SetEnv(const std::string& name, const std::string& value) { env_.emplace_back(name, value); }
  void UnsetEnv(const std::string& name) { unset_.push_back(name); }
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  // Puts a fifo or an empty folder where a file was.
  void MakeFifo(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;
  std::string ReadFile(const std::string& relative) const;
  // The settings the game saved in data/options.dat; false unless the file
  // is a whole record.
  bool ReadSavedOptions(OptionsRecord* record) const;

  // Gives the game an X server of its own, so key presses reach only it; a
  // smaller screen stands for a small desktop.
  void UseOwnDisplay(int screenWidth = kScreenWidth, int screenHeight = kScreenHeight);
  // Where the game's window stands on that screen, client area only (there
  // is no window manager); false while it cannot be found.
  struct WindowRect {
    int x, y, width, height;
  };
  bool GameWindow(WindowRect* rect) const;
  // Whether a window of that title is on the game's X server.
  bool WindowShown(const std::string& name) const;
  // Sends real key presses (xdotool syntax) through the game's X server.
  bool PressKeys(const std::string& keys) const;
  // Strikes keys as fast as a hand never could: xdotool key, delayMs
  // between them.
  bool StrikeKeys(const std::string& keys, int delayMs) const;
  // Holds keys down (xdotool syntax) until ReleaseKeys lets them go.
  bool HoldKeys(const std::string& keys) const;
  bool ReleaseKeys(const std::string& keys) const;

  // Gives the game a virtual game pad as its joystick 0; before Start.
  void UseVirtualPad();
  // One pad command, applied at once: "hat 4", "button 0 1", "axis 0 -32767".
  bool PadCommand(const std::string& command) const;
  // Holds a pad control as long as PressKeys holds a key, then lets it go:
  // "hat 4" (back to 0), "button 0", "axis 1 32767" (back to 0).
  bool PadPress(const std::string& control) const;

  // Screenshot of the game's X screen as PNG.
  bool Screenshot(const std::string& path) const;
  // The screen's pixels as RGB bytes, rows top first (empty on failure).
  std::vector<unsigned char> ScreenPixels() const;
  static constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

  void Start();
  // Starts the game and waits until its main loop runs (past the splash).
  bool StartToMainLoop(double seconds = 40.0);
  // Takes ScreenPixels until one satisfies the test and returns it; empty
  // on timeout or when the game ends.
  std::vector<unsigned char> WaitForScreen(const std::function<bool(const std::vector<unsigned char>&)>& test,
                                           double seconds);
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
  int screenWidth_ = kScreenWidth, screenHeight_ = kScreenHeight;
  std::string padFifo_;
  int status_ = 0;
  bool exited_ = false;
};

// Lines of the log in order, so a test can check a sequence appears in it.
bool LogHasInOrder(const std::string& log, const std::vector<std::string>& lines);

// A pixel of ScreenPixels (three bytes) that is clearly not black.
inline bool IsLit(const unsigned char* rgb) { return rgb[0] > 40 || rgb[1] > 40 || rgb[2] > 40; }
// How many pixels of a ScreenPixels image are lit.
int LitPixels(const std::vector<unsigned char>& rgb);

// The game's 320 x 240 view as it stands on the screen: the default window,
// scale 2, centred on the 1280 x 1024 screen (there is no window manager).
constexpr int kViewLeft = 320, kViewTop = 272, kViewScale = 2;
// A rectangle of view pixels, right and bottom edges excluded.
struct ViewRect {
  int left, top, right, bottom;
};
// How many screen pixels inside the rectangle pass the test.
int CountInView(const std::vector<unsigned char>& rgb, ViewRect rect, bool (*test)(const unsigned char*));
// A pixel of text drawn in white (or the near white of the game's glyphs).
inline bool IsWhite(const unsigned char* rgb) { return rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200; }
// The mean of the three channels over the rectangle, 0 to 255.
double MeanLevelInView(const std::vector<unsigned char>& rgb, ViewRect rect);
