// A game pad for end-to-end tests, preloaded into the game (LD_PRELOAD).
// There is no joystick device to be had here, but the SDL2 beneath
// sdl12-compat has virtual joysticks: before the game starts SDL, this
// attaches one, and a thread then sets its hat, buttons and axes as the test
// writes commands into the FIFO named by OMBRIN_PAD_FIFO, one a line:
//   hat <bits>        button <index> <0|1>        axis <index> <value>
// Every command is answered on standard error with "pad: <command>" once
// applied, or "pad: rejected '<command>'".
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// SDL2's values, spelt out: no SDL2 headers are installed.
enum { kJoystickSubsystem = 0x200, kGameControllerType = 1 };
enum { kAxes = 6, kButtons = 16, kHats = 1 };

typedef int (*InitFn)(unsigned);
typedef int (*AttachFn)(int, int, int, int);
typedef void* (*OpenFn)(int);
typedef int (*SetAxisFn)(void*, int, short);
typedef int (*SetButtonFn)(void*, int, unsigned char);
typedef int (*SetHatFn)(void*, int, unsigned char);
typedef const char* (*ErrorFn)(void);

static SetAxisFn setAxis;
static SetButtonFn setButton;
static SetHatFn setHat;
static void* pad;
// Held while a command is applied. The game's SDL_Quit frees every SDL2
// joystick; it takes the lock too, so no command reaches a freed pad.
static pthread_mutex_t padLock = PTHREAD_MUTEX_INITIALIZER;

__attribute__((format(printf, 1, 2))) static void Say(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n <= 0) return;
  // One unbuffered write, so the game's own output cannot split the line.
  const size_t length = (size_t)n < sizeof line ? (size_t)n : sizeof line - 1;
  const ssize_t written = write(2, line, length);
  (void)written;
}

static void Apply(const char* command) {
  int a = 0, b = 0, result = -1;
  pthread_mutex_lock(&padLock);
  if (pad != NULL) {
    if (sscanf(command, "hat %d", &a) == 1) {
      result = setHat(pad, 0, (unsigned char)a);
    } else if (sscanf(command, "button %d %d", &a, &b) == 2) {
      result = setButton(pad, a, (unsigned char)b);
    } else if (sscanf(command, "axis %d %d", &a, &b) == 2) {
      result = setAxis(pad, a, (short)b);
    }
  }
  pthread_mutex_unlock(&padLock);
  if (result == 0) {
    Say("pad: %s\n", command);
  } else {
    Say("pad: rejected '%s'\n", command);
  }
}

static void* ReadCommands(void* path) {
  // Opened for reading and writing, the FIFO never reports end of file
  // between one writer and the next.
  const int fd = open((const char*)path, O_RDWR);
  if (fd < 0) {
    Say("pad: cannot open %s\n", (const char*)path);
    return NULL;
  }
  char buffer[512];
  size_t used = 0;
  for (;;) {
    const ssize_t got = read(fd, buffer + used, sizeof buffer - 1 - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    used += (size_t)got;
    buffer[used] = '\0';
    char* start = buffer;
    char* newline;
    while ((newline = strchr(start, '\n')) != NULL) {
      *newline = '\0';
      Apply(start);
      start = newline + 1;
    }
    used = strlen(start);
    memmove(buffer, start, used);
    if (used == sizeof buffer - 1) used = 0;  // far too long for a command
  }
  close(fd);
  return NULL;
}

__attribute__((constructor)) static void AttachPad(void) {
  const char* fifo = getenv("OMBRIN_PAD_FIFO");
  if (fifo == NULL) return;
  // SDL2 drops joystick input while no window has focus, as is often so
  // under Xvfb.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (sdl == NULL) {
    Say("pad: %s\n", dlerror());
    return;
  }
  const InitFn init = (InitFn)dlsym(sdl, "SDL_Init");
  const AttachFn attach = (AttachFn)dlsym(sdl, "SDL_JoystickAttachVirtual");
  const OpenFn openJoystick = (OpenFn)dlsym(sdl, "SDL_JoystickOpen");
  const ErrorFn error = (ErrorFn)dlsym(sdl, "SDL_GetError");
  setAxis = (SetAxisFn)dlsym(sdl, "SDL_JoystickSetVirtualAxis");
  setButton = (SetButtonFn)dlsym(sdl, "SDL_JoystickSetVirtualButton");
  setHat = (SetHatFn)dlsym(sdl, "SDL_JoystickSetVirtualHat");
  if (!init || !attach || !openJoystick || !error || !setAxis || !setButton || !setHat) {
    Say("pad: this SDL2 has no virtual joysticks\n");
    return;
  }
  // Our own hold on the joystick subsystem keeps the pad attached when the
  // game restarts the subsystem to count its joysticks.
  if (init(kJoystickSubsystem) != 0) {
    Say("pad: SDL_Init: %s\n", error());
    return;
  }
  const int device = attach(kGameControllerType, kAxes, kButtons, kHats);
  if (device < 0) {
    Say("pad: SDL_JoystickAttachVirtual: %s\n", error());
    return;
  }
  pad = openJoystick(device);
  if (pad == NULL) {
    Say("pad: SDL_JoystickOpen: %s\n", error());
    return;
  }
  static char path[4096];
  snprintf(path, sizeof path, "%s", fifo);
  pthread_t thread;
  if (pthread_create(&thread, NULL, ReadCommands, path) != 0) {
    Say("pad: no thread for the commands\n");
    return;
  }
  pthread_detach(thread);
  Say("pad: attached\n");
}

// Takes the place of the game's SDL_Quit (sdl12-compat's), which closes the
// pad along with everything else.
void SDL_Quit(void) {
  void (*quit)(void) = (void (*)(void))dlsym(RTLD_NEXT, "SDL_Quit");
  pthread_mutex_lock(&padLock);
  pad = NULL;
  if (quit != NULL) quit();
  pthread_mutex_unlock(&padLock);
}
