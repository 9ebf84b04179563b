/*
 * Checks word search board generation from the configuration to the finished board: which words
 * are placed, in what order and directions, how the leftover cells are filled and when the search
 * stops. Config builds the input with a fixed seed, BoardCreator::Generate runs it on the calling
 * thread, and the tests read the returned board, the Stats and the captured log. Generate reorders
 * the word list of the config it is given, so a config that has been used once no longer holds its
 * original order. The last two tests go through CreateBoard instead, where the result comes back
 * through a callback while a ManualFrameHost is pumped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "core/Log.h"
#include "game/board/BoardCreator.h"
#include "game/board/Directions.h"
#include "game/board/ManualFrameHost.h"
#include "tests/game/BoardChecks.h"

namespace game {
namespace {

// The seed is fixed by default so that a failing board can be made again. Fields not set here,
// such as directions, filterWords and randomCharacters, keep the defaults of BoardConfig until a
// test overrides them.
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
  // A list that cannot be placed completely may keep the search busy until its time limit, so the
  // first two cases get 20 ms instead of the default 2000.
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
  // The loop variable is a non-const reference because Generate sorts the word list inside the
  // config.
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const auto board = BoardCreator::Generate(tc.config);
    ASSERT_TRUE(board.has_value());
    // Compared as sets, since these cases are about which words are placed and not about their
    // order.
    std::set<std::string> got(board->usedWords.begin(), board->usedWords.end());
    EXPECT_EQ(got, std::set<std::string>(tc.expectedWords.begin(), tc.expectedWords.end()));
    // Check returns a list of problems. Comparing it with an empty list, rather than asking
    // whether it is empty, makes gtest print the problems on failure.
    EXPECT_EQ(boardchecks::Check(*board, {}, tc.config.randomCharacters), std::vector<std::string>{});
  }
}

TEST(BoardCreatorTest, PhrasePlacementHasNoSpaces) {
  // The phrase has nine characters but eight letters, so on an 8 x 8 board it fits just because
  // the space takes no cell.
  auto config = Config(8, 8, {"ice cream"});
  const auto board = BoardCreator::Generate(config);
  ASSERT_TRUE(board.has_value());
  ASSERT_EQ(board->wordPlacements.size(), 1u);
  EXPECT_EQ(board->wordPlacements[0].word, "icecream");
  // Reads the letters back from the cells, which shows that the placement's start and direction
  // agree with the characters on the board.
  EXPECT_EQ(board->ReadPlacement(board->wordPlacements[0]), "icecream");
}

TEST(BoardCreatorTest, WordsArePlacedLongestFirst) {
  // The lengths 2, 5, 3 and 8 are all different, so longest first allows a single order and the
  // test does not depend on how ties are broken.
  auto config = Config(10, 10, {"ox", "zebra", "cat", "elephant"});
  const auto board = BoardCreator::Generate(config);
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(board->usedWords, (std::vector<std::string>{"elephant", "zebra", "cat", "ox"}));
  EXPECT_EQ(config.words, board->usedWords);  // the config's list is sorted in place
}

TEST(BoardCreatorTest, NoFilterWordOnAnyBoard) {
  // With four fill letters, random pairs would often spell one of these. The three words
  // themselves hold none of them in either reading direction, so they stay placeable.
  const std::vector<std::string> filter = {"ab", "ba", "cc"};
  // Whether the random fill runs into a filter word depends on the seed, so one board would prove
  // little. The trace names the seed that failed.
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
  // "cat" can never go on the board, so the limit is kept at 20 ms in case the search goes on
  // trying for it.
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
  // Both fill letters are filter words on their own, so the very first empty cell has no letter
  // left. The word list is empty, which leaves all four cells to the fill.
  config.filterWords = {"a", "b"};
  BoardCreator::Stats stats;
  const auto board = BoardCreator::Generate(config, &stats);
  // A board that cannot be filled is given up as a whole: the caller gets no value rather than a
  // board with gaps.
  EXPECT_FALSE(board.has_value());
  EXPECT_TRUE(
      log.Contains("[WordSearch] A random character could not be placed because all letters in the "
                   "randomCharacters list create a word in filterWords."));
}

TEST(BoardCreatorTest, ZeroTimeLimitRunsExactlyOneAttempt) {
  auto config = Config(3, 3, {"abcdefghij", "cat"});  // the long word never fits
  // A limit of 0 still has to produce a board, so the limit may end the search after an attempt
  // but must not prevent the first one.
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
  // If the empty word counted as still unplaced, the search could go on for this whole minute. The
  // single attempt expected below shows that it does not.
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
  // Copied before the first run, because Generate sorts the list it is given. Both runs so start
  // from the same unsorted words and seed 99.
  auto b = a;
  EXPECT_EQ(BoardCreator::Generate(a), BoardCreator::Generate(b));
}

// Each case pairs one impossible word with "cow", which does fit. The impossible word has to be
// reported in Stats and in the log, and must neither cost search time nor keep "cow" off the
// board.
TEST(BoardCreatorTest, WordsThatCanNeverBePlacedAreRefusedBeforeTheSearch) {
  struct Case {
    const char* name;
    int rows, cols;
    unsigned directions;
    std::string word;
    std::vector<std::string> filter;
    const char* reason;  // part of the stated reason
  };
  // FromNames returns an optional mask. Both names are valid, so it can be dereferenced directly.
  const unsigned across = *Directions::FromNames({"right", "left"});
  // The limit depends on the allowed directions. On 5 x 6 with all of them the longest line has 6
  // cells, too few for 7 letters. On 9 x 4 with right and left only, the columns of 9 do not count
  // and a word of 6 meets rows of 4. "stab" is refused because it reads "bats" backwards, which
  // holds "bat".
  const Case cases[] = {
      {"longer than both sides", 5, 6, Directions::kAll, "abcdefg", {}, "longest line of the board holds 6"},
      {"longer than the rows it may run along", 9, 4, across, "abcdef", {}, "holds 4"},
      {"spells a filter word", 8, 8, Directions::kAll, "darn", {"darn"}, "filter word \"darn\""},
      {"holds a filter word", 8, 8, Directions::kAll, "skills", {"kill"}, "filter word \"kill\""},
      {"holds one backwards", 8, 8, Directions::kAll, "stab", {"bat"}, "filter word \"bat\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wslog::Capture log;
    auto config = Config(c.rows, c.cols, {c.word, "cow"});
    config.directions = c.directions;
    config.filterWords = c.filter;
    config.algoTimeoutInMilliseconds = 60000;  // a search for it would run this long
    BoardCreator::Stats stats;
    const auto board = BoardCreator::Generate(config, &stats);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(board->usedWords, std::vector<std::string>{"cow"});
    EXPECT_EQ(stats.attempts, 1);  // the placeable word was placed at once: no search for the other
    ASSERT_EQ(stats.refused.size(), 1u);
    EXPECT_EQ(stats.refused[0].word, c.word);
    EXPECT_NE(stats.refused[0].reason.find(c.reason), std::string::npos) << stats.refused[0].reason;
    EXPECT_TRUE(log.Contains("[WordSearch] The word \"" + c.word + "\" cannot be placed: "));
  }
  // A word that fits exactly along the one line it may take is not refused.
  auto fits = Config(3, 7, {"abcdefg"});
  // This is the boundary of the length rule: seven letters on a row of seven cells, with the
  // 3-cell columns ruled out by the mask.
  fits.directions = across;
  BoardCreator::Stats stats;
  const auto board = BoardCreator::Generate(fits, &stats);
  ASSERT_TRUE(board.has_value());
  EXPECT_TRUE(stats.refused.empty());
  EXPECT_EQ(board->usedWords.size(), 1u);
}

// Checks both halves of the direction setting: no word leaves the configured mask, and no
// configured direction is neglected by the random choice.
TEST(BoardCreatorTest, WordsRunOnlyInTheConfiguredDirectionsAndInAllOfThem) {
  struct Case {
    const char* name;
    std::vector<std::string> directions;
  };
  const Case cases[] = {
      {"forward reading with diagonals", {"right", "down", "downRight", "upRight"}},
      {"backwards only", {"left", "up", "upLeft"}},
      {"one direction", {"downLeft"}},
  };
  const std::vector<std::string> words = {"lion", "tiger", "bear", "wolf", "fox", "owl", "deer", "hare"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned mask = *Directions::FromNames(c.directions);
    std::map<int, int> used;
    int placed = 0;
    // The shares are counted over 60 boards, up to 480 words, because a single board is too small
    // a sample to judge the spread.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      auto config = Config(8, 8, words, seed);
      config.directions = mask;
      const auto board = BoardCreator::Generate(config);
      ASSERT_TRUE(board.has_value());
      EXPECT_TRUE(boardchecks::Check(*board, {}, config.randomCharacters).empty());
      for (const auto& p : board->wordPlacements) {
        const int d = Directions::IndexOf(p.verticalDirection, p.horizontalDirection);
        // IndexOf gives -1 for a pair that is no direction. The test must stop here then, since
        // shifting by a negative count below is undefined.
        ASSERT_GE(d, 0);
        EXPECT_TRUE(mask & (1u << d)) << "a word runs in direction " << d;
        ++used[d];
        ++placed;
      }
    }
    // Each allowed direction takes a fair share: at least half of an even split.
    for (const auto& name : c.directions) {
      // FromName gives a mask with one bit, while the counts are kept by direction index, so the
      // loop below searches for the position of that bit.
      const unsigned bit = *Directions::FromName(name);
      int d = 0;
      while ((1u << d) != bit) ++d;
      // The division is multiplied out to stay in whole numbers. With four directions and 480
      // placed words an even split is 120, and 60 * 2 * 4 = 480 is the least that passes.
      EXPECT_GE(used[d] * 2 * static_cast<int>(c.directions.size()), placed) << name;
    }
  }
}

TEST(BoardCreatorTest, DirectionNamesAreReadStrictly) {
  std::string bad;
  // Fixes the bit order at both ends: upLeft is bit 0 and left is bit 7, whatever order the names
  // are given in.
  EXPECT_EQ(Directions::FromNames({"upLeft", "left"}), (1u << 0) | (1u << 7));
  EXPECT_EQ(Directions::FromNames({"upLeft", "up", "upRight", "right", "downRight", "down", "downLeft", "left"}),
            Directions::kAll);
  // One unknown name makes the whole list invalid even though "right" is known, and the offending
  // name is handed back for a message.
  EXPECT_EQ(Directions::FromNames({"right", "diagonal"}, &bad), std::nullopt);
  EXPECT_EQ(bad, "diagonal");
  // An empty list is an error too and does not turn into an empty mask, with which no word could
  // run anywhere.
  EXPECT_EQ(Directions::FromNames({}), std::nullopt);
  // Vertical comes first, then horizontal: (1, 1) is one down and one right. (0, 0) does not move,
  // so it has no index.
  EXPECT_EQ(Directions::IndexOf(1, 1), 4);
  EXPECT_EQ(Directions::IndexOf(0, 0), -1);
}

TEST(BoardCreatorTest, FilterWordThroughFindsAllEightDirections) {
  Board board;
  board.rowSize = 3;
  board.columnSize = 3;
  board.boardCharacters = {{u'x', u'x', u'x'}, {u'x', u'o', u'x'}, {u'x', u'x', u'x'}};
  for (const auto& d : BoardCreator::kDirections) {
    // A fresh copy for each direction keeps exactly one "k" next to the central "o", so a hit can
    // come from that direction alone.
    Board b = board;
    b.boardCharacters[1 + d[0]][1 + d[1]] = u'k';
    SCOPED_TRACE(testing::Message() << d[0] << "," << d[1]);
    EXPECT_TRUE(BoardCreator::FilterWordThrough(b, {"ok"}, Position(1, 1)));
    // The word must also be found from the cell of its last letter, because the cell asked about
    // may lie anywhere along the word.
    EXPECT_TRUE(BoardCreator::FilterWordThrough(b, {"ok"}, Position(1 + d[0], 1 + d[1])));
  }
  // Without a "k" there is no "ok". The "OX" check below is meaningful because "ox" in lower case
  // does run from the centre in all eight directions.
  EXPECT_FALSE(BoardCreator::FilterWordThrough(board, {"ok"}, Position(1, 1)));
  EXPECT_FALSE(BoardCreator::FilterWordThrough(board, {"OX"}, Position(1, 1)));  // case-sensitive
}

TEST(BoardCreatorTest, CreateBoardDeliversOnceOnThePumpingThread) {
  ManualFrameHost host;
  // The creator is given the host, and the callback runs from inside PumpFrame. That is why the
  // callback may write plain locals without a lock.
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
  // Bounds the wait, so that a delivery that never comes fails the test after 30 seconds instead
  // of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
    host.PumpFrame();
    std::this_thread::yield();
  }
  // More frames after the delivery would bring out a second call of the callback.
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
  // With no words all four cells need a random character, and there is none to choose from.
  config.randomCharacters = "";
  bool called = false;
  // Starts out holding a board, so the empty value at the end can only come from the callback. A
  // failure is thus reported by a call without a board, not by silence.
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
