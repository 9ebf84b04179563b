#include "game/board/BoardCreator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "engine/log/Log.h"
#include "game/Random.h"
#include "game/TextUtil.h"
#include "game/board/AsyncTask.h"

namespace game {
namespace {

constexpr const int (&kDirs)[8][2] = BoardCreator::kDirections;

// Filter words indexed by letter: for every letter, the (word, index) pairs
// at which it occurs, so a check through a cell only looks at words that can
// pass through that letter.
class FilterIndex {
 public:
  explicit FilterIndex(const std::vector<std::string>& filterWords) {
    for (const auto& f : filterWords) m_words.push_back(TextUtil::ToUtf16(f));
    for (int w = 0; w < static_cast<int>(m_words.size()); ++w) {
      for (int i = 0; i < static_cast<int>(m_words[w].size()); ++i) {
        m_hits.push_back(Hit{m_words[w][i], w, i});
      }
    }
    std::stable_sort(m_hits.begin(), m_hits.end(),
                     [](const Hit& a, const Hit& b) { return a.letter < b.letter; });
    m_ascii.fill({0, 0});
    for (std::size_t k = 0; k < m_hits.size();) {
      std::size_t e = k;
      while (e < m_hits.size() && m_hits[e].letter == m_hits[k].letter) ++e;
      if (m_hits[k].letter < 128) m_ascii[m_hits[k].letter] = {static_cast<int>(k), static_cast<int>(e)};
      k = e;
    }
  }

  [[nodiscard]] bool Empty() const { return m_hits.empty(); }

  // Is a filter word readable through cell (r, c) of a rows x cols grid?
  [[nodiscard]] bool Through(const char16_t* cells, int rows, int cols, int r, int c) const {
    const char16_t letter = cells[r * cols + c];
    if (letter == BoardCreator::BlankChar) return false;
    int b = 0;
    int e = 0;
    if (letter < 128) {
      b = m_ascii[letter].first;
      e = m_ascii[letter].second;
    } else {
      auto range = std::equal_range(m_hits.begin(), m_hits.end(), Hit{letter, 0, 0},
                                    [](const Hit& x, const Hit& y) { return x.letter < y.letter; });
      b = static_cast<int>(range.first - m_hits.begin());
      e = static_cast<int>(range.second - m_hits.begin());
    }
    for (int h = b; h < e; ++h) {
      const std::u16string& f = m_words[m_hits[h].word];
      const int n = static_cast<int>(f.size());
      const int i = m_hits[h].index;
      for (const auto& d : kDirs) {
        const int sr = r - i * d[0];
        const int sc = c - i * d[1];
        const int er = sr + (n - 1) * d[0];
        const int ec = sc + (n - 1) * d[1];
        if (sr < 0 || sr >= rows || sc < 0 || sc >= cols || er < 0 || er >= rows || ec < 0 || ec >= cols)
          continue;
        // Letter i is the cell itself; compare outwards from it, where a
        // mismatch is most likely to show first.
        const int step = d[0] * cols + d[1];
        const int at = r * cols + c;
        bool all = true;
        for (int k = i + 1; all && k < n; ++k) all = cells[at + (k - i) * step] == f[k];
        for (int k = i - 1; all && k >= 0; --k) all = cells[at - (i - k) * step] == f[k];
        if (all) return true;
      }
    }
    return false;
  }

 private:
  struct Hit {
    char16_t letter;
    int word;
    int index;
  };
  std::vector<std::u16string> m_words;
  std::vector<Hit> m_hits;
  std::array<std::pair<int, int>, 128> m_ascii{};
};

struct PlacedWord {
  int wordIndex;  // into the sorted word list
  int row;
  int col;
  int dir;
};

// One generation: the working grid and scratch buffers are allocated once
// and reused by every attempt; only an improved attempt is copied out.
class Generator {
 public:
  Generator(const BoardConfig& config, const std::vector<std::u16string>& keys, const FilterIndex& filter,
            Random& random)
      : m_rows(std::max(0, config.rowSize)),
        m_cols(std::max(0, config.columnSize)),
        m_keys(keys),
        m_filter(filter),
        m_random(random),
        m_cells(static_cast<std::size_t>(m_rows) * m_cols, BoardCreator::BlankChar),
        m_candidates(m_cells.size()),
        m_written(static_cast<std::size_t>(std::max(m_rows, m_cols)) + 1) {
    m_placed.reserve(keys.size());
  }

