/*
 * Maps a start cell, a step direction and a letter count onto grid cells; reads of the grid pass
 * through Contains first.
 */
#include "game/board/Board.h"

#include "game/TextUtil.h"

namespace game {

Position WordPlacement::EndPosition() const {
  const int n = static_cast<int>(TextUtil::ToUtf16(word).size());
  // The start cell holds the first letter, so five letters from column 1 end at column 5; an empty
  // word ends where it starts.
  const int k = n > 0 ? n - 1 : 0;
  return Position(startingPosition.row + k * verticalDirection,
                  startingPosition.col + k * horizontalDirection);
}

bool Board::Contains(int row, int col) const {
  // The row test must come first, since the column test indexes that row.
  return row >= 0 && row < static_cast<int>(boardCharacters.size()) && col >= 0 &&
         col < static_cast<int>(boardCharacters[row].size());
}

char16_t Board::At(int row, int col) const {
  return Contains(row, col) ? boardCharacters[row][col] : 0;
}

std::u16string Board::ReadLine(Position start, int dRow, int dCol, int count) const {
  std::u16string out;
  out.reserve(count > 0 ? count : 0);
  for (int k = 0; k < count; ++k) {
    const int r = start.row + k * dRow;
    const int c = start.col + k * dCol;
    // Drops the letters gathered so far, so callers never get a partial word.
    if (!Contains(r, c)) return {};
    out.push_back(boardCharacters[r][c]);
  }
  return out;
}

std::string Board::ReadPlacement(const WordPlacement& placement) const {
  // Only the word's length matters here; its letters aren't compared.
  const int n = static_cast<int>(TextUtil::ToUtf16(placement.word).size());
  return TextUtil::ToUtf8(
      ReadLine(placement.startingPosition, placement.verticalDirection, placement.horizontalDirection, n));
}

}  // namespace game
