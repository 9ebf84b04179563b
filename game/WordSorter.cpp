/*
 * Puts a word list in order in place: the two comparisons answer -1, 0 or 1, and Sort keeps only
 * their negative answer as "comes before".
 */
#include "game/WordSorter.h"

#include <algorithm>

#include "game/Random.h"
#include "game/TextUtil.h"

namespace game {

int WordSorter::SortWordsAlphabetically(const std::string& a, const std::string& b) {
  const std::u16string x = TextUtil::ToUtf16(a);
  const std::u16string y = TextUtil::ToUtf16(b);
  // Capitals come before small letters: "Zoo" precedes "apple", as Z is 90 and a is 97.
  const int c = x.compare(y);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int WordSorter::SortWordsByLength(const std::string& a, const std::string& b) {
  const std::size_t x = TextUtil::Length(a);
  const std::size_t y = TextUtil::Length(b);
  // The lengths are unsigned, so a subtraction would wrap; they are compared instead.
  return x < y ? -1 : (x > y ? 1 : 0);
}

void WordSorter::Sort(std::vector<std::string>& words, SortType type, Random& random) {
  switch (type) {
    case SortType::Random:
      std::shuffle(words.begin(), words.end(), random.Engine());
      break;
    case SortType::Alphabetical:
      std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return SortWordsAlphabetically(a, b) < 0;
      });
      break;
    case SortType::Length:
      // Stable, so words of equal length keep their incoming order.
      std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return SortWordsByLength(a, b) < 0;
      });
      break;
  }
}

}  // namespace game
