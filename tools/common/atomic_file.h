#pragma once
// Data files are written beside their final name and renamed into place, so a
// build interrupted half-way never leaves a truncated file the game would load.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace tools {

inline bool WriteFileAtomically(const std::string& path, const std::vector<u8>& bytes,
                                std::string* error) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    *error = "cannot create " + temp;
    return false;
  }
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    std::remove(temp.c_str());
    *error = "cannot write " + temp;
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    *error = "cannot rename " + temp + " to " + path;
    return false;
  }
  return true;
}

}  // namespace tools
