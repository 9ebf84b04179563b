// The daily board depends on the seed and the word list only: one seed's
// board is pinned letter by letter, so a change of any draw on any platform
// (or in the generator) shows here.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/TextUtil.h"
#include "game/daily/DailyBoard.h"

namespace game {
namespace {

DailyBoardInput Input(std::uint64_t seed) {
  DailyBoardInput input;
  input.words = {"cat", "dog", "horse", "mouse", "tiger", "zebra", "sea lion", "owl", "eagle", "rabbit", "ant"};
  input.difficulty.boardRowSize = 6;
  input.difficulty.boardColumnSize = 6;
  input.difficulty.maxWords = 6;
  input.difficulty.maxWordLength = 6;
  input.filterWords = {"bad"};
  input.seed = seed;
  return input;
}

TEST(DailyBoardTest, OneSeedGivesThisBoard) {
  const auto board = DailyBoard::Build(Input(20261225));
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(DailyBoard::Letters(*board), "avukcr/ndogxh/tesuom/rabbit/mcatnc/zebraw");
  EXPECT_EQ(board->usedWords, (std::vector<std::string>{"ant", "cat", "dog", "mouse", "rabbit", "zebra"}));
}

TEST(DailyBoardTest, TheSameSeedGivesTheSameBoardAndAnotherSeedAnother) {
  // Seven letters fit no row of six: "sea lion" may be chosen and never
  // placed, and the search still ends the same way every time.
  DailyBoardInput input = Input(7);
  input.difficulty.maxWordLength = 7;
  const auto a = DailyBoard::Build(input);
  const auto b = DailyBoard::Build(input);
  input.seed = 8;
  const auto c = DailyBoard::Build(input);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(*a, *b);
  EXPECT_NE(DailyBoard::Letters(*a), DailyBoard::Letters(*c));
  // Every listed word can be read where it is placed, in alphabetical order.
  for (const auto& p : a->wordPlacements) EXPECT_EQ(a->ReadPlacement(p), p.word);
  EXPECT_TRUE(std::is_sorted(a->usedWords.begin(), a->usedWords.end()));
}

}  // namespace
}  // namespace game
