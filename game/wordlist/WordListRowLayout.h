#pragma once

#include <vector>

#include "engine/core/Vector2.h"

namespace game {

// The row layout of the full word list, free of any view: entries keep their
// order, a row ends after the entry that reaches the target row width.
class WordListRowLayout {
 public:
  struct Result {
    std::vector<engine::Vector2> positions;  // top-left of each entry, y growing downwards
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
  };
  // `sizes`: preferred width and height of each entry; `start`: the offset of
  // the first entry (padding and alignment).
  [[nodiscard]] static Result Compute(const std::vector<engine::Vector2>& sizes, float spacing, int rows,
                                      engine::Vector2 start, float horizontalPadding, float verticalPadding);
};

}  // namespace game
