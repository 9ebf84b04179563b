/*
 * Breaks a sequence of entries into rows by comparing the width used so far with an even share of
 * the total. The start offset moves the positions but not the preferred size, so a caller can
 * measure first and align afterwards.
 */
#include "game/wordlist/WordListRowLayout.h"

#include <algorithm>

namespace game {

WordListRowLayout::Result WordListRowLayout::Compute(const std::vector<engine::Vector2>& sizes, float spacing,
                                                     int rows, engine::Vector2 start, float horizontalPadding,
                                                     float verticalPadding) {
  Result r;
  const int n = static_cast<int>(sizes.size());
  const int rowCount = std::max(1, rows);
  float sum = 0.0f;
  for (const auto& s : sizes) sum += s.x;
  // Six entries 100 wide with spacing 10 in 3 rows give (600 + 50) / 3, about 216.7; two entries
  // advance x by 220, so each row takes two.
  const float target =
      n > 0 ? (sum + spacing * static_cast<float>(n - 1)) / static_cast<float>(rowCount) : 0.0f;

  float x = start.x;
  float y = start.y;
  float running = 0.0f;
  float widest = 0.0f;
  for (const auto& s : sizes) {
    r.positions.push_back({x, y});
    x += s.x + spacing;
    running += s.x + spacing;
    widest = std::max(widest, running);
    if (x - start.x >= target) {
      x = start.x;
      y += s.y + spacing;
    }
    if (running >= target) running = 0.0f;
  }
  r.preferredWidth = widest + horizontalPadding;
  r.preferredHeight = n > 0 ? sizes[0].y * static_cast<float>(rowCount) +
                                  static_cast<float>(rowCount - 1) * spacing + verticalPadding
                            : verticalPadding;
  return r;
}

}  // namespace game
