#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace game {

// The pseudo-random source of the game: a 64-bit Mersenne Twister with an
// unbiased bounded draw.
class Random {
 public:
  Random() : m_engine(ClockSeed()) {}
  explicit Random(std::uint64_t seed) : m_engine(seed) {}

  // A uniform integer in [0, n); 0 when n <= 0.
  [[nodiscard]] int Index(int n) {
    if (n <= 1) return 0;
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    // Lemire's multiply-shift with rejection of the biased low range.
    std::uint64_t x = m_engine() >> 32;
    std::uint64_t m = x * bound;
    std::uint64_t low = m & 0xFFFFFFFFu;
    if (low < bound) {
      const std::uint64_t threshold = (0x100000000ull - bound) % bound;
      while (low < threshold) {
        x = m_engine() >> 32;
        m = x * bound;
        low = m & 0xFFFFFFFFu;
      }
    }
    return static_cast<int>(m >> 32);
  }

  // A uniform integer in [lo, hi], both inclusive.
  [[nodiscard]] int Range(int lo, int hi) { return hi <= lo ? lo : lo + Index(hi - lo + 1); }

  // A uniform float in [0, 1].
  [[nodiscard]] float Unit() {
    return static_cast<float>(m_engine() >> 40) / static_cast<float>((1u << 24) - 1);
  }

  [[nodiscard]] std::mt19937_64& Engine() { return m_engine; }

  [[nodiscard]] static std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  }

 private:
  std::mt19937_64 m_engine;
};

}  // namespace game
