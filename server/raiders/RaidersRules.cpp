/*
 * Reads the lottery's configuration and holds the arithmetic of the draw, which depends on nothing
 * but its arguments, so a term's result can be recomputed from its stored times.
 */
#include "server/raiders/RaidersRules.h"

#include "server/config/ConfigRead.h"

namespace wsserver {
namespace {
using Json = nlohmann::ordered_json;
using configread::ReadInt;
}  // namespace

bool ParseRaidersRules(const Json& root, RaidersRules& out, std::string& error) {
  auto it = root.find("raiders");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) {
    error = "config: raiders is not an object";
    return false;
  }
  const Json& r = *it;
  out.enabled = true;
  if (auto e = r.find("enabled"); e != r.end()) {
    if (!e->is_boolean()) return error = "config: raiders.enabled is not a boolean", false;
    out.enabled = e->get<bool>();
  }
  // Stops at the first value out of range, leaving its message in error.
  return ReadInt(r, "numberLimit", out.numberLimit, 1, 1000, error, "raiders") &&
         ReadInt(r, "countLimit", out.countLimit, 1, 1000, error, "raiders") &&
         ReadInt(r, "prize", out.prize, 0, std::int64_t{1} << 40, error, "raiders") &&
         ReadInt(r, "dailyTickets", out.dailyTickets, 0, 1000, error, "raiders");
}

// 09:15:30 is second 33330 and becomes 91530.
std::int64_t ClockNumber(std::int64_t secondOfDay) {
  return secondOfDay / 3600 * 10000 + secondOfDay % 3600 / 60 * 100 + secondOfDay % 60;
}

std::int64_t WinningNumber(std::int64_t firstClock, std::int64_t lastClock, std::int64_t numberLimit) {
  // The product can pass 55 billion, so it needs 64 bits. For 91530 and 140509 it is 12860788770;
  // dropping three digits and keeping the next three gives 788, and a limit of 500 turns that into
  // 288.
  const std::int64_t product = firstClock * lastClock;
  return product / 1000 % 1000 % numberLimit;
}

}  // namespace wsserver
