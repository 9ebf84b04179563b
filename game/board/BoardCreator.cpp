#include "game/board/BoardCreator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/Log.h"
#include "game/Random.h"
#include "game/TextUtil.h"
#include "game/board/AsyncTask.h"
#include "game/board/BoardRandom.h"
#include "game/board/CellSet.h"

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
    BuildTrigrams();
    m_ascii.fill({0, 0});
    for (std::size_t k = 0; k < m_hits.size();) {
      std::size_t e = k;
      while (e < m_hits.size() && m_hits[e].letter == m_hits[k].letter) ++e;
      if (m_hits[k].letter < 128) m_ascii[m_hits[k].letter] = {static_cast<int>(k), static_cast<int>(e)};
      k = e;
    }
  }

  [[nodiscard]] bool Empty() const { return m_hits.empty(); }
  [[nodiscard]] const std::vector<std::u16string>& Words() const { return m_words; }

  // The index of a filter list, built once and shared by every generation
  // with the same list (the game passes the same list for every board).
  static std::shared_ptr<const FilterIndex> For(const std::vector<std::string>& filterWords) {
    static std::mutex mutex;
    static std::vector<std::string> lastWords;
    static std::shared_ptr<const FilterIndex> last;
    std::lock_guard lock(mutex);
    if (!last || lastWords != filterWords) {
      last = std::make_shared<const FilterIndex>(filterWords);
      lastWords = filterWords;
    }
    return last;
  }

  // Is a filter word readable through cell (r, c) of a rows x cols grid?
  [[nodiscard]] bool Through(const char16_t* cells, int rows, int cols, int r, int c) const {
    const char16_t letter = cells[r * cols + c];
    if (letter == BoardCreator::BlankChar) return false;
    unsigned axes = 0xFu;
    if (m_useTrigrams) {
      axes = TrigramAxes(cells, rows, cols, r, c);
      if (!axes) return false;
    }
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
      for (int k = 0; k < 8; ++k) {
        if (!(axes & kAxisOf[k])) continue;
        const auto& d = kDirs[k];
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
  // Every filter word of three letters or more passes through a cell with
  // three letters in a row that belong to it: when no run of three through
  // the cell, along any line, is a run of some filter word (either way), no
  // filter word passes through it. Runs are kept as bits over the small
  // alphabet of the filter words' letters; a cell outside it, or a blank,
  // breaks every run. Used only when every filter word has three or more
  // letters, all of them below 128.
  void BuildTrigrams() {
    m_useTrigrams = !m_words.empty();
    m_alpha.fill(0);
    int size = 1;  // 0: not a filter letter
    for (const auto& f : m_words) {
      if (f.size() < 3) m_useTrigrams = false;
      for (char16_t ch : f) {
        if (ch >= 128 || ch == BoardCreator::BlankChar) {
          m_useTrigrams = false;
          continue;
        }
        if (!m_alpha[ch]) m_alpha[ch] = static_cast<unsigned char>(size++);
        if (size > 64) m_useTrigrams = false;
      }
    }
    if (!m_useTrigrams) return;
    m_alphaSize = size;
    m_trigrams.assign((static_cast<std::size_t>(size) * size * size + 63) / 64, 0);
    for (const auto& f : m_words) {
      for (std::size_t i = 0; i + 2 < f.size(); ++i) {
        const int a = m_alpha[f[i]], b = m_alpha[f[i + 1]], c = m_alpha[f[i + 2]];
        for (const std::size_t bit : {(static_cast<std::size_t>(a) * size + b) * size + c,
                                      (static_cast<std::size_t>(c) * size + b) * size + a})  // and backwards
          m_trigrams[bit >> 6] |= std::uint64_t{1} << (bit & 63);
      }
    }
  }

  [[nodiscard]] int Alpha(char16_t ch) const { return ch < 128 ? m_alpha[ch] : 0; }

  // The lines through (r, c) (bits of kAxes) along which a run of three
  // letters might belong to a filter word; only those get the full check.
  [[nodiscard]] unsigned TrigramAxes(const char16_t* cells, int rows, int cols, int r, int c) const {
    const int mid = Alpha(cells[r * cols + c]);
    if (!mid) return 0;
    const int size = m_alphaSize;
    auto at = [&](int rr, int cc) {
      return (rr < 0 || rr >= rows || cc < 0 || cc >= cols) ? 0 : Alpha(cells[rr * cols + cc]);
    };
    auto tri = [&](int a, int b, int x) {
      if (!(a && b && x)) return false;
      const std::size_t bit = (static_cast<std::size_t>(a) * size + b) * size + x;
      return ((m_trigrams[bit >> 6] >> (bit & 63)) & 1u) != 0;
    };
    // The four lines through the cell; reversed runs are in the table too.
    unsigned axes = 0;
    for (int a = 0; a < 4; ++a) {
      const int* d = kAxes[a];
      const int m2 = at(r - 2 * d[0], c - 2 * d[1]), m1 = at(r - d[0], c - d[1]);
      const int p1 = at(r + d[0], c + d[1]), p2 = at(r + 2 * d[0], c + 2 * d[1]);
      if (tri(m2, m1, mid) || tri(m1, mid, p1) || tri(mid, p1, p2)) axes |= 1u << a;
    }
    return axes;
  }

  static constexpr int kAxes[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
  // The line (bit of kAxes) of each of the eight directions.
  static constexpr unsigned kAxisOf[8] = {4, 2, 8, 1, 4, 2, 8, 1};

  struct Hit {
    char16_t letter;
    int word;
    int index;
  };
  bool m_useTrigrams = false;
  std::array<unsigned char, 128> m_alpha{};
  int m_alphaSize = 0;
  std::vector<std::uint64_t> m_trigrams;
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
  Generator(const BoardConfig& config, const std::vector<std::u16string>& keys, const std::vector<bool>& refused,
            const FilterIndex& filter, BoardRandom& random)
      : m_rows(std::max(0, config.rowSize)),
        m_cols(std::max(0, config.columnSize)),
        m_directions(config.directions & 0xFFu),
        m_keys(keys),
        m_refused(refused),
        m_filter(filter),
        m_random(random),
        m_cells(static_cast<std::size_t>(m_rows) * m_cols, BoardCreator::BlankChar),
        m_written(static_cast<std::size_t>(std::max(m_rows, m_cols)) + 1),
        m_starts(static_cast<std::size_t>(std::max(m_rows, m_cols)) + 1),
        m_startsReady(m_starts.size(), false),
        m_anyStart(m_starts.size(), 0),
        m_blank(static_cast<int>(m_cells.size())),
        m_work(static_cast<int>(m_cells.size())) {
    m_placed.reserve(keys.size());
    // Every letter a word brings gets a set of the cells that hold it.
    std::unordered_map<char16_t, int> index;
    m_keyLetters.resize(keys.size());
    for (std::size_t w = 0; w < keys.size(); ++w) {
      for (char16_t ch : keys[w]) {
        auto [it, added] = index.emplace(ch, static_cast<int>(index.size()));
        m_keyLetters[w].push_back(it->second);
      }
    }
    m_letters.assign(index.size(), CellSet(static_cast<int>(m_cells.size())));
  }

  // Places every word in list order on a fresh grid; returns the number placed.
  int Attempt() {
    std::fill(m_cells.begin(), m_cells.end(), BoardCreator::BlankChar);
    m_blank.Fill(static_cast<int>(m_cells.size()));
    for (CellSet& set : m_letters) set.Clear();
    m_placed.clear();
    for (int w = 0; w < static_cast<int>(m_keys.size()); ++w) {
      if (m_keys[w].empty() || m_refused[w]) continue;
      PlaceWord(w);
    }
    return static_cast<int>(m_placed.size());
  }

  [[nodiscard]] const std::vector<char16_t>& Cells() const { return m_cells; }
  [[nodiscard]] const std::vector<PlacedWord>& Placed() const { return m_placed; }

 private:
  // For words of n letters and each allowed direction: the start cells from
  // which the word stays on the board.
  const std::array<CellSet, 8>& Starts(int n) {
    std::array<CellSet, 8>& starts = m_starts[n];
    if (m_startsReady[n]) return starts;
    m_startsReady[n] = true;
    for (int d = 0; d < 8; ++d) {
      starts[d] = CellSet(static_cast<int>(m_cells.size()));
      if (!(m_directions & (1u << d))) continue;
      for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
          const int er = r + (n - 1) * kDirs[d][0];
          const int ec = c + (n - 1) * kDirs[d][1];
          if (er >= 0 && er < m_rows && ec >= 0 && ec < m_cols) {
            starts[d].Set(r * m_cols + c);
            m_anyStart[n] |= 1u << d;
          }
        }
      }
    }
    return starts;
  }

  // A direction is drawn first, among the allowed ones that fit somewhere,
  // then start cells among those from which the word fits that way; every
  // direction thus gets its share even where few cells allow it (diagonals
  // of long words), and no draw is spent on a start that runs off the board.
  void PlaceWord(int w) {
    const std::u16string& key = m_keys[w];
    const int n = static_cast<int>(key.size());
    if (n >= static_cast<int>(m_starts.size())) return;  // longer than every line
    const std::array<CellSet, 8>& starts = Starts(n);
    int dirs[8];
    int dirCount = 0;
    for (int d = 0; d < 8; ++d)
      if (m_anyStart[n] & (1u << d)) dirs[dirCount++] = d;
    const CellSet& first = m_letters[m_keyLetters[w].front()];
    const CellSet& last = m_letters[m_keyLetters[w].back()];
    while (dirCount > 0) {
      const int dp = m_random.Index(dirCount);
      const int dir = dirs[dp];
      // Keep the remaining directions in their fixed order.
      for (int k = dp; k + 1 < dirCount; ++k) dirs[k] = dirs[k + 1];
      --dirCount;
      // The start cells whose first and last cells can take the word's
      // letters (the others would fail at once); drawn in a random order.
      const int span = (n - 1) * (kDirs[dir][0] * m_cols + kDirs[dir][1]);
      m_work.Combine(starts[dir], m_blank, first, m_blank, last, span);
      for (int count = m_work.Count(); count > 0; --count) {
        const int cell = m_work.Nth(m_random.Index(count));
        m_work.Reset(cell);
        if (TryPlace(w, key, n, cell / m_cols, cell % m_cols, dir)) return;
      }
    }
  }

  // Which letter of a word starting at (r0, c0) in direction dir lies at idx.
  int IndexInWord(int idx, int r0, int c0, int dir) const {
    const int r = idx / m_cols, c = idx % m_cols;
    return kDirs[dir][0] != 0 ? (r - r0) * kDirs[dir][0] : (c - c0) * kDirs[dir][1];
  }

  bool TryPlace(int w, const std::u16string& key, int n, int r0, int c0, int dir) {
    const int step = kDirs[dir][0] * m_cols + kDirs[dir][1];
    const int start = r0 * m_cols + c0;
    bool anyEmpty = false;
    for (int k = 0, idx = start; k < n; ++k, idx += step) {
      const char16_t have = m_cells[idx];
      if (have == BoardCreator::BlankChar) {
        anyEmpty = true;
      } else if (have != key[k]) {
        return false;
      }
    }
    if (!anyEmpty) return false;
    int written = 0;
    for (int k = 0, idx = start; k < n; ++k, idx += step) {
      if (m_cells[idx] == BoardCreator::BlankChar) {
        m_cells[idx] = key[k];
        m_blank.Reset(idx);
        m_letters[m_keyLetters[w][k]].Set(idx);
        m_written[written++] = idx;
      }
    }
    // The board held no filter word before this word, so a new one must pass
    // through a cell written just now: checking those cells finds every one.
    if (!m_filter.Empty()) {
      for (int x = 0; x < written; ++x) {
        if (m_filter.Through(m_cells.data(), m_rows, m_cols, m_written[x] / m_cols, m_written[x] % m_cols)) {
          for (int y = 0; y < written; ++y) {
            const int idx = m_written[y];
            m_cells[idx] = BoardCreator::BlankChar;
            m_blank.Set(idx);
            m_letters[m_keyLetters[w][IndexInWord(idx, r0, c0, dir)]].Reset(idx);
          }
          return false;
        }
      }
    }
    m_placed.push_back(PlacedWord{w, r0, c0, dir});
    return true;
  }

  int m_rows;
  int m_cols;
  unsigned m_directions;
  const std::vector<std::u16string>& m_keys;
  const std::vector<bool>& m_refused;
  const FilterIndex& m_filter;
  BoardRandom& m_random;
  std::vector<char16_t> m_cells;
  std::vector<int> m_written;
  std::vector<std::array<CellSet, 8>> m_starts;  // by word length
  std::vector<bool> m_startsReady;
  std::vector<unsigned> m_anyStart;             // by word length: directions with some start cell
  CellSet m_blank;                              // the empty cells
  std::vector<CellSet> m_letters;               // by letter: the cells that hold it
  std::vector<std::vector<int>> m_keyLetters;   // by word: its letters' indices into m_letters
  CellSet m_work;
  std::vector<PlacedWord> m_placed;
};

