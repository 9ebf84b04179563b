/*
 * Derives a board configuration from the input's seed, runs the generator up to kAttempts times
 * and keeps the board that used the most words. A count of attempts, not a clock, bounds the
 * search, and the winner's words are sorted last.
 */
#include "game/daily/DailyBoard.h"

#include <algorithm>

#include "game/Random.h"
#include "game/TextUtil.h"
#include "game/WordChooser.h"
#include "game/WordSorter.h"
#include "game/board/BoardCreator.h"

namespace game {

BoardConfig DailyBoard::Config(const DailyBoardInput& input) {
  Random random(input.seed);
  BoardConfig config;
  config.rowSize = input.difficulty.boardRowSize;
  config.columnSize = input.difficulty.boardColumnSize;
  config.words = WordChooser::ChooseWords(input.words, input.difficulty.maxWords, input.difficulty.maxWordLength,
                                          random, WordChooser::kDefaultDivider);
  config.filterWords = input.filterWords;
  config.randomCharacters = input.randomCharacters;
  // No time for a second attempt: each call of the generator is one attempt.
  config.algoTimeoutInMilliseconds = 0;
  // Drawn after the word choice from the same random source; swapping the two would change the
  // board a given input seed yields.
  config.seed = random.Engine()();
  return config;
}

std::optional<Board> DailyBoard::Build(const DailyBoardInput& input) {
  const BoardConfig first = Config(input);
  Random seeds(*first.seed);
  std::optional<Board> best;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Generate sorts config.words in place, so each attempt takes a fresh copy and starts from the
    // same word order.
    BoardConfig config = first;
    if (attempt > 0) config.seed = seeds.Engine()();
    auto board = BoardCreator::Generate(config);
    // Strictly greater, so a tie keeps the earlier board: counts of 12, 14, 14 keep the second.
    if (board && (!best || board->usedWords.size() > best->usedWords.size())) best = std::move(board);
    if (best && best->usedWords.size() == config.words.size()) break;
  }
  if (best) Order(*best);
  return best;
}

void DailyBoard::Order(Board& board) {
  // Stable, so words that compare equal keep their order from generation.
  std::stable_sort(board.usedWords.begin(), board.usedWords.end(), [](const std::string& a, const std::string& b) {
    return WordSorter::SortWordsAlphabetically(a, b) < 0;
  });
}

std::string DailyBoard::Letters(const Board& board) {
  std::u16string all;
  for (std::size_t r = 0; r < board.boardCharacters.size(); ++r) {
    // Separates rows without a trailing slash: rows "ab" and "cd" become "ab/cd".
    if (r > 0) all.push_back(u'/');
    all.append(board.boardCharacters[r].begin(), board.boardCharacters[r].end());
  }
  return TextUtil::ToUtf8(all);
}

}  // namespace game
