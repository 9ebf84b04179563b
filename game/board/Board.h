#pragma once

#include <string>
#include <vector>

#include "game/board/WordPlacement.h"

namespace game {

// A generated board: the letters and where the hidden words lie.
struct Board {
  int rowSize = 0;
  int columnSize = 0;
  // Placed words as given to the generator (spaces kept), in placement order
  // until the controller re-sorts them for display.
  std::vector<std::string> usedWords;
  // [row][column], row 0 at the top; 16-bit character codes.
  std::vector<std::vector<char16_t>> boardCharacters;
  // One per placed word, in placement order.
  std::vector<WordPlacement> wordPlacements;

  // The letter at a cell, or 0 outside the board.
  [[nodiscard]] char16_t At(int row, int col) const;
  [[nodiscard]] bool Contains(int row, int col) const;
  // Reads `count` letters from `start` stepping by (dRow, dCol); empty when
  // any of them lies outside the board.
  [[nodiscard]] std::u16string ReadLine(Position start, int dRow, int dCol, int count) const;
  // The letters of a placement read back from the board (UTF-8).
  [[nodiscard]] std::string ReadPlacement(const WordPlacement& placement) const;

  friend bool operator==(const Board&, const Board&) = default;
};

}  // namespace game