  // Places every word in list order on a fresh grid; returns the number placed.
  int Attempt() {
    std::fill(m_cells.begin(), m_cells.end(), BoardCreator::BlankChar);
    m_placed.clear();
    for (int w = 0; w < static_cast<int>(m_keys.size()); ++w) {
      if (m_keys[w].empty()) continue;
      PlaceWord(w);
    }
    return static_cast<int>(m_placed.size());
  }

  [[nodiscard]] const std::vector<char16_t>& Cells() const { return m_cells; }
  [[nodiscard]] const std::vector<PlacedWord>& Placed() const { return m_placed; }

 private:
  void PlaceWord(int w) {
    const std::u16string& key = m_keys[w];
    const int n = static_cast<int>(key.size());
    if (m_written.size() < static_cast<std::size_t>(n)) m_written.resize(n);
    int count = 0;
    for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell) {
      if (m_cells[cell] == BoardCreator::BlankChar || m_cells[cell] == key[0]) m_candidates[count++] = cell;
    }
    while (count > 0) {
      const int pick = m_random.Index(count);
      const int cell = m_candidates[pick];
      m_candidates[pick] = m_candidates[--count];
      const int r0 = cell / m_cols;
      const int c0 = cell % m_cols;
      int dirs[8] = {0, 1, 2, 3, 4, 5, 6, 7};
      int dirCount = 8;
      while (dirCount > 0) {
        const int dp = m_random.Index(dirCount);
        const int dir = dirs[dp];
        // Keep the remaining directions in their fixed order.
        for (int k = dp; k + 1 < dirCount; ++k) dirs[k] = dirs[k + 1];
        --dirCount;
        if (TryPlace(w, key, n, r0, c0, dir)) return;
      }
    }
  }

  bool TryPlace(int w, const std::u16string& key, int n, int r0, int c0, int dir) {
    const int dr = kDirs[dir][0];
    const int dc = kDirs[dir][1];
    const int er = r0 + (n - 1) * dr;
    const int ec = c0 + (n - 1) * dc;
    if (er < 0 || er >= m_rows || ec < 0 || ec >= m_cols) return false;
    bool anyEmpty = false;
    for (int k = 0; k < n; ++k) {
      const char16_t have = m_cells[(r0 + k * dr) * m_cols + (c0 + k * dc)];
      if (have == BoardCreator::BlankChar) {
        anyEmpty = true;
      } else if (have != key[k]) {
        return false;
      }
    }
    if (!anyEmpty) return false;
    int written = 0;
    for (int k = 0; k < n; ++k) {
      const int idx = (r0 + k * dr) * m_cols + (c0 + k * dc);
      if (m_cells[idx] == BoardCreator::BlankChar) {
        m_cells[idx] = key[k];
        m_written[written++] = idx;
      }
    }
    // The board held no filter word before this word, so a new one must pass
    // through a cell written just now: checking those cells finds every one.
    if (!m_filter.Empty()) {
      for (int x = 0; x < written; ++x) {
        if (m_filter.Through(m_cells.data(), m_rows, m_cols, m_written[x] / m_cols, m_written[x] % m_cols)) {
          for (int y = 0; y < written; ++y) m_cells[m_written[y]] = BoardCreator::BlankChar;
          return false;
        }
      }
    }
    m_placed.push_back(PlacedWord{w, r0, c0, dir});
    return true;
  }

  int m_rows;
  int m_cols;
  const std::vector<std::u16string>& m_keys;
  const FilterIndex& m_filter;
  Random& m_random;
  std::vector<char16_t> m_cells;
  std::vector<int> m_candidates;
  std::vector<int> m_written;
  std::vector<PlacedWord> m_placed;
};

// Fills the empty cells in row-major order; false when some cell has no
// letter that keeps every filter word off the board.
bool Fill(std::vector<char16_t>& cells, int rows, int cols, const std::u16string& letters,
          const FilterIndex& filter, Random& random) {
  std::u16string work;
  work.reserve(letters.size());
  for (int idx = 0; idx < static_cast<int>(cells.size()); ++idx) {
    if (cells[idx] != BoardCreator::BlankChar) continue;
    work.assign(letters);
    for (;;) {
      if (work.empty()) {
        wslog::Error(
            "[WordSearch] A random character could not be placed because all letters in the randomCharacters "
            "list create a word in filterWords.");
        return false;
      }
      const int pick = random.Index(static_cast<int>(work.size()));
      cells[idx] = work[pick];
      work.erase(work.begin() + pick);
      if (!filter.Through(cells.data(), rows, cols, idx / cols, idx % cols)) break;
    }
  }
  return true;
}

}  // namespace

