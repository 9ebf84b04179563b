/*
 * Collects a message for each problem instead of stopping at the first, so a failing test shows
 * them together. The board's shape comes first because all later steps index by it. Walking the
 * placements then marks the cells they cover, the remaining cells are held against the fill
 * letters, and a last scan tries each filter word from each cell.
 */
#pragma once
// Independent checks of a finished board, written without the generator's
// code: every placement reads back, words and placements agree, every cell is
// a fill letter or a placed word's letter, no filter word in any direction.

#include <set>
#include <string>
#include <vector>

#include "game/TextUtil.h"
#include "game/board/Board.h"

namespace boardchecks {

// Row and column steps to the eight neighbours, so words are also found backwards.
inline const int kDirs[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};

// Problems found; empty when the board is sound.
inline std::vector<std::string> Check(const game::Board& b, const std::vector<std::string>& filterWords,
                                      const std::string& fill) {
  std::vector<std::string> problems;
  if (static_cast<int>(b.boardCharacters.size()) != b.rowSize) problems.push_back("row count");
  for (const auto& row : b.boardCharacters) {
    if (static_cast<int>(row.size()) != b.columnSize) problems.push_back("column count");
  }
  // With a wrong shape the indexing below could run outside the rows.
  if (!problems.empty()) return problems;
  if (b.usedWords.size() != b.wordPlacements.size())
    problems.push_back("usedWords and placements differ in size");
  std::vector<std::vector<bool>> covered(b.rowSize, std::vector<bool>(b.columnSize, false));
  for (std::size_t i = 0; i < b.wordPlacements.size(); ++i) {
    const auto& p = b.wordPlacements[i];
    // Words in use may contain spaces, placements do not. The index test keeps this in range when
    // the two lists differ in size.
    if (i < b.usedWords.size() && game::TextUtil::RemoveSpaces(b.usedWords[i]) != p.word) {
      problems.push_back("placement " + p.word + " is not usedWords entry " + b.usedWords[i]);
    }
    // UTF-16 gives one unit per cell, so k counts cells and not UTF-8 bytes.
    const std::u16string w = game::TextUtil::ToUtf16(p.word);
    for (int k = 0; k < static_cast<int>(w.size()); ++k) {
      const int r = p.startingPosition.row + k * p.verticalDirection;
      const int c = p.startingPosition.col + k * p.horizontalDirection;
      if (r < 0 || r >= b.rowSize || c < 0 || c >= b.columnSize) {
        problems.push_back("placement " + p.word + " leaves the board");
        break;
      }
      if (b.boardCharacters[r][c] != w[k]) problems.push_back("placement " + p.word + " does not read back");
      // Marked even when the letter is wrong, so one bad letter is not reported again as a stray
      // cell.
      covered[r][c] = true;
    }
  }
  const std::u16string fill16 = game::TextUtil::ToUtf16(fill);
  for (int r = 0; r < b.rowSize; ++r) {
    for (int c = 0; c < b.columnSize; ++c) {
      if (!covered[r][c] && fill16.find(b.boardCharacters[r][c]) == std::u16string::npos) {
        problems.push_back("cell " + std::to_string(r) + "-" + std::to_string(c) +
                           " is neither fill nor word");
      }
    }
  }
  for (const auto& f : filterWords) {
    const std::u16string f16 = game::TextUtil::ToUtf16(f);
    // An empty word would match at every cell in every direction.
    if (f16.empty()) continue;
    for (int r = 0; r < b.rowSize; ++r) {
      for (int c = 0; c < b.columnSize; ++c) {
        // A word that reads the same both ways is reported from both ends.
        for (const auto& d : kDirs) {
          bool all = true;
          for (int k = 0; k < static_cast<int>(f16.size()) && all; ++k) {
            const int rr = r + k * d[0];
            const int cc = c + k * d[1];
            // The range tests come first, so the cell is read only when it is on the board.
            all = rr >= 0 && rr < b.rowSize && cc >= 0 && cc < b.columnSize &&
                  b.boardCharacters[rr][cc] == f16[k];
          }
          if (all)
            problems.push_back("filter word " + f + " reads from " + std::to_string(r) + "-" +
                               std::to_string(c));
        }
      }
    }
  }
  return problems;
}

}  // namespace boardchecks
