/*
 * Drops entries that are too long, sorts the rest longest first and draws at random without
 * putting back, until the limit is reached or the entries run out. A positive divider draws in
 * rounds over groups of equal length; otherwise the draw is flat.
 */
#include "game/WordChooser.h"

#include <algorithm>
#include <set>

#include "game/Random.h"
#include "game/TextUtil.h"

namespace game {

std::vector<std::string> WordChooser::ChooseWords(const std::vector<std::string>& words, int maxWords,
                                                  int maxWordLength, Random& random, int divider) {
  std::vector<std::string> sorted;
  sorted.reserve(words.size());
  for (const auto& w : words) {
    if (static_cast<int>(TextUtil::LengthWithoutSpaces(w)) <= maxWordLength) sorted.push_back(w);
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return TextUtil::Length(a) > TextUtil::Length(b);
  });

  std::vector<std::string> chosen;
  std::set<std::string> keys;
  // A rejected duplicate does not count towards maxWords, but the callers still erase it from
  // their pool, so the loops end.
  auto choose = [&](std::string word) {
    // Two entries with the same letters would make the board impossible to finish.
    if (keys.insert(TextUtil::RemoveSpaces(word)).second) chosen.push_back(std::move(word));
  };
  if (maxWords <= 0) return chosen;

  if (divider <= 0) {
    while (static_cast<int>(chosen.size()) < maxWords && !sorted.empty()) {
      const int pick = random.Index(static_cast<int>(sorted.size()));
      choose(std::move(sorted[pick]));
      sorted.erase(sorted.begin() + pick);
    }
    return chosen;
  }

  std::vector<std::vector<std::string>> groups;
  std::size_t lastLength = 0;
  for (auto& w : sorted) {
    const std::size_t len = TextUtil::Length(w);
    if (groups.empty() || len != lastLength) groups.emplace_back();
    groups.back().push_back(std::move(w));
    lastLength = len;
  }
  // Sets how fast the take grows towards shorter words: 6 groups with divider 3 give step 2 and
  // takes of 1, 1, 2, 2, 3, 3 per round. With 2 groups the step is 0 and one word is taken from
  // each.
  const int step = static_cast<int>(groups.size()) / divider;

  for (;;) {
    bool allEmpty = true;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
      auto& group = groups[g];
      if (group.empty()) continue;
      allEmpty = false;
      const int take = step >= 1 ? g / step + 1 : 1;
      for (int t = 0; t < take && !group.empty(); ++t) {
        const int pick = random.Index(static_cast<int>(group.size()));
        choose(std::move(group[pick]));
        group.erase(group.begin() + pick);
        if (static_cast<int>(chosen.size()) >= maxWords) return chosen;
      }
    }
    if (allEmpty) return chosen;
  }
}

}  // namespace game
