#pragma once

#include <string>
#include <vector>

namespace game {

class Random;

// Chooses the words of one board from a category's cleaned list: long words
// one at a time per pass, shorter words several at a time, by length groups.
class WordChooser {
 public:
  static constexpr int kDefaultDivider = 3;  // WordLengthChoiceDivider

  // Entries longer than maxWordLength (letters without spaces) are never
  // chosen; nor is a second entry with the same letters as one already chosen.
  [[nodiscard]] static std::vector<std::string> ChooseWords(const std::vector<std::string>& words,
                                                            int maxWords, int maxWordLength, Random& random,
                                                            int divider = kDefaultDivider);
};

}  // namespace game
