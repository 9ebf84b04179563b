#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/Random.h"
#include "game/TextUtil.h"
#include "game/WordChooser.h"

namespace game {
namespace {

// `perGroup` words of each length from `longest` down, group g of length longest - g.
std::vector<std::string> Groups(int groups, int perGroup, int longest) {
  std::vector<std::string> words;
  for (int g = 0; g < groups; ++g) {
    for (int k = 0; k < perGroup; ++k) {
      std::string w(static_cast<std::size_t>(longest - g), static_cast<char>('a' + g));
      w[0] = static_cast<char>('a' + k);
      words.push_back(w);
    }
  }
  return words;
}

std::map<std::size_t, int> CountByLength(const std::vector<std::string>& words) {
  std::map<std::size_t, int> counts;
  for (const auto& w : words) ++counts[TextUtil::Length(w)];
  return counts;
}

TEST(WordChooserTest, TakesPerPassGrowWithShorterGroups) {
  struct Case {
    const char* name;
    int groups;
    int maxWords;
    std::map<std::size_t, int> expected;  // length -> words taken
  };
  // 9 groups, lengths 12..4: step 3, so takes 1,1,1,2,2,2,3,3,3 = 18 per pass.
  const std::vector<Case> cases = {
      {"one full pass of 9 groups",
       9,
       18,
       {{12, 1}, {11, 1}, {10, 1}, {9, 2}, {8, 2}, {7, 2}, {6, 3}, {5, 3}, {4, 3}}},
      {"a pass ends early at maxWords", 9, 5, {{12, 1}, {11, 1}, {10, 1}, {9, 2}}},
      {"second pass starts at group 0 again",
       9,
       20,
       {{12, 2}, {11, 2}, {10, 1}, {9, 2}, {8, 2}, {7, 2}, {6, 3}, {5, 3}, {4, 3}}},
      // Fewer than 3 groups: step 0, one word from each group per pass.
      {"two groups take one each per pass", 2, 5, {{12, 3}, {11, 2}}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Random random(3);
    const auto chosen = WordChooser::ChooseWords(Groups(tc.groups, 6, 12), tc.maxWords, 12, random);
    EXPECT_EQ(CountByLength(chosen), tc.expected);
  }
}

TEST(WordChooserTest, PhrasesGroupWithSpacesButLimitWithout) {
  Random random(1);
  // "a b c d e" is 9 long with spaces but 5 letters: allowed at max 5, grouped as 9.
  const std::vector<std::string> words = {"a b c d e", "abcdef", "abcdx", "xyz"};
  const auto chosen = WordChooser::ChooseWords(words, 10, 5, random);
  EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()),
            (std::set<std::string>{"a b c d e", "abcdx", "xyz"}));
  EXPECT_EQ(chosen.front(), "a b c d e");  // the longest group comes first
}

TEST(WordChooserTest, NeverTwoEntriesWithTheSameLetters) {
  Random random(5);
  const auto chosen = WordChooser::ChooseWords({"ice cream", "icecream", "tea"}, 10, 10, random);
  EXPECT_EQ(chosen.size(), 2u);
  std::set<std::string> keys;
  for (const auto& w : chosen) keys.insert(TextUtil::RemoveSpaces(w));
  EXPECT_EQ(keys, (std::set<std::string>{"icecream", "tea"}));
}

TEST(WordChooserTest, UniformDrawWhenDividerIsOff) {
  Random random(8);
  const auto words = Groups(4, 3, 8);
  const auto chosen = WordChooser::ChooseWords(words, 5, 8, random, 0);
  EXPECT_EQ(chosen.size(), 5u);
  EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), 5u);
  EXPECT_TRUE(WordChooser::ChooseWords(words, 0, 8, random).empty());
}

}  // namespace
}  // namespace game
