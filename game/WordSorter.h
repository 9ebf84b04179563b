#pragma once

#include <string>
#include <vector>

#include "game/SortType.h"

namespace game {

class Random;

// Orders a board's words for display.
class WordSorter {
 public:
  // Ordinal by 16-bit character codes, case-sensitive; a prefix sorts first.
  [[nodiscard]] static int SortWordsAlphabetically(const std::string& a, const std::string& b);
  // Shorter first, length counted with spaces.
  [[nodiscard]] static int SortWordsByLength(const std::string& a, const std::string& b);
  // Random: a uniform shuffle (a comparator that answers at random would
  // break the sort itself).
  static void Sort(std::vector<std::string>& words, SortType type, Random& random);
};

}  // namespace game