std::optional<Board> BoardCreator::Generate(BoardConfig& config, Stats* stats) {
  const auto started = std::chrono::steady_clock::now();
  std::stable_sort(config.words.begin(), config.words.end(), [](const std::string& a, const std::string& b) {
    return TextUtil::Length(a) > TextUtil::Length(b);
  });
  Random random(config.seed ? *config.seed : Random::ClockSeed());

  std::vector<std::u16string> keys;
  keys.reserve(config.words.size());
  int placeable = 0;
  bool warnedEmpty = false;
  for (const auto& w : config.words) {
    keys.push_back(TextUtil::ToUtf16(TextUtil::RemoveSpaces(w)));
    if (keys.back().empty()) {
      if (!warnedEmpty) wslog::Warning("[WordSearch] One of the words is an empty string.");
      warnedEmpty = true;
    } else {
      ++placeable;
    }
  }
  const FilterIndex filter(config.filterWords);
  const int rows = std::max(0, config.rowSize);
  const int cols = std::max(0, config.columnSize);

  Generator generator(config, keys, filter, random);
  std::vector<char16_t> bestCells;
  std::vector<PlacedWord> bestPlaced;
  int bestCount = -1;
  int attempts = 0;
  auto elapsedMs = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  };
  for (;;) {
    if (attempts > 0 && elapsedMs() >= static_cast<double>(config.algoTimeoutInMilliseconds)) break;
    ++attempts;
    const int placed = generator.Attempt();
    if (placed > bestCount) {
      bestCount = placed;
      bestCells = generator.Cells();
      bestPlaced = generator.Placed();
    }
    if (bestCount >= placeable) break;
  }

  const bool filled = Fill(bestCells, rows, cols, TextUtil::ToUtf16(config.randomCharacters), filter, random);
  if (stats != nullptr) {
    stats->attempts = attempts;
    stats->ms = elapsedMs();
  }
  if (!filled) return std::nullopt;

  Board board;
  board.rowSize = rows;
  board.columnSize = cols;
  board.boardCharacters.assign(rows, std::vector<char16_t>(cols));
  for (int r = 0; r < rows; ++r) {
    std::copy_n(bestCells.begin() + static_cast<std::ptrdiff_t>(r) * cols, cols,
                board.boardCharacters[r].begin());
  }
  for (const auto& p : bestPlaced) {
    board.usedWords.push_back(config.words[p.wordIndex]);
    board.wordPlacements.push_back(WordPlacement{TextUtil::ToUtf8(keys[p.wordIndex]), Position(p.row, p.col),
                                                 kDirections[p.dir][0], kDirections[p.dir][1]});
  }
  return board;
}

bool BoardCreator::FilterWordThrough(const Board& board, const std::vector<std::string>& filterWords,
                                     Position cell) {
  if (!board.Contains(cell.row, cell.col)) return false;
  std::vector<char16_t> cells;
  cells.reserve(static_cast<std::size_t>(board.rowSize) * board.columnSize);
  for (const auto& row : board.boardCharacters) {
    if (static_cast<int>(row.size()) != board.columnSize) return false;
    cells.insert(cells.end(), row.begin(), row.end());
  }
  if (static_cast<int>(board.boardCharacters.size()) != board.rowSize) return false;
  const FilterIndex filter(filterWords);
  return filter.Through(cells.data(), board.rowSize, board.columnSize, cell.row, cell.col);
}

void BoardCreator::CreateBoard(BoardConfig config, OnBoardCompleted onBoardCompleted) {
  AsyncTask<BoardConfig, std::optional<Board>>::Start(
      m_host, std::move(config), [](BoardConfig c) { return Generate(c); },
      [done = std::move(onBoardCompleted)](std::optional<Board> board) {
        if (done) done(std::move(board));
      });
}

}  // namespace game
