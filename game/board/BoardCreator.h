#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/board/Board.h"
#include "game/board/BoardConfig.h"

namespace game {

class IFrameHost;

// Builds boards: a randomised search under a time limit on a worker thread,
// then a fill of the empty cells that never lets a filter word appear.
class BoardCreator {
 public:
  static constexpr char16_t BlankChar = u' ';  // an empty cell during generation

  using OnBoardCompleted = std::function<void(std::optional<Board>)>;

  // A word refused before the search because no board of this size,
  // directions and filter words can ever hold it.
  struct RefusedWord {
    std::string word;
    std::string reason;
  };

  struct Stats {
    int attempts = 0;  // whole attempts run
    double ms = 0.0;   // wall time of the generation
    std::vector<RefusedWord> refused;
  };

  explicit BoardCreator(IFrameHost& host) : m_host(host) {}

  // Returns at once; later, on the main thread, calls onBoardCompleted
  // exactly once with the board, or with nothing when generation failed.
  void CreateBoard(BoardConfig config, OnBoardCompleted onBoardCompleted);

  // The generation itself, on the calling thread. Sorts config.words.
  [[nodiscard]] static std::optional<Board> Generate(BoardConfig& config, Stats* stats = nullptr);

  // Why `word` (spaces removed) can never be placed, or empty when it may be:
  // longer than every line in the allowed directions, or holding a filter
  // word forwards or backwards (any placement would let it be read).
  [[nodiscard]] static std::string WhyUnplaceable(const std::u16string& word, int rows, int cols,
                                                  unsigned directions,
                                                  const std::vector<std::u16string>& filterWords);

  // True when some filter word can be read through `cell` in any of the eight
  // directions (exact, case-sensitive letters).
  [[nodiscard]] static bool FilterWordThrough(const Board& board, const std::vector<std::string>& filterWords,
                                              Position cell);

  // The eight directions as (row step, column step), in their fixed order.
  static constexpr int kDirections[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                            {1, 1},   {1, 0},  {1, -1}, {0, -1}};

 private:
  IFrameHost& m_host;
};

}  // namespace game
