// The real binary in a real window under Xvfb: start-up order, the logged
// shutdown on SIGTERM, the fatal exits and their error box, and the window
// size from options.dat.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/options.h"
#include "game_process.h"

namespace {

const double kStartTimeout = 40.0;

// The log is read after the exit, so one ordered list covers start-up, main loop and shutdown.
// SDL's dummy audio driver lets the mixer open without a sound device, while the window stays a
// real x11 one, as the driver line in the list confirms.
TEST(Startup, LogsInOrderRunsAndQuitsOnSigterm) {
  GameProcess game;
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
  const std::string log = game.Log();
  // Options are read (rb) before InitScreen, which takes its window size from them, and written
  // (wb) once quitting has begun. A start-up or shutdown step that moves has to move in this list
  // too.
  EXPECT_TRUE(LogHasInOrder(log, {
      "----------------\nInitialisation\n", "SDL Init done\n", "SDL_VideoDriverName: x11\n",
      "Pre-init\n", "Reading/Writing options (rb)...\n", "InitScreen windowed, 640x480\n",
      "InitScreen 1\n", "InitScreen 2a\n", "InitScreen 2f\n", "InitScreen 3\n",
      "SDL_SetVideoMode(640,480,0,19)\n", "SDL_SetVideoMode returned ", "InitScreen 4\n",
      "InitScreen 8\n", "InitScreen 9d\n", "InitScreen 11\n", "InitScreen: done\n",
      "Mix_OpenAudio done\n", "\tfrequency = 44100\n", "\tformat = 0x8010\n", "\tchannels = 1\n",
      "Load splash screen\n", "Draw splash screen\n", "Num Joysticks: 0\n",
      "Creating game object\n", "apply options\n", "loading GFX\n", "loading gfx.dat\n",
      "uploading GFX\n", "misc init\n", "Reading highscore...\n", "pause menu init\n",
      "Kick windows + GL...\n", "Goto main menu\n", "CreateGame done\n",
      "Waiting for splash screen timer\n", "Unload splash screen\n",
      "--------Main loop starts now\n", "Trying to quit...\n", "Destroying game\n",
      "Reading/Writing options (wb)...\n", "Destroying tileloader...\n",
      "Destroying tileloader... done\n", "Freeing textures\n", "Deleting input manager\n",
      "Closing SDL_Mixer\n", "Closing SDL\n", "exit(0)\n"}))
      << log;
  // Quitting wrote the settings back, whole.
  EXPECT_EQ(game.ReadFile("data/options.dat").size(), 32u);
}

// One way to make start-up fail: an environment variable that breaks a stage, with the exit code
// and the error text the run must then end with.
struct FatalCase {
  const char* name;
  const char* variable;
  const char* value;
  int code;
  const char* message;
};

class FatalStartup : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalStartup, EndsWithItsCodeAndMessage) {
  const FatalCase& c = GetParam();
  GameProcess game;
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  // Set after the dummy audio driver because the NoAudio case names the same variable, and its
  // value has to be the one that counts.
  game.SetEnv(c.variable, c.value);
  game.Start();
  EXPECT_EQ(game.WaitForExit(20.0), c.code) << game.Log();
  const std::string log = game.Log();
  // The code is checked twice, as the exit status and in the log: 123 must also give "Quitting
  // (error code 123)".
  EXPECT_TRUE(LogHasInOrder(log, {std::string("ERROR: ") + c.message,
                                  "Quitting (error code " + std::to_string(c.code) + ")\n"}))
      << log;
}

