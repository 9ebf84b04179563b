#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace game {

// A set of board cells (row-major indices) as bits, for the generator's
// quick questions: which start cells can take a word's first and last
// letter, in one pass of word-wide operations.
class CellSet {
 public:
  explicit CellSet(int cells = 0) : m_words((static_cast<std::size_t>(cells) + 63) / 64, 0) {}

  void Set(int cell) { m_words[static_cast<std::size_t>(cell) >> 6] |= Bit(cell); }
  void Reset(int cell) { m_words[static_cast<std::size_t>(cell) >> 6] &= ~Bit(cell); }
  [[nodiscard]] bool Has(int cell) const { return (m_words[static_cast<std::size_t>(cell) >> 6] & Bit(cell)) != 0; }
  void Clear() { std::fill(m_words.begin(), m_words.end(), 0); }
  // The cells 0 .. cells - 1.
  void Fill(int cells) {
    for (std::size_t w = 0; w < m_words.size(); ++w) {
      const int from = static_cast<int>(w * 64);
      const int n = cells - from;
      m_words[w] = n >= 64 ? ~std::uint64_t{0} : (n <= 0 ? 0 : (std::uint64_t{1} << n) - 1);
    }
  }

  // this = a & (b | c) & ((d | e) moved back by `shift` cells), where the
  // moved set holds cell i when d | e holds cell i + shift.
  void Combine(const CellSet& a, const CellSet& b, const CellSet& c, const CellSet& d, const CellSet& e,
               int shift) {
    const std::size_t n = m_words.size();
    for (std::size_t w = 0; w < n; ++w) m_words[w] = a.m_words[w] & (b.m_words[w] | c.m_words[w]);
    for (std::size_t w = 0; w < n; ++w) m_words[w] &= Shifted(d, e, static_cast<std::ptrdiff_t>(w), shift);
  }

  [[nodiscard]] int Count() const {
    int n = 0;
    for (std::uint64_t w : m_words) n += std::popcount(w);
    return n;
  }

  // The cell of the k-th member (from 0) in index order; k < Count().
  [[nodiscard]] int Nth(int k) const {
    for (std::size_t w = 0; w < m_words.size(); ++w) {
      std::uint64_t bits = m_words[w];
      const int here = std::popcount(bits);
      if (k >= here) {
        k -= here;
        continue;
      }
      for (; k > 0; --k) bits &= bits - 1;
      return static_cast<int>(w * 64) + std::countr_zero(bits);
    }
    return -1;
  }

 private:
  static std::uint64_t Bit(int cell) { return std::uint64_t{1} << (cell & 63); }

  // Word w of (d | e) moved back by shift bits.
  static std::uint64_t Shifted(const CellSet& d, const CellSet& e, std::ptrdiff_t w, int shift) {
    auto word = [&](std::ptrdiff_t i) -> std::uint64_t {
      if (i < 0 || i >= static_cast<std::ptrdiff_t>(d.m_words.size())) return 0;
      return d.m_words[static_cast<std::size_t>(i)] | e.m_words[static_cast<std::size_t>(i)];
    };
    // Bit j of the result is bit j + shift of the source.
    const std::ptrdiff_t q = shift >= 0 ? shift / 64 : -((-shift + 63) / 64);
    const int r = static_cast<int>(shift - q * 64);  // 0..63
    const std::uint64_t lo = word(w + q);
    if (r == 0) return lo;
    const std::uint64_t hi = word(w + q + 1);
    return (lo >> r) | (hi << (64 - r));
  }

  std::vector<std::uint64_t> m_words;
};

}  // namespace game
