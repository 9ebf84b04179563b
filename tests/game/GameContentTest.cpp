// The shipped game content: enough modes, difficulties and categories, word
// lists that survive start-up cleaning whole, and boards from every
// difficulty that pass the board checks with the real filter words.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/Log.h"
#include "game/CategoryWordCleaner.h"
#include "game/GameContent.h"
#include "game/Random.h"
#include "game/TextUtil.h"
#include "game/WordChooser.h"
#include "game/board/BoardCreator.h"
#include "game/board/Directions.h"
#include "tests/game/BoardChecks.h"

namespace game {
namespace {

// A file that cannot be opened gives nullopt, an empty one an empty string, so the two stay
// distinct. Binary mode keeps the line ends as they are on disk.
std::optional<std::string> ReadResource(const std::string& path) {
  std::ifstream in(std::string(WS_SOURCE_DIR) + "/resources/" + path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(GameContentTest, ShippedContentIsCompleteAndClean) {
  // Stands before the load, so that lines logged by the loader or the cleaner are both caught; the
  // last check wants none at all.
  wslog::Capture log;
  const auto content = GameContent::Load(ReadResource);
  ASSERT_TRUE(content.has_value());
  EXPECT_GE(content->modeInfos.size(), 2u);
  // Must stop the test, since front() and back() below are undefined on an empty list.
  ASSERT_GE(content->difficultyInfos.size(), 3u);
  EXPECT_EQ(content->difficultyInfos.front().boardRowSize, 8);
  EXPECT_EQ(content->difficultyInfos.back().boardRowSize, 14);
  EXPECT_GE(content->categoryInfos.size(), 12u);
  EXPECT_GE(content->filterWords.size(), 10u);
  int longest = 0;
  for (const auto& d : content->difficultyInfos) {
    longest = std::max(longest, d.maxWordLength);
    // A straight word can be no longer than the longer side: 8 rows by 6 columns hold a word of 8,
    // along the longer side only.
    EXPECT_LE(d.maxWordLength, std::max(d.boardRowSize, d.boardColumnSize)) << d.difficultyName;
  }
  std::set<std::string> icons;
  for (const auto& c : content->categoryInfos) {
    SCOPED_TRACE(c.categoryName);
    // Every category shows its own picture, and the picture is shipped.
    EXPECT_TRUE(ReadResource(c.categoryIcon + ".svg") || ReadResource(c.categoryIcon + ".png"))
        << c.categoryIcon;
    // insert() reports false when the icon is already in the set, that is when an earlier category
    // uses it.
    EXPECT_TRUE(icons.insert(c.categoryIcon).second) << c.categoryIcon << " is used by two categories";
    const auto text = ReadResource(c.wordsFile);
    ASSERT_TRUE(text.has_value());
    // Cleaned with the longest word length among the difficulties, so one list serves them all.
    const auto words = CategoryWordCleaner::Clean(c.categoryName, *text, longest, content->filterWords);
    EXPECT_GE(words.size(), 80u);
    for (const auto& w : words) {
      EXPECT_FALSE(w.empty());
      EXPECT_EQ(w, TextUtil::ToLower(w)) << "board letters are lower case like the fill";
    }
  }
  EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
}

TEST(GameContentTest, BoardsOfEveryDifficultyPassTheChecks) {
  const auto content = GameContent::Load(ReadResource);
  ASSERT_TRUE(content.has_value());
  // One generator runs through both loops, so the words of a board depend on the draws before it;
  // a new difficulty or category can change the boards that follow.
  Random random(2024);
  for (const auto& d : content->difficultyInfos) {
    // Takes every third category to save time: of twelve, those at 0, 3, 6 and 9.
    for (std::size_t k = 0; k < content->categoryInfos.size(); k += 3) {
      const auto& c = content->categoryInfos[k];
      SCOPED_TRACE(d.difficultyName + " / " + c.categoryName);
      const auto words =
          CategoryWordCleaner::Clean(c.categoryName, *ReadResource(c.wordsFile), 14, content->filterWords);
      BoardConfig config;
      config.rowSize = d.boardRowSize;
      config.columnSize = d.boardColumnSize;
      config.words = WordChooser::ChooseWords(words, d.maxWords, d.maxWordLength, random);
      config.filterWords = content->filterWords;
      config.randomCharacters = content->randomCharacters;
      config.algoTimeoutInMilliseconds = 200;
      // The seed follows the category (77, 80, 83 and so on) and repeats for each difficulty.
      config.seed = 77 + k;
      const auto board = BoardCreator::Generate(config);
      ASSERT_TRUE(board.has_value());
      // Compared with an empty list rather than tested for emptiness, so a failure prints the
      // faults found.
      EXPECT_EQ(boardchecks::Check(*board, content->filterWords, content->randomCharacters),
                std::vector<std::string>{});
    }
  }
}

// Every difficulty's words run in its configured directions, each of them
// taking a fair share over many boards (easy boards used to hold almost no
// diagonal words).
TEST(GameContentTest, BoardsOfEveryDifficultySpreadTheirWordsOverItsDirections) {
  const auto content = GameContent::Load(ReadResource);
  ASSERT_TRUE(content.has_value());
  Random random(99);
  const auto& category = content->categoryInfos.front();
  const auto words =
      CategoryWordCleaner::Clean(category.categoryName, *ReadResource(category.wordsFile), 14, content->filterWords);
  for (const auto& d : content->difficultyInfos) {
    SCOPED_TRACE(d.difficultyName);
    // Words counted by direction; the index is also the number of that direction's bit in the
    // difficulty's mask.
    int used[8] = {};
    int placed = 0;
    // Forty boards for each difficulty, as the words of a single one are too few to judge a share
    // by.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      BoardConfig config;
      config.rowSize = d.boardRowSize;
      config.columnSize = d.boardColumnSize;
      config.directions = d.directions;
      config.words = WordChooser::ChooseWords(words, d.maxWords, d.maxWordLength, random);
      config.filterWords = content->filterWords;
      config.algoTimeoutInMilliseconds = 100;
      config.seed = seed;
      const auto board = BoardCreator::Generate(config);
      ASSERT_TRUE(board.has_value());
      for (const auto& p : board->wordPlacements) {
        const int k = Directions::IndexOf(p.verticalDirection, p.horizontalDirection);
        // Checked before the index is used: a negative one would be undefined both as a shift and
        // as an array index.
        ASSERT_GE(k, 0);
        ASSERT_TRUE(d.directions & (1u << k)) << "a word in direction " << k;
        ++used[k];
        ++placed;
      }
    }
    int allowed = 0;
    // Counts the bits set in the mask: 00000101 gives 2.
    for (int k = 0; k < 8; ++k) allowed += (d.directions >> k) & 1u;
    // With nothing placed, the comparison below would be 0 >= 0 and pass.
    ASSERT_GT(placed, 0);
    for (int k = 0; k < 8; ++k) {
      if (!(d.directions & (1u << k))) continue;
      // At least a third of an even split.
      EXPECT_GE(used[k] * 3 * allowed, placed) << "direction " << k << ": " << used[k] << " of " << placed;
    }
  }
}

// Difficulty A has a good list, B one unknown name, C a string in place of a list, and D no entry.
// One bad name discards the whole list: B does not keep its "right" but gets all eight, and the
// log names the difficulty at fault.
TEST(GameContentTest, DifficultyDirectionsAreReadAndAFaultyListKeepsAllEight) {
  wslog::Capture log;
  const auto content = GameContent::Parse(
      R"({"modes":[],"categories":[],
          "difficulties":[{"difficultyName":"A","boardRowSize":5,"boardColumnSize":5,"directions":["right","down"]},
                          {"difficultyName":"B","boardRowSize":5,"boardColumnSize":5,"directions":["right","sideways"]},
                          {"difficultyName":"C","boardRowSize":5,"boardColumnSize":5,"directions":"right"},
                          {"difficultyName":"D","boardRowSize":5,"boardColumnSize":5}]})",
      [](const std::string&) { return std::nullopt; });
  ASSERT_TRUE(content.has_value());
  ASSERT_EQ(content->difficultyInfos.size(), 4u);
  EXPECT_EQ(content->difficultyInfos[0].directions, *Directions::FromNames({"right", "down"}));
  EXPECT_EQ(content->difficultyInfos[1].directions, Directions::kAll);
  EXPECT_EQ(content->difficultyInfos[2].directions, Directions::kAll);
  EXPECT_EQ(content->difficultyInfos[3].directions, Directions::kAll);
  EXPECT_TRUE(log.Contains("Difficulty B: \"directions\" is not a list of direction names (\"sideways\")"));
  EXPECT_TRUE(log.Contains("Difficulty C: \"directions\" is not a list of direction names"));
}

// Faults cost the entry, not the whole content. Of the modes, one has an unknown sort type and one
// no name; difficulty D has no rows; the second category repeats a name. The filter word file that
// cannot be read is logged and the content still comes back.
TEST(GameContentTest, FaultyEntriesAreSkipped) {
  wslog::Capture log;
  const auto content = GameContent::Parse(
      R"({"modes":[{"modeName":"A"},{"modeName":"B","sortType":"Sideways"},{"sortType":1}],
          "difficulties":[{"difficultyName":"D","boardRowSize":0,"boardColumnSize":5},
                          {"difficultyName":"E","boardRowSize":5,"boardColumnSize":5}],
          "categories":[{"categoryName":"X","wordsFile":"w"},{"categoryName":"X","wordsFile":"v"}],
          "filterWordsFile":"missing.txt"})",
      [](const std::string&) { return std::nullopt; });
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->modeInfos.size(), 1u);
  ASSERT_EQ(content->difficultyInfos.size(), 1u);
  EXPECT_EQ(content->difficultyInfos[0].difficultyName, "E");
  EXPECT_EQ(content->categoryInfos.size(), 1u);
  EXPECT_TRUE(log.Contains("The filter word file is missing"));
  // A document whose top level is not an object is refused as a whole, here even without a reader.
  EXPECT_FALSE(GameContent::Parse("[1]", nullptr).has_value());
}

}  // namespace
}  // namespace game
