#pragma once
// Whole files as bytes, for tests that check or damage what the game wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/types.h"

// Empty when the file is missing.
inline std::vector<u8> ReadFileBytes(const char* path) {
  std::vector<u8> out;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return out;
  for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(u8(c));
  std::fclose(f);
  return out;
}

inline void WriteFileBytes(const char* path, const std::vector<u8>& bytes) {
  std::FILE* f = std::fopen(path, "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}
