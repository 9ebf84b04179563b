/*
 * Maps a uniformly drawn ticket to a slot; the total weight must be positive, which
 * ParseWheelRules checks for every section it accepts.
 */
#include "server/wheel/WheelDraw.h"

namespace wsserver {

std::size_t WheelDraw::Draw(const WheelRules& rules, std::mt19937_64& engine) {
  std::uniform_int_distribution<std::int64_t> ticket(0, rules.TotalWeight() - 1);
  return rules.SlotOfTicket(ticket(engine));
}

std::mt19937_64& WheelDraw::ServerEngine() {
  thread_local std::mt19937_64 engine = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return engine;
}

}  // namespace wsserver
