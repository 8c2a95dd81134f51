// Writes a demo file (data/demo_N.dat) from a recorded sequence of
// ControlStates, or prints one back as text.
//
//   make_demo OUT.dat LEVEL STATES   STATES is either a raw dump of the
//                                    ReplayBuffer (8 bytes a state, name
//                                    ending in .bin) or text, one state a
//                                    line: "stickX stickY buttons [repeat]",
//                                    '#' starting a comment
//   make_demo --dump IN.dat          prints the level and the states in the
//                                    text form above, runs folded

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "world/core/replay.h"

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  // The length test comes first because s.size() - n is unsigned and would wrap for a string
  // shorter than the suffix.
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Copies the file straight over the structs, so it must have the same memory layout as
// ControlState in this build. An empty file succeeds with no states, and main then refuses the
// count.
bool ReadBinary(const std::string& path, std::vector<ControlState>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() % sizeof(ControlState) != 0) {
    std::cerr << path << ": size is not a multiple of " << sizeof(ControlState) << "\n";
    return false;
  }
  out.resize(bytes.size() / sizeof(ControlState));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), bytes.size());
  return true;
}

// Appends the states of each line to out, expanding repeats: "10 0 1 30" becomes 30 equal states.
// Faults in a line are reported with its number, while a file that will not open is left to main's
// message.
bool ReadText(const std::string& path, std::vector<ControlState>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const size_t hash = line.find('#');
    // Cutting the comment first makes a line that holds nothing else count as blank.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    long x = 0, y = 0, buttons = 0, repeat = 1;
    if (!(fields >> x)) continue;  // blank line
    if (!(fields >> y >> buttons)) {
      std::cerr << path << ":" << lineNumber << ": expected \"stickX stickY buttons [repeat]\"\n";
      return false;
    }
    // A failed extraction can store 0, which the range check would refuse, so the default is put
    // back.
    if (!(fields >> repeat)) repeat = 1;
    // Checked while still long, before the narrowing casts below, where 300 would wrap to 44 in a
    // byte. The cap on repeat also bounds how much a single line can add.
    if (x < -127 || x > 127 || y < -127 || y > 127 || buttons < 0 || buttons > 7 || repeat < 1 ||
        repeat > kMaxDemoStates) {
      std::cerr << path << ":" << lineNumber << ": value out of range\n";
      return false;
    }
    ControlState s{};
    s.stickX = i8(x);
    s.stickY = i8(y);
    s.buttons = u8(buttons);
    out.insert(out.end(), size_t(repeat), s);
    // Stops reading once over the limit. The oversized list is left as it is, so that main rejects
    // it.
    if (out.size() > size_t(kMaxDemoStates)) break;
  }
  return true;
}

// Loads into the global ReplayBuffer and prints from there. The level goes out as a '#' line,
// which ReadText skips, so the output can serve as STATES again with the level given as an
// argument.
int Dump(const char* path) {
  i32 level = 0;
  if (!LoadDemoFile(path, level)) {
    std::cerr << path << ": not a readable demo file\n";
    return 1;
  }
  std::cout << "# level " << level << ", " << ReplayBuffer.count << " states\n";
  // The step is the length of the run, which is at least 1, so the loop always advances.
  for (i32 i = 0; i < ReplayBuffer.count;) {
    const ControlState& s = ReplayBuffer[i];
    i32 run = 1;
    // Compares just the three fields that get printed; a difference elsewhere does not split a
    // run.
    while (i + run < ReplayBuffer.count && ReplayBuffer[i + run].stickX == s.stickX &&
           ReplayBuffer[i + run].stickY == s.stickY && ReplayBuffer[i + run].buttons == s.buttons) {
      ++run;
    }
    std::cout << int(s.stickX) << " " << int(s.stickY) << " " << int(s.buttons);
    if (run > 1) std::cout << " " << run;
    std::cout << "\n";
    i += run;
  }
  return 0;
}

int Usage() {
  std::cerr << "usage: make_demo OUT.dat LEVEL STATES(.bin|text)\n"
               "       make_demo --dump IN.dat\n";
  return 2;
}

}  // namespace

// Exits with 0 on success, 1 when a file or its states cannot be used, and 2 for a bad command
// line.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) return Dump(argv[2]);
  if (argc != 4) return Usage();

  // strtol reports overflow through errno but never clears it.
  errno = 0;
  char* end = nullptr;
  const long level = std::strtol(argv[2], &end, 10);
  // Refuses overflow, no digits, trailing characters and values beyond 32 bits, which matters
  // where long is wider. The minimum is written as a subtraction because 2147483648 does not fit a
  // 32-bit long.
  if (errno != 0 || end == argv[2] || *end != '\0' || level < -2147483647L - 1 || level > 2147483647L) {
    std::cerr << "bad level: " << argv[2] << "\n";
    return 2;
  }

  const std::string source = argv[3];
  std::vector<ControlState> states;
  const bool read = EndsWith(source, ".bin") ? ReadBinary(source, states) : ReadText(source, states);
  if (!read) {
    std::cerr << source << ": cannot read the states\n";
    return 1;
  }
  // Both readers can return an empty list or one over the limit, so the count is checked here for
  // either source.
  if (states.empty() || states.size() > size_t(kMaxDemoStates)) {
    std::cerr << source << ": a demo holds 1 to " << kMaxDemoStates << " states, not " << states.size() << "\n";
    return 1;
  }
  // Only stick and buttons are stored; the rest of a dumped state is ignored.
  for (ControlState& s : states) {
    s.spare = 0;
    s.pause = 0;
  }
  if (!SaveDemoFile(argv[1], i32(level), states.data(), i32(states.size()))) {
    std::cerr << argv[1] << ": cannot write the demo\n";
    return 1;
  }
  return 0;
}
