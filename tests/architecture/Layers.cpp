#include "tests/architecture/Layers.h"

#include <algorithm>

namespace wsarch {
namespace {

// Lower ranks sit lower: a unit may use units of its own rank or below.
struct Layer {
  const char* unit;
  int rank;
};
constexpr Layer kLayers[] = {
    {"core", 0},         {"engine", 1}, {"storage", 2}, {"config", 2},     {"game", 3}, {"net", 3},
    {"net/envelope", 3}, {"ui", 4},     {"ads", 5},     {"activities", 6}, {"app", 7},  {"tools", 7},
};
// The economy server stands beside the client and shares only these.
constexpr const char* kServer = "server";
constexpr const char* kServerMayUse[] = {"core", "net/envelope"};

std::optional<int> RankOf(const std::string& unit) {
  const std::string key = unit.rfind("activities/", 0) == 0 ? "activities" : unit;
  for (const auto& layer : kLayers)
    if (key == layer.unit) return layer.rank;
  return std::nullopt;
}

bool IsActivity(const std::string& unit) {
  return unit.rfind("activities/", 0) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// KNOWN EXCEPTIONS: the edges that break the layering today, and only here.
// The test fails on an entry that no longer occurs, so this list can only
// shrink.
// ---------------------------------------------------------------------------
const std::vector<KnownException>& KnownExceptions() {
  static const std::vector<KnownException> list = {
      // The buff timers are shared state of several activities.
      {"activities/redpacket", "activities/buffs", "red packets pause and read the buff timers"},
      {"activities/withdraw", "activities/buffs", "the cash screens read the buff timers"},
      {"activities/profit", "activities/buffs", "the limited dragon's countdown is a buff timer"},
  };
  return list;
}

bool IsKnownException(const std::string& from, const std::string& to) {
  const auto& list = KnownExceptions();
  return std::any_of(list.begin(), list.end(),
                     [&](const KnownException& e) { return from == e.from && to == e.to; });
}

std::string UnitOf(std::string_view path) {
  const auto first = path.find('/');
  if (first == std::string_view::npos) return "";
  const std::string top(path.substr(0, first));
  if (top == "activities" || top == "net") {
    const auto second = path.find('/', first + 1);
    if (second != std::string_view::npos) {
      const std::string sub(path.substr(0, second));
      if (top == "activities" || sub == "net/envelope") return sub;
    }
    if (top == "activities") return "";  // a file directly in activities/
    return top;
  }
  if (top == kServer || RankOf(top)) return top;
  return "";
}

std::optional<std::string> Violation(const std::string& from, const std::string& to) {
  if (from == to) return std::nullopt;
  if (from == kServer) {
    for (const char* allowed : kServerMayUse)
      if (to == allowed) return std::nullopt;
    return "the server shares only core and net/envelope with the client";
  }
  if (to == kServer) return "only the server itself uses server/";
  const auto fromRank = RankOf(from);
  const auto toRank = RankOf(to);
  if (!fromRank || !toRank) return "unknown folder (add it to the layer table)";
  if (IsActivity(from) && IsActivity(to)) return "an activity never uses another activity";
  if (*toRank > *fromRank) return "upward: " + to + " sits above " + from;
  return std::nullopt;
}

}  // namespace wsarch
