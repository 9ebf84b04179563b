#pragma once

#include <string>

#include "game/board/Position.h"

namespace game {

// Where a word lies on the board. Letter k (from 0) is at
// startingPosition + k * (verticalDirection, horizontalDirection).
struct WordPlacement {
  std::string word;  // as placed, without spaces
  Position startingPosition;
  int verticalDirection = 0;    // -1, 0 or +1: row step
  int horizontalDirection = 0;  // -1, 0 or +1: column step

  // The cell of the last letter.
  [[nodiscard]] Position EndPosition() const;

  friend bool operator==(const WordPlacement&, const WordPlacement&) = default;
};

}  // namespace game
