#pragma once

#include "game/board/Position.h"

namespace game {

// The geometry of a drag across the letter grid, free of any view.
class GridSelection {
 public:
  // Snaps a drag from `start` to the cell `end` onto one of the eight
  // directions (horizontal, vertical or 45 degrees), keeping the line's
  // column inside [0, columnSize).
  [[nodiscard]] static Position SnapEnd(Position start, Position end, int columnSize);
};

}  // namespace game
