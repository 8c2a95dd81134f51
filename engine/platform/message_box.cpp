#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/platform.h"

namespace platform {

namespace {

// Never typed by a player: the game gives it to the copy of itself that
// shows the box.
char kBoxArgument[] = "--show-error-box";
// The game's argv[0], null in programs that cannot start the box.
char* programName = nullptr;
int wakeWriteFd = -1;

// SDL 1.2 has no message box; the SDL2 library under sdl12-compat has one.
// It is looked up at run time so the game does not link SDL2 itself.
void ShowWithSdl2(const char* title, const char* text) {
  void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (sdl2 == nullptr) sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY);
  if (sdl2 == nullptr) return;
  using ShowFn = int (*)(unsigned int, const char*, const char*, void*);
  auto show = reinterpret_cast<ShowFn>(dlsym(sdl2, "SDL_ShowSimpleMessageBox"));
  const unsigned int kErrorFlag = 0x10;
  if (show != nullptr) show(kErrorFlag, title, text, nullptr);
}

// The signal may land on any thread (the mixer's, Mesa's): a byte in a pipe
// wakes the waiting one wherever it ran.
void WakeWaiter(int signal) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = write(wakeWriteFd, &byte, 1);  // a full pipe wakes all the same
  errno = savedErrno;
}

// SDL shows its box from a child of its own, in our group: end the group,
// not just ourselves, or that child stays on screen.
void EndOwnGroup(int) { kill(0, SIGKILL); }

void SetHandler(int signal, void (*handler)(int), struct sigaction* old) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = signal == SIGCHLD ? SA_NOCLDSTOP : 0;
  sigaction(signal, &action, old);
}

// Waits for the box's process to end; on SIGTERM or SIGINT ends its whole
// group first. SIGCHLD only wakes the loop to look.
void WaitForBox(pid_t box, int wakeReadFd) {
  for (;;) {
    if (waitpid(box, nullptr, WNOHANG) != 0) return;
    pollfd wake = {wakeReadFd, POLLIN, 0};
    poll(&wake, 1, -1);
    unsigned char caught = 0;
    bool stop = false;
    while (read(wakeReadFd, &caught, 1) == 1) stop = stop || caught == SIGTERM || caught == SIGINT;
    if (stop) {
      if (kill(-box, SIGKILL) != 0) kill(box, SIGKILL);
      waitpid(box, nullptr, 0);
      return;
    }
  }
}

}  // namespace

bool IsWindowlessVideoDriver(const char* name) {
  return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
}

void RunErrorBoxIfAsked(int argc, char** argv) {
  programName = argv[0];
  if (argc != 4 || std::strcmp(argv[1], kBoxArgument) != 0) return;
  // The game sets SIGTERM as our parent-death signal: a game killed by any
  // signal takes the box with it.
  SetHandler(SIGTERM, EndOwnGroup, nullptr);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &term, nullptr);
  // Our group is not the terminal's: a stray write to it must not stop us.
  signal(SIGTTOU, SIG_IGN);
  // Named as the game in a process list, not "exe".
  const char* slash = std::strrchr(argv[0], '/');
  prctl(PR_SET_NAME, slash != nullptr ? slash + 1 : argv[0]);
  ShowWithSdl2(argv[2], argv[3]);
  _exit(0);
}

void ShowErrorBox(const char* title, const char* text) {
  // A program that does not start as the box (tests, benchmarks) has no box.
  if (programName == nullptr) return;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') return;
  // Unattended runs must never wait on a box nobody will click.
  if (std::getenv("CI") != nullptr || std::getenv("OMBRIN_NO_MESSAGEBOX") != nullptr) return;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && IsWindowlessVideoDriver(driver)) return;

  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeWriteFd = wake[1];
  const int stopSignals[] = {SIGTERM, SIGINT, SIGCHLD};
  struct sigaction old[3];
  for (int i = 0; i < 3; ++i) SetHandler(stopSignals[i], WakeWaiter, &old[i]);

  // The box runs in a fresh copy of the game, not in a plain fork: the
  // mixer's thread may hold malloc's or Xlib's lock at the fork, and a
  // forked child that then allocates can hang for good. Between fork and
  // exec only async-signal-safe calls.
  char* boxArgv[] = {programName, kBoxArgument, const_cast<char*>(title), const_cast<char*>(text), nullptr};
  const pid_t game = getpid();
  const pid_t box = fork();
  if (box == 0) {
    for (const int number : stopSignals) SetHandler(number, SIG_DFL, nullptr);
    // A group of its own, so a Ctrl+C at the terminal reaches only the
    // game, and the game can end the box and SDL's child of it at once.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) _exit(1);  // the game died before prctl
    execv("/proc/self/exe", boxArgv);
    _exit(127);
  }
  if (box > 0) {
    setpgid(box, box);  // so the group is there before we might end it
    WaitForBox(box, wake[0]);
  }
  for (int i = 0; i < 3; ++i) sigaction(stopSignals[i], &old[i], nullptr);
  wakeWriteFd = -1;
  close(wake[0]);
  close(wake[1]);
}

}  // namespace platform
