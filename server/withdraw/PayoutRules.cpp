/*
 * Fills a PayoutRules in two steps: each key is read with its type checked, then the values are
 * range-checked together. A missing or null section or key keeps the default and counts as
 * success, so an empty configuration is valid.
 */
#include "server/withdraw/PayoutRules.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

template <typename T>
bool Read(const Json& obj, const char* key, T& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    error = std::string("config: payout.") + key + " has the wrong type";
    return false;
  }
}

}  // namespace

bool ParsePayoutRules(const Json& root, PayoutRules& out, std::string& error) {
  auto it = root.find("payout");
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_object()) return error = "config: payout is not an object", false;
  if (!Read(*it, "dailyLimit", out.dailyLimit, error) ||
      !Read(*it, "devicesInviteesFlag", out.devicesInviteesFlag, error) ||
      !Read(*it, "medianFactor", out.medianFactor, error) ||
      !Read(*it, "historyRows", out.historyRows, error))
    return false;
  // A dailyLimit of 0 passes because it means no limit. By now out already holds the values read,
  // so after false it must not be used.
  if (out.dailyLimit < 0 || out.devicesInviteesFlag < 1 || out.medianFactor <= 0 || out.historyRows < 1)
    return error = "config: payout holds a value out of range", false;
  return true;
}

}  // namespace wsserver
