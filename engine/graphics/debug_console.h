#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"

// The on-screen debug console. Printf keeps nothing in release, so the
// console stays empty; its ageing and drawing are kept for debugging.
struct DebugMessage {
  i32 age;  // ticks
  char text[1000];
};

namespace DebugConsole {

extern Array<DebugMessage> Messages;

constexpr int MaxMessages = 28;
constexpr int MaxAgeTicks = 250;

void Clear();
void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Once per tick: every message ages; beyond the newest MaxMessages, and
// then old ones from the front, are dropped.
void Age();
void Draw();

}  // namespace DebugConsole
