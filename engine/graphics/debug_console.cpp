/*
 * Ages, trims and draws one shared message list, oldest first, so trimming only cuts from the
 * front.
 */
#include "engine/graphics/debug_console.h"

#include <cstring>

#include "engine/graphics/text.h"

namespace DebugConsole {

Array<DebugMessage> Messages;

void Clear() { Messages.Clear(); }

void Printf(const char*, ...) {}

void Age() {
  for (DebugMessage& m : Messages) ++m.age;
  // With 30 messages drop starts at 2; the loop then passes expired ones, stopping at the first
  // younger one.
  int drop = Messages.count > MaxMessages ? Messages.count - MaxMessages : 0;
  while (drop < Messages.count && Messages[drop].age >= MaxAgeTicks) ++drop;
  if (drop > 0) Messages.RemoveAt(0, drop);
}

void Draw() {
  for (i32 i = 0; i < Messages.count; ++i) {
    char text[sizeof Messages[i].text];
    std::memcpy(text, Messages[i].text, sizeof text);
    text[sizeof text - 1] = '\0';
    DrawText(0, 16 + 8 * i, text, 0xf0d0b0);
  }
}

}  // namespace DebugConsole
