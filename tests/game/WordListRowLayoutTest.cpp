/*
 * Checks where word entries are placed and what size the list asks for when they are spread over a
 * given number of rows.
 */
#include <gtest/gtest.h>

#include "game/wordlist/WordListRowLayout.h"

namespace game {
namespace {

TEST(WordListRowLayoutTest, RowsOfAboutEqualWidth) {
  // rows = 2, four equal entries: two per row.
  const auto r =
      WordListRowLayout::Compute({{100, 30}, {100, 30}, {100, 30}, {100, 30}}, 10, 2, {5, 5}, 10, 10);
  ASSERT_EQ(r.positions.size(), 4u);
  EXPECT_FLOAT_EQ(r.positions[0].x, 5);
  EXPECT_FLOAT_EQ(r.positions[1].x, 115);
  EXPECT_FLOAT_EQ(r.positions[1].y, 5);
  EXPECT_FLOAT_EQ(r.positions[2].x, 5);
  EXPECT_FLOAT_EQ(r.positions[2].y, 45);
  EXPECT_FLOAT_EQ(r.positions[3].y, 45);
  EXPECT_FLOAT_EQ(r.preferredWidth, 220 + 10);
  EXPECT_FLOAT_EQ(r.preferredHeight, 30 * 2 + 10 + 10);
}

TEST(WordListRowLayoutTest, ARowEndsAfterTheEntryThatReachesTheTarget) {
  // target = (50 + 200 + 50 + 2*10) / 2 = 160: the long entry ends row one.
  const auto r = WordListRowLayout::Compute({{50, 20}, {200, 20}, {50, 20}}, 10, 2, {0, 0}, 0, 0);
  EXPECT_FLOAT_EQ(r.positions[1].x, 60);
  EXPECT_FLOAT_EQ(r.positions[2].x, 0);
  EXPECT_FLOAT_EQ(r.positions[2].y, 30);
  // The gap after the last entry of a row counts towards the width: 50 + 10 + 200 + 10 = 270.
  EXPECT_FLOAT_EQ(r.preferredWidth, 270);
  // With no entries there are no rows and no gaps, so only the last argument, the vertical padding
  // of 6, is left.
  EXPECT_FLOAT_EQ(WordListRowLayout::Compute({}, 10, 3, {0, 0}, 4, 6).preferredHeight, 6);
}

}  // namespace
}  // namespace game
