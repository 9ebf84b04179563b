/*
 * Turns the configuration section into checked rules and does the arithmetic on them. The draw and
 * the check code lean on the parser's checks: a positive total weight and a base of at least 2.
 * After a false return the rules may be half filled.
 */
#include "server/wheel/WheelRules.h"

#include <set>

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// A missing or null key keeps the default and counts as success; only a value that does not
// convert fails.
template <typename T>
bool Read(const Json& obj, const char* key, T& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    error = std::string("config: wheel.") + key + " has the wrong type";
    return false;
  }
}

bool Fail(std::string& error, const std::string& text) {
  error = "config: wheel: " + text;
  return false;
}

}  // namespace

std::int64_t WheelRules::TotalWeight() const {
  std::int64_t total = 0;
  for (const auto& p : prizes) total += p.weight;
  return total;
}

// The + 1 keeps the division defined for a count of 0. With the default constants, count 0 gives
// 1000003 % 99991 = 93 and count 1 gives (1 + 500001) % 99991 = 47.
std::int64_t WheelRules::Seccode(std::int64_t rotateCount) const {
  return (rotateCount + seccodeConstant / (rotateCount + 1)) % seccodeBase;
}

// With weights 5, 0, 3, ticket 5 leaves slot 0 with 0 remaining, passes the weightless slot 1 and
// lands in slot 2.
std::size_t WheelRules::SlotOfTicket(std::int64_t ticket) const {
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    if (ticket < prizes[i].weight) return i;
    ticket -= prizes[i].weight;
  }
  return prizes.size() - 1;
}

bool ParseWheelRules(const Json& root, WheelRules& out, std::string& error) {
  auto section = root.find("wheel");
  if (section == root.end() || section->is_null()) return true;
  const Json& w = *section;
  if (!w.is_object()) return Fail(error, "the section is not an object");
  // Set before the keys are read, so a section without "enabled" opens the wheel.
  out.enabled = true;
  if (!Read(w, "enabled", out.enabled, error) || !Read(w, "spinCost", out.spinCost, error) ||
      !Read(w, "dailyLimit", out.dailyLimit, error) || !Read(w, "videoEvery", out.videoEvery, error) ||
      !Read(w, "videoPlace", out.videoPlace, error) || !Read(w, "videoGrace", out.videoGrace, error) ||
      !Read(w, "seccodeConstant", out.seccodeConstant, error) ||
      !Read(w, "seccodeBase", out.seccodeBase, error) || !Read(w, "limitTip", out.limitTip, error) ||
      !Read(w, "pointsTip", out.pointsTip, error) || !Read(w, "videoTip", out.videoTip, error))
    return false;
  if (out.spinCost < 0 || out.dailyLimit < 0 || out.videoEvery < 0 || out.videoGrace < 0)
    return Fail(error, "spinCost, dailyLimit, videoEvery and videoGrace must not be negative");
  if (out.seccodeBase < 2 || out.seccodeConstant < 0)
    return Fail(error, "seccodeBase must be at least 2 and seccodeConstant not negative");
  auto list = w.find("prizes");
  if (list == w.end() || !list->is_array() || list->size() < 6)
    return Fail(error, "prizes must list at least the six prizes of the wheel");
  std::set<int> ids;
  for (const auto& p : *list) {
    if (!p.is_object()) return Fail(error, "a prize is not an object");
    WheelPrize prize;
    if (!Read(p, "prizeId", prize.prizeId, error) || !Read(p, "descr", prize.descr, error) ||
        !Read(p, "prize", prize.prize, error) || !Read(p, "weight", prize.weight, error))
      return false;
    if (prize.prize < 0 || prize.weight < 0) return Fail(error, "a prize or weight is negative");
    // The cap keeps the sum of the weights far from overflowing 64 bits.
    if (prize.weight > 1000000000) return Fail(error, "a weight is above 1 000 000 000");
    if (!ids.insert(prize.prizeId).second) return Fail(error, "a prize id is listed twice");
    // Appended in file order, which fixes the slot numbers; out must come in with no prizes.
    out.prizes.push_back(std::move(prize));
  }
  if (out.TotalWeight() <= 0) return Fail(error, "no prize has a weight");
  return true;
}

}  // namespace wsserver
