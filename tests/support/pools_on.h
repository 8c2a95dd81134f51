#pragma once
// Fresh pools switched on for each test, off and reset again afterwards.
#include <gtest/gtest.h>

#include "engine/core/pools.h"

class PoolsOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThePoolAllocator.Init();
    PoolsEnabled = 1;
  }
  void TearDown() override {
    PoolsEnabled = 0;
    ThePoolAllocator.Init();
  }
};
