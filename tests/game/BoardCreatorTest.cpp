#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "engine/log/Log.h"
#include "game/board/BoardCreator.h"
#include "game/board/ManualFrameHost.h"
#include "tests/game/BoardChecks.h"

namespace game {
namespace {

BoardConfig Config(int rows, int cols, std::vector<std::string> words, std::uint64_t seed = 7,
                   std::int64_t timeoutMs = 2000) {
  BoardConfig c;
  c.algoTimeoutInMilliseconds = timeoutMs;
  c.rowSize = rows;
  c.columnSize = cols;
  c.words = std::move(words);
  c.seed = seed;
  return c;
}

TEST(BoardCreatorTest, PlacementRules) {
  struct Case {
    const char* name;
    BoardConfig config;
    std::vector<std::string> expectedWords;  // as a set
  };
  std::vector<Case> cases = {
      // Every line of three cells lies on "abcde": "bcd" would need no cell of its own.
      {"word inside another is never placed", Config(1, 5, {"bcd", "abcde"}, 7, 20), {"abcde"}},
      {"too long for both sides is left out", Config(5, 5, {"abcdefg", "cat", "dog"}, 7, 20), {"cat", "dog"}},
      // 12 letters on 9 cells: all four fit only by sharing the corners.
      {"crossings are allowed where letters agree",
       Config(3, 3, {"aba", "aca", "ada", "aea"}),
       {"aba", "aca", "ada", "aea"}},
      {"a phrase keeps its spaces in usedWords", Config(8, 8, {"ice cream"}), {"ice cream"}},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const auto board = BoardCreator::Generate(tc.config);
    ASSERT_TRUE(board.has_value());
    std::set<std::string> got(board->usedWords.begin(), board->usedWords.end());
    EXPECT_EQ(got, std::set<std::string>(tc.expectedWords.begin(), tc.expectedWords.end()));
    EXPECT_EQ(boardchecks::Check(*board, {}, tc.config.randomCharacters), std::vector<std::string>{});
  }
}

TEST(BoardCreatorTest, PhrasePlacementHasNoSpaces) {
  auto config = Config(8, 8, {"ice cream"});
  const auto board = BoardCreator::Generate(config);
  ASSERT_TRUE(board.has_value());
  ASSERT_EQ(board->wordPlacements.size(), 1u);
  EXPECT_EQ(board->wordPlacements[0].word, "icecream");
  EXPECT_EQ(board->ReadPlacement(board->wordPlacements[0]), "icecream");
}

TEST(BoardCreatorTest, WordsArePlacedLongestFirst) {
  auto config = Config(10, 10, {"ox", "zebra", "cat", "elephant"});
  const auto board = BoardCreator::Generate(config);
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(board->usedWords, (std::vector<std::string>{"elephant", "zebra", "cat", "ox"}));
  EXPECT_EQ(config.words, board->usedWords);  // the config's list is sorted in place
}

TEST(BoardCreatorTest, NoFilterWordOnAnyBoard) {
  const std::vector<std::string> filter = {"ab", "ba", "cc"};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    auto config = Config(6, 6, {"acd", "dca", "cad"}, seed);
    config.filterWords = filter;
    config.randomCharacters = "abcd";
    const auto board = BoardCreator::Generate(config);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(boardchecks::Check(*board, filter, "abcd"), std::vector<std::string>{});
  }
}

TEST(BoardCreatorTest, WordThatSpellsAFilterWordIsNeverPlaced) {
  auto config = Config(4, 4, {"cat", "dog"}, 7, 20);
  config.filterWords = {"ta"};  // "cat" read backwards holds "ta"
  const auto board = BoardCreator::Generate(config);
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(board->usedWords, std::vector<std::string>{"dog"});
}

TEST(BoardCreatorTest, FillGivesUpWhenEveryLetterMakesAFilterWord) {
  wslog::Capture log;
  auto config = Config(2, 2, {});
  config.randomCharacters = "ab";
  config.filterWords = {"a", "b"};
  BoardCreator::Stats stats;
  const auto board = BoardCreator::Generate(config, &stats);
  EXPECT_FALSE(board.has_value());
  EXPECT_TRUE(
      log.Contains("[WordSearch] A random character could not be placed because all letters in the "
                   "randomCharacters list create a word in filterWords."));
}

TEST(BoardCreatorTest, ZeroTimeLimitRunsExactlyOneAttempt) {
  auto config = Config(3, 3, {"abcdefghij", "cat"});  // the long word never fits
  config.algoTimeoutInMilliseconds = 0;
  BoardCreator::Stats stats;
  const auto board = BoardCreator::Generate(config, &stats);
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(stats.attempts, 1);
  EXPECT_EQ(board->usedWords, std::vector<std::string>{"cat"});
}

TEST(BoardCreatorTest, EmptyWordIsSkippedWithWarningAndDoesNotHoldTheSearch) {
  wslog::Capture log;
  auto config = Config(5, 5, {"", "cat"});
  config.algoTimeoutInMilliseconds = 60000;
  BoardCreator::Stats stats;
  const auto board = BoardCreator::Generate(config, &stats);
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(board->usedWords, std::vector<std::string>{"cat"});
  EXPECT_EQ(stats.attempts, 1);
  EXPECT_TRUE(log.Contains("[WordSearch] One of the words is an empty string."));
}

TEST(BoardCreatorTest, SameSeedSameBoard) {
  auto a = Config(10, 10, {"apple", "pear", "plum", "grape", "melon"}, 99);
  auto b = a;
  EXPECT_EQ(BoardCreator::Generate(a), BoardCreator::Generate(b));
}

TEST(BoardCreatorTest, FilterWordThroughFindsAllEightDirections) {
  Board board;
  board.rowSize = 3;
  board.columnSize = 3;
  board.boardCharacters = {{u'x', u'x', u'x'}, {u'x', u'o', u'x'}, {u'x', u'x', u'x'}};
  for (const auto& d : BoardCreator::kDirections) {
    Board b = board;
    b.boardCharacters[1 + d[0]][1 + d[1]] = u'k';
    SCOPED_TRACE(testing::Message() << d[0] << "," << d[1]);
    EXPECT_TRUE(BoardCreator::FilterWordThrough(b, {"ok"}, Position(1, 1)));
    EXPECT_TRUE(BoardCreator::FilterWordThrough(b, {"ok"}, Position(1 + d[0], 1 + d[1])));
  }
  EXPECT_FALSE(BoardCreator::FilterWordThrough(board, {"ok"}, Position(1, 1)));
  EXPECT_FALSE(BoardCreator::FilterWordThrough(board, {"OX"}, Position(1, 1)));  // case-sensitive
}

TEST(BoardCreatorTest, CreateBoardDeliversOnceOnThePumpingThread) {
  ManualFrameHost host;
  BoardCreator creator(host);
  int calls = 0;
  std::optional<Board> delivered;
  std::thread::id deliveredOn;
  creator.CreateBoard(Config(8, 8, {"alpha", "beta", "gamma"}), [&](std::optional<Board> b) {
    ++calls;
    delivered = std::move(b);
    deliveredOn = std::this_thread::get_id();
  });
  EXPECT_EQ(calls, 0);  // returns at once; delivery waits for a frame
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
    host.PumpFrame();
    std::this_thread::yield();
  }
  for (int i = 0; i < 3; ++i) host.PumpFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  ASSERT_TRUE(delivered.has_value());
  EXPECT_EQ(delivered->usedWords.size(), 3u);
  EXPECT_EQ(host.JobCount(), 0u);  // the host object is gone
}

TEST(BoardCreatorTest, FailedGenerationDeliversNothing) {
  ManualFrameHost host;
  BoardCreator creator(host);
  auto config = Config(2, 2, {});
  config.randomCharacters = "";
  bool called = false;
  std::optional<Board> delivered = Board{};
  wslog::Capture log;
  creator.CreateBoard(config, [&](std::optional<Board> b) {
    called = true;
    delivered = std::move(b);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!called && std::chrono::steady_clock::now() < deadline) {
    host.PumpFrame();
    std::this_thread::yield();
  }
  EXPECT_TRUE(called);
  EXPECT_FALSE(delivered.has_value());
}

}  // namespace
}  // namespace game
