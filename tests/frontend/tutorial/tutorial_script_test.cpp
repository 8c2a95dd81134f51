// The script table the tutorial stage reads.
#include <gtest/gtest.h>

#include "frontend/tutorial/tutorial_script.h"

namespace {

// The stage stops reading at the first row past the current frame: a row
// out of order would never run.
TEST(TutorialScript, RowsAreInFrameOrderAndEndTheShow) {
  ASSERT_GT(TutorialScriptLength, 0);
  for (int i = 1; i < TutorialScriptLength; ++i) {
    EXPECT_LE(TutorialScript[i - 1].frame, TutorialScript[i].frame) << "row " << i;
  }
  const TutorialEvent& last = TutorialScript[TutorialScriptLength - 1];
  EXPECT_EQ(last.action, TutorialEnd);
  EXPECT_EQ(last.frame, TutorialEndFrame);
}

}  // namespace