// The lambda turns each case's name into the end of its test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, FatalStartup,
    ::testing::Values(
        FatalCase{"NoOpenGL", "SDL_VIDEODRIVER", "dummy", 123, "Unable to set SDL video mode\n"},
        FatalCase{"NoAudio", "SDL_AUDIODRIVER", "nonexistent", 4, "SDL_Mixer init error:\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no display SDL falls back on its offscreen driver, and the game
// would play its attract show to nobody until killed.
TEST(Startup, WithoutADisplayItStopsAtOnceAndSaysWhy) {
  for (const bool emptyDriver : {false, true}) {
    SCOPED_TRACE(emptyDriver ? "SDL_VIDEODRIVER empty" : "SDL_VIDEODRIVER unset");
    GameProcess game;
    game.SetEnv("SDL_AUDIODRIVER", "dummy");
    game.UnsetEnv("DISPLAY");
    game.UnsetEnv("SDL_VIDEODRIVER");
    if (emptyDriver) game.SetEnv("SDL_VIDEODRIVER", "");
    game.Start();
    // exit() keeps the low byte of the code: 987 is status 219.
    EXPECT_EQ(game.WaitForExit(5.0), 987 & 255) << game.Log();
    EXPECT_TRUE(LogHasInOrder(
        game.Log(), {"SDL_VideoDriverName: offscreen\n", "No display: the offscreen video driver shows no window\n",
                     "ERROR: Failed to initialise SDL video subsystem\n", "Quitting (error code 987)\n"}))
        << game.Log();
    EXPECT_EQ(game.Log().find("Pre-init\n"), std::string::npos) << "it went on";
  }
}

TEST(Startup, AnOffscreenDriverAskedForStillRuns) {
  GameProcess game;
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  game.UnsetEnv("DISPLAY");
  game.SetEnv("SDL_VIDEODRIVER", "offscreen");
  ASSERT_TRUE(game.StartToMainLoop(kStartTimeout)) << game.Log();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
}

// A module that cannot be parsed must not be fatal: the game still reaches its main loop and exits
// with 0.
TEST(Startup, ADamagedMusicModuleOnlySilencesTheMusic) {
  GameProcess game;
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  game.WriteFile("data/sounds/test.mod", "this is not a module");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
}

// Whatever is wrong with gfx.dat, the run ends with the code of a store
// that does not fit, and the reason; a fifo in its place must not hold the
// game in its open.
TEST(Startup, AnUnusableGfxDatEndsTheRunWithAReason) {
  struct Case {
    const char* name;
    void (*spoil)(const GameProcess&);
    const char* reason;
  };
  const Case cases[] = {
      {"cut short", [](const GameProcess& g) { g.WriteFile("data/gfx.dat", "TILE"); }, "file ends"},
      {"fifo", [](const GameProcess& g) { g.MakeFifo("data/gfx.dat"); }, "cannot open the file"},
      {"folder", [](const GameProcess& g) { g.MakeFolder("data/gfx.dat"); }, "cannot open the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameProcess game;
    game.SetEnv("SDL_AUDIODRIVER", "dummy");
    game.SetEnv("SDL_VIDEODRIVER", "offscreen");
    c.spoil(game);
    game.Start();
    EXPECT_EQ(game.WaitForExit(30.0), 101) << game.Log();
    EXPECT_TRUE(LogHasInOrder(game.Log(),
                              {"ERROR: data inconsistant\ndata/gfx.dat: ", c.reason, "Quitting (error code 101)\n"}))
        << game.Log();
  }
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// A process's parent and state from /proc; false when it is gone.
bool ProcessStat(int pid, int* parent, char* state) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t name = line.rfind(')');  // the name may hold spaces
  return name != std::string::npos && std::sscanf(line.c_str() + name + 1, " %c %d", state, parent) == 2;
}

// Every live process below pid.
std::vector<int> LiveDescendants(int pid) {
  std::vector<int> found = {pid};
  for (size_t i = 0; i < found.size(); ++i) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) break;
    while (dirent* e = readdir(proc)) {
      const int child = std::atoi(e->d_name);
      int parent = 0;
      char state = 0;
      if (child > 0 && ProcessStat(child, &parent, &state) && parent == found[i] && state != 'Z') {
        found.push_back(child);
      }
    }
    closedir(proc);
  }
  found.erase(found.begin());
  return found;
}

bool AnyAlive(const std::vector<int>& pids) {
  for (const int pid : pids) {
    int parent = 0;
    char state = 0;
    if (ProcessStat(pid, &parent, &state) && state != 'Z') return true;
  }
  return false;
}

// A fatal error's box, allowed as on a player's desktop: a signal to the
// game takes it down (it once waited on the box for good), and a game
// killed outright leaves none behind.
struct BoxCase {
  const char* name;
  int signal;
  int status;
};

class ErrorBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(ErrorBox, GoesWithTheGame) {
  const BoxCase& c = GetParam();
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  for (const char* name : {"CI", "OMBRIN_NO_MESSAGEBOX", "SDL_VIDEODRIVER"}) game.UnsetEnv(name);
  game.MakeFolder("data/gfx.dat");
  game.Start();
  ASSERT_TRUE(WaitUntil([&] { return game.WindowShown("Error"); }, 30.0)) << game.Log();
  const std::vector<int> box = LiveDescendants(game.Pid());
  ASSERT_FALSE(box.empty());
  game.Signal(c.signal);
  EXPECT_EQ(game.WaitForExit(5.0), c.status) << game.Log();
  EXPECT_TRUE(WaitUntil([&] { return !game.WindowShown("Error") && !AnyAlive(box); }, 5.0))
      << "the box outlived the game";
}

INSTANTIATE_TEST_SUITE_P(Signals, ErrorBox,
                         ::testing::Values(BoxCase{"Sigterm", SIGTERM, 101}, BoxCase{"Sigint", SIGINT, 101},
                                           BoxCase{"Sigkill", SIGKILL, -SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fifo where a file the game reads at start-up should be: the game takes
// it for a missing file and runs (it once froze on the splash).
class FifoInPlace : public ::testing::TestWithParam<const char*> {};

TEST_P(FifoInPlace, IsTakenForAMissingFile) {
  GameProcess game;
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  game.SetEnv("SDL_VIDEODRIVER", "offscreen");
  game.MakeFifo(GetParam());
  ASSERT_TRUE(game.StartToMainLoop(kStartTimeout)) << game.Log();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
}

INSTANTIATE_TEST_SUITE_P(DataFiles, FifoInPlace,
                         ::testing::Values("data/options.dat", "data/highscore.dat", "data/sounds/test.mod",
                                           "data/pelkora_compo/index1.php.png"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(Startup, WindowTakesTheScaleFromOptionsFile) {
  GameProcess game;
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  OptionsRecord record = DefaultOptions;
  record.windowScale = 1;
  // The check is a hash of the record's first checkedBytes bytes, here 4. It is taken after
  // windowScale is set, so it matches the record as written.
  record.checkedBytes = 4;
  record.check = OptionsHash(&record, 4);
  std::string bytes(sizeof record, '\0');
  std::memcpy(&bytes[0], &record, sizeof record);
  game.WriteFile("data/options.dat", bytes);
  game.Start();
  // This waits for the window and not for the main loop, so SIGTERM can arrive while the game is
  // still loading; it must exit with 0 even then.
  ASSERT_TRUE(game.WaitForLog("InitScreen: done\n", kStartTimeout)) << game.Log();
  EXPECT_NE(game.Log().find("InitScreen windowed, 320x240\n"), std::string::npos) << game.Log();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(20.0), 0) << game.Log();
}

}  // namespace

namespace {

TEST(Startup, F11GrowsTheWindowAndAltF4Quits) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  ASSERT_TRUE(game.PressKeys("F11"));  // scale 2 -> 3
  // The resize brings an expose, and a pump that saw one ignores Alt+F4:
  // let it pass first, as a player's hand would.
  usleep(1000 * 1000);
  ASSERT_TRUE(game.PressKeys("alt+F4"));
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
  EXPECT_TRUE(LogHasInOrder(game.Log(), {"Trying to quit...\n", "exit(0)\n"})) << game.Log();
  // Quitting windowed stores the scale the window has.
  OptionsRecord record;
  ASSERT_TRUE(game.ReadSavedOptions(&record));
  EXPECT_EQ(record.windowScale, 3);
}

TEST(Startup, AltEnterTogglesFullscreenAndBack) {
  GameProcess game;
  game.UseOwnDisplay();
  game.SetEnv("SDL_AUDIODRIVER", "dummy");
  ASSERT_TRUE(game.StartToMainLoop()) << game.Log();
  ASSERT_TRUE(game.PressKeys("alt+Return"));
  ASSERT_TRUE(game.WaitForLog("InitScreen fullscreen, 640x480\n", 10.0)) << game.Log();
  usleep(1000 * 1000);  // past the new mode's exposes
  ASSERT_TRUE(game.PressKeys("alt+Return"));
  ASSERT_TRUE(game.WaitForLog("InitScreen reinit SDL\n", 10.0)) << game.Log();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(10.0), 0) << game.Log();
  // Start-up logs the same windowed 640x480 line, so it proves the switch back only when found
  // after the fullscreen one.
  EXPECT_TRUE(LogHasInOrder(game.Log(), {"InitScreen fullscreen, 640x480\n", "InitScreen windowed, 640x480\n",
                                         "InitScreen reinit SDL\n", "InitScreen: done\n", "exit(0)\n"}))
      << game.Log();
}

}  // namespace
