/*
 * Runs a table of drags on an eight-column grid through SnapEnd and checks the cell each one ends
 * on, which lies in the start's row or column or on a diagonal through it.
 */
#include <gtest/gtest.h>

#include "game/grid/GridSelection.h"

namespace game {
namespace {

TEST(GridSelectionTest, SnapsToTheEightDirections) {
  struct Case {
    const char* name;
    Position start;
    Position end;
    Position expected;
  };
  const int cols = 8;
  // Positions are row, then column. The diagonals here keep the end's row: (4,4) to (2,3) gives
  // (2,2). From (0,6) to (2,7) that would need column 8, so the end stops at (1,7).
  const std::vector<Case> cases = {
      {"two right one down: diagonal", {2, 2}, {3, 4}, {3, 3}},
      {"three right one down: horizontal", {2, 2}, {3, 5}, {2, 5}},
      {"one right three down: vertical", {2, 2}, {5, 3}, {5, 2}},
      {"one left two up: diagonal", {4, 4}, {2, 3}, {2, 2}},
      {"straight lines unchanged", {1, 1}, {1, 6}, {1, 6}},
      {"down-right diagonal unchanged", {1, 1}, {4, 4}, {4, 4}},
      {"anti-diagonal stays", {4, 1}, {1, 4}, {1, 4}},
      {"single cell", {3, 3}, {3, 3}, {3, 3}},
      // Next to the last column: two down and one right is a diagonal cut at the last column.
      {"diagonal cut at the last column", {0, 6}, {2, 7}, {1, 7}},
      {"diagonal cut at the first column, going up", {5, 1}, {3, 0}, {4, 0}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(GridSelection::SnapEnd(tc.start, tc.end, cols), tc.expected);
  }
}

}  // namespace
}  // namespace game
