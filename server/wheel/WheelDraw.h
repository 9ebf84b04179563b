#pragma once
// The wheel's draw: one slot by the prizes' weights. The server draws every
// spin with it; the odds it publishes come from the same weights.

#include <cstddef>
#include <random>

#include "server/wheel/WheelRules.h"

namespace wsserver {

class WheelDraw {
 public:
  [[nodiscard]] static std::size_t Draw(const WheelRules& rules, std::mt19937_64& engine);
  // The server's own generator, seeded from the system's entropy once per thread.
  [[nodiscard]] static std::mt19937_64& ServerEngine();
};

}  // namespace wsserver
