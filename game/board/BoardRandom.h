#pragma once

#include <cstdint>

namespace game {

// The generator's pseudo-random source: xoshiro256** seeded through
// splitmix64. Small and fast, with the same output on every platform, so a
// seed always gives the same board. Bounded draws are its own (multiply and
// shift with rejection), never the standard library's distributions, whose
// output differs between library versions.
class BoardRandom {
 public:
  explicit BoardRandom(std::uint64_t seed) {
    for (auto& s : m_state) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      s = z ^ (z >> 31);
    }
  }

  [[nodiscard]] std::uint64_t Next() {
    const std::uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 45);
    return result;
  }

  // A uniform integer in [0, n); 0 when n <= 1.
  [[nodiscard]] int Index(int n) {
    if (n <= 1) return 0;
    const auto bound = static_cast<std::uint32_t>(n);
    std::uint64_t m = (Next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
      const std::uint32_t threshold = (0u - bound) % bound;
      while (low < threshold) {
        m = (Next() >> 32) * bound;
        low = static_cast<std::uint32_t>(m);
      }
    }
    return static_cast<int>(m >> 32);
  }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t m_state[4];
};

}  // namespace game
