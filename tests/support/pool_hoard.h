#pragma once
// Holds free pool blocks of one size class so a test can make the world run
// out of room for what it is about to create.
#include <vector>

#include "engine/core/pools.h"
#include "engine/core/types.h"

class PoolHoard {
 public:
  PoolHoard() = default;
  PoolHoard(const PoolHoard&) = delete;
  PoolHoard& operator=(const PoolHoard&) = delete;
  ~PoolHoard() { Release(); }

  // Takes every free block of the pool class that serves `size`, then
  // gives `leave` of them back.
  void Fill(u32 size, int leave) {
    for (void* p = PoolAlloc(size); p != nullptr; p = PoolAlloc(size)) blocks.push_back(p);
    for (int i = 0; i < leave && !blocks.empty(); ++i) {
      PoolFree(blocks.back());
      blocks.pop_back();
    }
  }
  // Gives every block back; before the pools are reset.
  void Release() {
    for (void* block : blocks) PoolFree(block);
    blocks.clear();
  }

 private:
  std::vector<void*> blocks;
};
