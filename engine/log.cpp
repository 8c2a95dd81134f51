/*
 * Writes formatted text to stdout and flushes it per call, so output survives a later crash; the
 * fatal variant also shows a box and ends the process.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/platform.h"

void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fflush(stdout);
}

void FatalError(int code, const char* format, ...) {
  char message[1024];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 1023 characters plus the terminator.
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  std::printf("ERROR: %s\n", message);
  std::fflush(stdout);
  std::printf("Quitting (error code %d)\n", code);
  std::fflush(stdout);
  platform::ShowErrorBox("Error", message);
  std::exit(code);
}
