#pragma once

namespace game {

// A cell of the board: row 0 is the top row, column 0 the left column.
struct Position {
  int row = 0;
  int col = 0;

  Position() = default;
  Position(int r, int c) : row(r), col(c) {}

  friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace game
