#pragma once
// The daily puzzle's board: built from the day's seed and the category's
// word list only, so that every player on every platform gets the same
// letters. All draws go through the game's own generator (a 64-bit Mersenne
// Twister, whose output the language fixes, with our own bounded draws);
// the word list is put in alphabetical order rather than shuffled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/DifficultyInfo.h"
#include "game/board/Board.h"
#include "game/board/BoardConfig.h"

namespace game {

struct DailyBoardInput {
  std::vector<std::string> words;  // the category's cleaned list, in file order
  DifficultyInfo difficulty;
  std::vector<std::string> filterWords;
  std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";
  std::uint64_t seed = 0;
};

class DailyBoard {
 public:
  // Attempts of the search: a number, never a time limit, so that a slow
  // device ends where a fast one does.
  static constexpr int kAttempts = 64;

  // The generator's input for attempt 0: the words chosen and the board's
  // seed, both drawn from the day's seed.
  [[nodiscard]] static BoardConfig Config(const DailyBoardInput& input);
  // Generates on the calling thread: one generator attempt per seed drawn
  // from the day's, the first board with every word placed (or the one with
  // the most, the earliest among equals); the words listed alphabetically.
  [[nodiscard]] static std::optional<Board> Build(const DailyBoardInput& input);
  // Puts a generated board's word list in the daily order.
  static void Order(Board& board);
  // The letters row by row (rows joined by '/'), to compare boards.
  [[nodiscard]] static std::string Letters(const Board& board);
};

}  // namespace game
