/*
 * Draws come from the installed source or, when that is empty, from a generator seeded once and
 * shared by all later calls.
 */
#include "ui/kit/RewardRandom.h"

#include <random>
#include <utility>

namespace {
RewardRandom::Source& Current() {
  static RewardRandom::Source source;
  return source;
}
}  // namespace

RewardRandom::Source RewardRandom::Set(Source source) {
  return std::exchange(Current(), std::move(source));
}

double RewardRandom::Next() {
  if (Current()) return Current()();
  static std::mt19937_64 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
