/*
 * Checks that a capture collects formatted log lines while it lives, and that a second one starts
 * empty after the first is destroyed.
 */
#include <gtest/gtest.h>

#include "core/Log.h"

TEST(LogTest, CaptureCollectsLinesAndRestoresOnDestruction) {
  {
    wslog::Capture capture;
    wslog::Info("[Board] placed ", 3, " words");
    wslog::Error("[Board] failed");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0], "[Board] placed 3 words");
    EXPECT_TRUE(capture.Contains("failed"));
    EXPECT_FALSE(capture.Contains("absent"));
  }
  wslog::Capture second;
  wslog::Warning("[X] y");
  EXPECT_EQ(second.Lines().size(), 1u);
}