// Fills the empty cells in row-major order; false when some cell has no
// letter that keeps every filter word off the board.
bool Fill(std::vector<char16_t>& cells, int rows, int cols, const std::u16string& letters,
          const FilterIndex& filter, BoardRandom& random) {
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
  BoardRandom random(config.seed ? *config.seed : Random::ClockSeed());
  const std::shared_ptr<const FilterIndex> filterIndex = FilterIndex::For(config.filterWords);
  const FilterIndex& filter = *filterIndex;
  const int rows = std::max(0, config.rowSize);
  const int cols = std::max(0, config.columnSize);
  std::vector<RefusedWord> refusedWords;

  std::vector<std::u16string> keys;
  keys.reserve(config.words.size());
  std::vector<bool> refused(config.words.size(), false);
  int placeable = 0;
  bool warnedEmpty = false;
  for (std::size_t i = 0; i < config.words.size(); ++i) {
    const std::string& w = config.words[i];
    keys.push_back(TextUtil::ToUtf16(TextUtil::RemoveSpaces(w)));
    if (keys.back().empty()) {
      if (!warnedEmpty) wslog::Warning("[WordSearch] One of the words is an empty string.");
      warnedEmpty = true;
      continue;
    }
    // Refused before the search: it would only spend the whole time limit.
    std::string why = WhyUnplaceable(keys.back(), rows, cols, config.directions, filter.Words());
    if (!why.empty()) {
      wslog::Warning("[WordSearch] The word \"", w, "\" cannot be placed: ", why);
      refused[i] = true;
      refusedWords.push_back(RefusedWord{w, std::move(why)});
      continue;
    }
    ++placeable;
  }

  Generator generator(config, keys, refused, filter, random);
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
    stats->refused = std::move(refusedWords);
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

std::string BoardCreator::WhyUnplaceable(const std::u16string& word, int rows, int cols, unsigned directions,
                                         const std::vector<std::u16string>& filterWords) {
  const int n = static_cast<int>(word.size());
  int longest = 0;
  for (int d = 0; d < 8; ++d) {
    if (!(directions & (1u << d))) continue;
    const int line = kDirs[d][0] == 0 ? cols : (kDirs[d][1] == 0 ? rows : std::min(rows, cols));
    longest = std::max(longest, line);
  }
  if (n > longest) {
    return "it has " + std::to_string(n) + " letters and the longest line of the board holds " +
           std::to_string(std::max(0, longest));
  }
  for (const auto& f : filterWords) {
    if (f.empty() || f.size() > word.size()) continue;
    const std::u16string backwards(f.rbegin(), f.rend());
    if (word.find(f) != std::u16string::npos || word.find(backwards) != std::u16string::npos)
      return "it holds the filter word \"" + TextUtil::ToUtf8(f) + "\"";
  }
  return {};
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
  return FilterIndex::For(filterWords)->Through(cells.data(), board.rowSize, board.columnSize, cell.row, cell.col);
}

void BoardCreator::CreateBoard(BoardConfig config, OnBoardCompleted onBoardCompleted) {
  AsyncTask<BoardConfig, std::optional<Board>>::Start(
      m_host, std::move(config), [](BoardConfig c) { return Generate(c); },
      [done = std::move(onBoardCompleted)](std::optional<Board> board) {
        if (done) done(std::move(board));
      });
}

}  // namespace game
