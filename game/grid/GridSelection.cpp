/*
 * Turns a free drag into a straight line by comparing its row and column distances, then shortens
 * that line to fit the columns.
 */
#include "game/grid/GridSelection.h"

#include <cstdlib>

namespace game {
namespace {
int WithSign(int magnitude, int signOf) {
  return signOf < 0 ? -magnitude : magnitude;
}
}  // namespace

Position GridSelection::SnapEnd(Position start, Position end, int columnSize) {
  int dr = end.row - start.row;
  int dc = end.col - start.col;
  if (dc == 0 || dr == 0 || dr == dc) return end;
  const int a = std::abs(dc);
  const int b = std::abs(dr);
  if (a > b) {
    // Past twice the other distance the line goes flat: 5 columns by 2 rows becomes horizontal, 4
    // by 2 a diagonal of 2.
    if (a - b > b) {
      dr = 0;
    } else {
      dc = WithSign(std::abs(dr), dc);
    }
  } else {
    if (b - a > a) {
      dc = 0;
    } else {
      dc = WithSign(std::abs(dr), dc);
    }
  }
  // A diagonal takes its length from the rows, so it can overrun the columns. From (0,0) to (3,2)
  // with 3 columns, dc grows to 3, then both are cut to 2, giving (2,2).
  if (start.col + dc < 0) {
    dc = -start.col;
    dr = WithSign(std::abs(dc), dr);
  } else if (start.col + dc >= columnSize) {
    dc = columnSize - 1 - start.col;
    dr = WithSign(std::abs(dc), dr);
  }
  return Position(start.row + dr, start.col + dc);
}

}  // namespace game
