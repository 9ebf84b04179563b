#pragma once
// The draws of the reward views: uniform in [0, 1]. Tests set their own.

#include <functional>

class RewardRandom {
 public:
  using Source = std::function<double()>;
  // Installs a source (none: the built-in one); returns the one before.
  static Source Set(Source source);
  [[nodiscard]] static double Next();
  // Uniform in [low, high].
  [[nodiscard]] static double Between(double low, double high) { return low + (high - low) * Next(); }
};
