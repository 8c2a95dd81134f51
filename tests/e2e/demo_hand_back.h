#pragma once
// The end of every demo the attract show plays: a key hands the game back.
#include <gtest/gtest.h>

#include "game_process.h"
#include "screen_checks.h"

// With a demo still playing, a key held fades it out to the menu, and the
// menu then shows no demo. Wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void ExpectAKeyEndsTheDemo(GameProcess& game, double timeout) {
  ASSERT_TRUE(DemonstrationShown(game.ScreenPixels())) << "the demo ended by itself";
  ASSERT_TRUE(game.HoldKeys("x"));
  const ScreenImage back = game.WaitForScreen(MainMenuShown, timeout);
  ASSERT_TRUE(game.ReleaseKeys("x"));
  ASSERT_FALSE(back.empty()) << "the key did not end the demo";
  EXPECT_FALSE(DemonstrationShown(back));
}
