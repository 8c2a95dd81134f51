#pragma once

// Every log line goes to standard output and is flushed at once, so a crash
// or a kill never loses the lines before it.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The one way the game gives up: logs "ERROR: ..." and "Quitting (error
// code N)", shows a message box where a display exists, exits with the code.
[[noreturn]] void FatalError(int code, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Exit code when the game cannot get the memory it needs to start.
constexpr int OutOfMemoryErrorCode = 5;
